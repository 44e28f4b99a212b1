#pragma once
// Tokens of a resource script, after lexing and (for the parser) macro expansion.

#include <cstdint>
#include <string>

namespace qvrc::detail {

struct Location {
  int file = 0;  // index into Context::files
  int line = 0;
};

enum class TokenKind { End, Identifier, Number, String, Punct, Invalid };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // identifier or punctuator spelling; the message of an Invalid token
  std::uint32_t number = 0;
  bool isLong = false;  // number with an L suffix
  bool wide = false;    // L"..." string
  std::string bytes;    // string contents of a narrow string, escapes applied
  std::u16string utf16; // string contents as UTF-16
  std::string raw;      // string contents as written (file names use this)
  Location loc;
  bool startsLine = false;   // first token of a logical line
  bool spaceBefore = false;  // white space or a comment precedes it

  bool Is(TokenKind k, const char* spelling) const { return kind == k && text == spelling; }
  bool IsPunct(const char* spelling) const { return Is(TokenKind::Punct, spelling); }
};

}  // namespace qvrc::detail
