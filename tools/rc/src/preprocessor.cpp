#include "preprocessor.h"

#include <memory>

#include "constants.h"
#include "error.h"
#include "expression.h"

namespace qvrc::detail {
namespace {

constexpr std::size_t kMaxIncludeDepth = 32;
constexpr std::size_t kMaxConditionalDepth = 256;
constexpr std::size_t kMaxExpansionDepth = 64;
constexpr std::size_t kMaxTokens = 1'000'000;
constexpr std::size_t kMaxTokensPerUse = 65'536;  // what one macro use may expand to

}  // namespace

Preprocessor::Preprocessor(Context& context) : context_(context) {
  const auto define = [&](const std::string& name, const std::string& text) {
    Lexer lexer(text, 0);
    Macro macro;
    for (Token t = lexer.Next(); t.kind != TokenKind::End; t = lexer.Next()) {
      t.startsLine = false;
      macro.body.push_back(std::move(t));
    }
    macros_[name] = std::move(macro);
  };
  define("RC_INVOKED", "1");
  for (const auto& [name, value] : context_.options().defines) define(name, value.empty() ? "1" : value);
}

void Preprocessor::PushFile(std::string text, int file, Location from) {
  if (frames_.size() >= kMaxIncludeDepth) Fail(from, "#include nested too deeply");
  Frame frame;
  frame.text = std::make_unique<std::string>(std::move(text));
  frame.lexer = std::make_unique<Lexer>(*frame.text, file);
  frame.file = file;
  frame.conditionalBase = conditionals_.size();
  frames_.push_back(std::move(frame));
}

std::vector<Token> Preprocessor::Run(std::string_view mainText) {
  std::vector<Token> out;
  PushFile(std::string(mainText), 0, Location{0, 1});
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    Token t = frame.lexer->Next();
    if (t.kind == TokenKind::End) {
      if (conditionals_.size() > frame.conditionalBase) {
        Fail(conditionals_.back().loc, "unterminated conditional directive");
      }
      frames_.pop_back();
      continue;
    }
    if (t.startsLine && t.IsPunct("#")) {
      Directive(frame, t);
      continue;
    }
    if (!Active()) continue;
    if (t.kind == TokenKind::Invalid) Fail(t.loc, t.text);
    Expand(t, out);
  }
  Token end;
  end.kind = TokenKind::End;
  end.loc = out.empty() ? Location{0, 1} : out.back().loc;
  out.push_back(end);
  return out;
}

std::vector<Token> Preprocessor::RestOfDirective(Frame& frame) {
  std::vector<Token> line;
  while (!frame.lexer->Peek().startsLine) line.push_back(frame.lexer->Next());
  return line;
}

void Preprocessor::Directive(Frame& frame, const Token& hash) {
  if (frame.lexer->Peek().startsLine) return;  // a lone '#'
  Token name = frame.lexer->Next();
  const std::string& n = name.text;
  if (name.kind != TokenKind::Identifier) {
    std::vector<Token> rest = RestOfDirective(frame);
    if (Active()) Fail(hash.loc, "invalid preprocessing directive");
    return;
  }
  if (n == "if" || n == "ifdef" || n == "ifndef" || n == "elif" || n == "else" || n == "endif") {
    OnConditional(n, name, RestOfDirective(frame));
    return;
  }
  if (!Active()) {
    if (n == "include") {
      frame.lexer->RestOfLine();
    } else {
      RestOfDirective(frame);
    }
    return;
  }
  if (n == "include") {
    Include(frame, name);
  } else if (n == "define") {
    Define(name, RestOfDirective(frame));
  } else if (n == "undef") {
    std::vector<Token> line = RestOfDirective(frame);
    if (line.empty() || line[0].kind != TokenKind::Identifier) Fail(name.loc, "#undef needs a macro name");
    macros_.erase(line[0].text);
  } else if (n == "pragma" || n == "line") {
    RestOfDirective(frame);  // code_page and the like: scripts are UTF-8
  } else if (n == "error") {
    std::vector<Token> line = RestOfDirective(frame);
    std::string message = "#error";
    for (const Token& t : line) message += " " + (t.kind == TokenKind::String ? t.raw : t.text);
    Fail(name.loc, message);
  } else {
    RestOfDirective(frame);
    Fail(name.loc, "unknown preprocessing directive '#" + n + "'");
  }
}

void Preprocessor::Include(Frame& frame, const Token& at) {
  std::string rest = frame.lexer->RestOfLine();
  std::size_t begin = rest.find_first_not_of(" \t");
  std::string fileName;
  if (begin != std::string::npos && (rest[begin] == '"' || rest[begin] == '<')) {
    char close = rest[begin] == '"' ? '"' : '>';
    std::size_t end = rest.find(close, begin + 1);
    if (end != std::string::npos) fileName = rest.substr(begin + 1, end - begin - 1);
  }
  if (fileName.empty()) Fail(at.loc, "#include expects \"file\" or <file>");
  std::optional<LoadedFile> file = context_.Find(fileName, frame.file);
  if (!file) Fail(at.loc, "cannot open include file '" + fileName + "'");
  int index = context_.AddFile(file->path);
  PushFile(std::move(file->text), index, at.loc);
}

