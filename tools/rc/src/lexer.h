#pragma once
// Splits one script file into tokens. Errors (an unterminated string, a bad number) come back
// as Invalid tokens, because inside a skipped #if branch they are not errors.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "token.h"

namespace qvrc::detail {

class Lexer {
 public:
  Lexer(std::string_view text, int file);

  Token Next();
  const Token& Peek();
  // The rest of the current line as written (for #include's file name); skips the line.
  std::string RestOfLine();

 private:
  Token Scan();
  void SkipSpaceAndComments(bool& sawNewline, bool& sawSpace);
  void ScanNumber(Token& t);
  void ScanString(Token& t, bool wide);
  bool ScanEscape(Token& t, bool wide);
  char At(std::size_t k) const { return pos_ + k < text_.size() ? text_[pos_ + k] : '\0'; }

  std::string_view text_;
  int file_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
  std::optional<Token> peeked_;
};

}  // namespace qvrc::detail
