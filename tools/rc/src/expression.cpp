#include "expression.h"

#include <string>

#include "error.h"
#include "utf.h"

namespace qvrc::detail {
namespace {

// Deeper nesting than this is hostile input, not a script.
constexpr int kMaxDepth = 200;

int Precedence(const Token& t) {
  if (t.kind != TokenKind::Punct) return -1;
  static constexpr struct {
    const char* op;
    int precedence;
  } kOps[] = {{"||", 1}, {"&&", 2}, {"|", 3},  {"^", 4},  {"&", 5},  {"==", 6}, {"!=", 6},
              {"<", 7},  {">", 7},  {"<=", 7}, {">=", 7}, {"<<", 8}, {">>", 8}, {"+", 9},
              {"-", 9},  {"*", 10}, {"/", 10}, {"%", 10}};
  for (const auto& op : kOps) {
    if (t.text == op.op) return op.precedence;
  }
  return -1;
}

class DepthGuard {
 public:
  DepthGuard(int& depth, Location loc) : depth_(depth) {
    if (++depth_ > kMaxDepth) Fail(loc, "expression nested too deeply");
  }
  ~DepthGuard() { --depth_; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& depth_;
};

std::int64_t Signed(std::uint64_t v) { return static_cast<std::int64_t>(v); }

}  // namespace

ExpressionParser::ExpressionParser(const std::vector<Token>& tokens, std::size_t& pos,
                                   Resolver resolver, Mode mode)
    : tokens_(tokens), pos_(pos), resolver_(std::move(resolver)), mode_(mode) {}

const Token& ExpressionParser::Peek() const {
  return pos_ < tokens_.size() ? tokens_[pos_] : tokens_.back();
}

bool ExpressionParser::IsNot(const Token& t) const {
  return mode_ == Mode::Script && t.kind == TokenKind::Identifier && EqualsNoCase(t.text, "NOT");
}

bool ExpressionParser::AtExpressionStart() const {
  const Token& t = Peek();
  return t.kind == TokenKind::Number || t.kind == TokenKind::Identifier || t.IsPunct("(") ||
         t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~") || t.IsPunct("!");
}

Value ExpressionParser::Parse() { return Ternary(); }

std::uint32_t ExpressionParser::ParseStyle(std::uint32_t base) {
  std::uint32_t v = base;
  while (true) {
    if (IsNot(Peek())) {
      ++pos_;
      v &= ~static_cast<std::uint32_t>(Unary().v);
    } else {
      v |= static_cast<std::uint32_t>(Binary(4).v);  // operators binding tighter than |
    }
    if (!Peek().IsPunct("|")) return v;
    ++pos_;
  }
}

Value ExpressionParser::Ternary() {
  Value cond = Binary(1);
  if (mode_ != Mode::Preprocessor || !Peek().IsPunct("?")) return cond;
  DepthGuard guard(depth_, Peek().loc);
  ++pos_;
  Value a = Ternary();
  if (!Peek().IsPunct(":")) Fail(Peek().loc, "expected ':' in conditional expression");
  ++pos_;
  Value b = Ternary();
  return cond.v != 0 ? a : b;
}

Value ExpressionParser::Binary(int minPrecedence) {
  Value lhs = Unary();
  while (true) {
    const Token& opTok = Peek();
    int prec = Precedence(opTok);
    if (prec < minPrecedence) return lhs;
    std::string op = opTok.text;
    Location loc = opTok.loc;
    ++pos_;
    Value rhs = Binary(prec + 1);
    const std::uint64_t a = lhs.v, b = rhs.v;
    std::uint64_t r = 0;
    if (op == "||") r = (a != 0 || b != 0);
    else if (op == "&&") r = (a != 0 && b != 0);
    else if (op == "|") r = a | b;
    else if (op == "^") r = a ^ b;
    else if (op == "&") r = a & b;
    else if (op == "==") r = a == b;
    else if (op == "!=") r = a != b;
    else if (op == "<") r = Signed(a) < Signed(b);
    else if (op == ">") r = Signed(a) > Signed(b);
    else if (op == "<=") r = Signed(a) <= Signed(b);
    else if (op == ">=") r = Signed(a) >= Signed(b);
    else if (op == "<<") r = a << (b & 63);
    else if (op == ">>") r = static_cast<std::uint64_t>(Signed(a) >> (b & 63));
    else if (op == "+") r = a + b;
    else if (op == "-") r = a - b;
    else if (op == "*") r = a * b;
    else {  // "/" or "%"
      if (b == 0) Fail(loc, "division by zero");
      if (Signed(b) == -1) {
        r = op == "/" ? 0 - a : 0;  // avoids the overflow of INT64_MIN / -1
      } else {
        r = static_cast<std::uint64_t>(op == "/" ? Signed(a) / Signed(b) : Signed(a) % Signed(b));
      }
    }
    lhs = Value{r, lhs.isLong || rhs.isLong};
  }
}

Value ExpressionParser::Unary() {
  const Token& t = Peek();
  if (t.IsPunct("-") || t.IsPunct("+") || t.IsPunct("~") || t.IsPunct("!") || IsNot(t)) {
    DepthGuard guard(depth_, t.loc);
    std::string op = t.kind == TokenKind::Identifier ? "~" : t.text;
    ++pos_;
    Value v = Unary();
    if (op == "-") v.v = 0 - v.v;
    else if (op == "~") v.v = ~v.v;
    else if (op == "!") v.v = v.v == 0;
    return v;
  }
  return Primary();
}

Value ExpressionParser::Primary() {
  const Token& t = Peek();
  switch (t.kind) {
    case TokenKind::Number:
      ++pos_;
      return Value{t.number, t.isLong};
    case TokenKind::Identifier: {
      std::optional<std::uint64_t> v = resolver_(t);
      if (!v) Fail(t.loc, "undefined symbol '" + t.text + "'");
      ++pos_;
      return Value{*v, false};
    }
    case TokenKind::Punct:
      if (t.IsPunct("(")) {
        DepthGuard guard(depth_, t.loc);
        ++pos_;
        Value v = Ternary();
        if (!Peek().IsPunct(")")) Fail(Peek().loc, "expected ')'");
        ++pos_;
        return v;
      }
      Fail(t.loc, "expected an expression, found '" + t.text + "'");
    case TokenKind::String:
      Fail(t.loc, "expected an expression, found a string");
    case TokenKind::Invalid:
      Fail(t.loc, t.text);
    case TokenKind::End:
      break;
  }
  Fail(t.loc, "expected an expression");
}

}  // namespace qvrc::detail
