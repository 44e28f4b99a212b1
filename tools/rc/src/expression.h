#pragma once
// Integer expressions of #if lines and of resource statements, evaluated in 64 bits with
// wrap-around; resource statements use the low 32 bits.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "token.h"

namespace qvrc::detail {

struct Value {
  std::uint64_t v = 0;
  bool isLong = false;  // some operand had an L suffix
};

class ExpressionParser {
 public:
  // Value of an identifier that is not an operator; nullopt makes it an error.
  using Resolver = std::function<std::optional<std::uint64_t>(const Token&)>;
  enum class Mode { Preprocessor, Script };

  ExpressionParser(const std::vector<Token>& tokens, std::size_t& pos, Resolver resolver, Mode mode);

  Value Parse();
  // rc's style expression: items joined by |, each OR-ed into `base`, or removed from it when
  // written as NOT item.
  std::uint32_t ParseStyle(std::uint32_t base);
  // True when the next token can start an expression.
  bool AtExpressionStart() const;

 private:
  Value Ternary();
  Value Binary(int minPrecedence);
  Value Unary();
  Value Primary();
  const Token& Peek() const;
  bool IsNot(const Token& t) const;

  const std::vector<Token>& tokens_;
  std::size_t& pos_;
  Resolver resolver_;
  Mode mode_;
  int depth_ = 0;
};

}  // namespace qvrc::detail