void Preprocessor::Define(const Token& at, std::vector<Token> line) {
  if (line.empty() || line[0].kind != TokenKind::Identifier) Fail(at.loc, "#define needs a macro name");
  Macro macro;
  std::size_t bodyStart = 1;
  if (line.size() > 1 && line[1].IsPunct("(") && !line[1].spaceBefore) {
    // Function-like macros are accepted in headers, but using one is an error.
    macro.functionLike = true;
    while (bodyStart < line.size() && !line[bodyStart].IsPunct(")")) ++bodyStart;
    ++bodyStart;
  }
  for (std::size_t i = bodyStart; i < line.size(); ++i) {
    if (line[i].kind == TokenKind::Invalid) Fail(line[i].loc, line[i].text);
    line[i].startsLine = false;
    macro.body.push_back(std::move(line[i]));
  }
  macros_[line[0].text] = std::move(macro);
}

void Preprocessor::OnConditional(const std::string& name, const Token& at, std::vector<Token> line) {
  if (name == "if" || name == "ifdef" || name == "ifndef") {
    if (conditionals_.size() >= kMaxConditionalDepth) Fail(at.loc, "conditional directives nested too deeply");
    Cond c;
    c.parentActive = Active();
    c.loc = at.loc;
    if (c.parentActive) {
      if (name == "if") {
        c.active = Evaluate(at, std::move(line));
      } else {
        if (line.empty() || line[0].kind != TokenKind::Identifier) Fail(at.loc, "#" + name + " needs a macro name");
        bool defined = macros_.count(line[0].text) != 0;
        c.active = name == "ifdef" ? defined : !defined;
      }
    }
    c.taken = c.active;
    conditionals_.push_back(c);
    return;
  }
  const std::size_t base = frames_.back().conditionalBase;
  if (conditionals_.size() <= base) Fail(at.loc, "#" + name + " without #if");
  Cond& c = conditionals_.back();
  if (name == "endif") {
    conditionals_.pop_back();
  } else if (name == "else") {
    if (c.sawElse) Fail(at.loc, "#else after #else");
    c.sawElse = true;
    c.active = c.parentActive && !c.taken;
    c.taken = c.taken || c.active;
  } else {  // elif
    if (c.sawElse) Fail(at.loc, "#elif after #else");
    if (c.parentActive && !c.taken) {
      c.active = Evaluate(at, std::move(line));
      c.taken = c.active;
    } else {
      c.active = false;
    }
  }
}

bool Preprocessor::Evaluate(const Token& at, std::vector<Token> line) {
  // defined(X) and defined X are replaced before macros are expanded.
  std::vector<Token> replaced;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i].kind == TokenKind::Invalid) Fail(line[i].loc, line[i].text);
    if (line[i].kind == TokenKind::Identifier && line[i].text == "defined") {
      bool paren = i + 1 < line.size() && line[i + 1].IsPunct("(");
      std::size_t nameAt = i + (paren ? 2 : 1);
      if (nameAt >= line.size() || line[nameAt].kind != TokenKind::Identifier ||
          (paren && (nameAt + 1 >= line.size() || !line[nameAt + 1].IsPunct(")")))) {
        Fail(line[i].loc, "invalid use of 'defined'");
      }
      Token value = line[i];
      value.kind = TokenKind::Number;
      value.number = macros_.count(line[nameAt].text) != 0 ? 1 : 0;
      replaced.push_back(value);
      i = nameAt + (paren ? 1 : 0);
      continue;
    }
    replaced.push_back(std::move(line[i]));
  }
  std::vector<Token> expanded;
  for (const Token& t : replaced) {
    Expand(t, expanded);
  }
  if (expanded.empty()) Fail(at.loc, "#if with no expression");
  Token end;
  end.kind = TokenKind::End;
  end.loc = at.loc;
  expanded.push_back(end);
  std::size_t pos = 0;
  ExpressionParser parser(
      expanded, pos,
      [](const Token& t) -> std::optional<std::uint64_t> {
        // Unknown names are 0, as in C; the standard constants keep their values.
        if (std::optional<std::uint32_t> v = BuiltinConstant(t.text)) return *v;
        return 0;
      },
      ExpressionParser::Mode::Preprocessor);
  Value v = parser.Parse();
  if (expanded[pos].kind != TokenKind::End) Fail(expanded[pos].loc, "unexpected token in #if expression");
  return v.v != 0;
}

void Preprocessor::Emit(Token t, std::vector<Token>& out) {
  if (++budget_ > kMaxTokens || budget_ - useStart_ > kMaxTokensPerUse) {
    Fail(t.loc, "macro expansion produces too many tokens");
  }
  out.push_back(std::move(t));
}

void Preprocessor::Expand(const Token& t, std::vector<Token>& out) {
  std::size_t depth = 0;
  useStart_ = budget_;
  ExpandAt(t, t.loc, out, depth);
}

// `use` is where the outermost macro was used: errors in its expansion point there.
void Preprocessor::ExpandAt(const Token& t, Location use, std::vector<Token>& out, std::size_t& depth) {
  auto it = t.kind == TokenKind::Identifier ? macros_.find(t.text) : macros_.end();
  if (it == macros_.end() || it->second.expanding) {  // a macro does not expand inside itself
    Token copy = t;
    copy.loc = use;
    copy.startsLine = false;
    Emit(std::move(copy), out);
    return;
  }
  Macro& macro = it->second;
  if (macro.functionLike) Fail(use, "function-like macro '" + t.text + "' is not supported");
  if (depth >= kMaxExpansionDepth) Fail(use, "macro expansion nested too deeply");
  // No directive runs during an expansion, so the table (and this body) stays as it is.
  macro.expanding = true;
  ++depth;
  try {
    for (const Token& b : macro.body) ExpandAt(b, use, out, depth);
  } catch (...) {
    macro.expanding = false;
    throw;
  }
  --depth;
  macro.expanding = false;
}

}  // namespace qvrc::detail
