#include "lexer.h"

#include "utf.h"

namespace qvrc::detail {
namespace {

bool IsIdentStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void AppendUnit(Token& t, bool wide, std::uint32_t unit) {
  if (wide) {
    t.utf16.push_back(static_cast<char16_t>(unit));
  } else {
    t.bytes.push_back(static_cast<char>(unit));
  }
}

}  // namespace

Lexer::Lexer(std::string_view text, int file) : text_(text), file_(file) {
  if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

const Token& Lexer::Peek() {
  if (!peeked_) peeked_ = Scan();
  return *peeked_;
}

Token Lexer::Next() {
  if (peeked_) {
    Token t = std::move(*peeked_);
    peeked_.reset();
    return t;
  }
  return Scan();
}

std::string Lexer::RestOfLine() {
  std::string out;
  while (pos_ < text_.size() && text_[pos_] != '\n') out.push_back(text_[pos_++]);
  return out;
}

void Lexer::SkipSpaceAndComments(bool& sawNewline, bool& sawSpace) {
  while (pos_ < text_.size()) {
    char c = text_[pos_];
    if (c == '\n') {
      ++line_;
      ++pos_;
      sawNewline = true;
      sawSpace = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++pos_;
      sawSpace = true;
    } else if (c == '\\' && (At(1) == '\n' || (At(1) == '\r' && At(2) == '\n'))) {
      pos_ += At(1) == '\n' ? 2 : 3;  // line continuation
      ++line_;
      sawSpace = true;
    } else if (c == '/' && At(1) == '/') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      sawSpace = true;
    } else if (c == '/' && At(1) == '*') {
      pos_ += 2;
      while (pos_ < text_.size() && !(text_[pos_] == '*' && At(1) == '/')) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
      }
      pos_ = pos_ < text_.size() ? pos_ + 2 : pos_;
      sawSpace = true;
    } else {
      return;
    }
  }
}

Token Lexer::Scan() {
  bool sawNewline = false, sawSpace = false;
  SkipSpaceAndComments(sawNewline, sawSpace);
  Token t;
  t.loc = Location{file_, line_};
  t.startsLine = atLineStart_ || sawNewline;
  t.spaceBefore = sawSpace;
  atLineStart_ = false;
  if (pos_ >= text_.size()) {
    t.kind = TokenKind::End;
    t.startsLine = true;
    return t;
  }
  char c = text_[pos_];
  if ((c == 'L' || c == 'l') && At(1) == '"') {
    ++pos_;
    ScanString(t, true);
  } else if (c == '"') {
    ScanString(t, false);
  } else if (IsIdentStart(c)) {
    t.kind = TokenKind::Identifier;
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) t.text.push_back(text_[pos_++]);
  } else if (IsDigit(c)) {
    ScanNumber(t);
  } else if (c == '\'') {
    // A character constant: its value as a number.
    t.kind = TokenKind::Number;
    if (At(1) != '\0' && At(1) != '\n' && At(1) != '\'' && At(2) == '\'') {
      t.number = static_cast<unsigned char>(At(1));
      pos_ += 3;
    } else {
      t.kind = TokenKind::Invalid;
      t.text = "invalid character constant";
      ++pos_;
    }
  } else {
    static constexpr std::string_view kTwo[] = {"&&", "||", "==", "!=", "<=", ">=", "<<", ">>", "##"};
    t.kind = TokenKind::Punct;
    for (std::string_view two : kTwo) {
      if (text_.substr(pos_, 2) == two) {
        t.text = std::string(two);
        pos_ += 2;
        return t;
      }
    }
    t.text = std::string(1, c);
    ++pos_;
  }
  return t;
}

void Lexer::ScanNumber(Token& t) {
  t.kind = TokenKind::Number;
  std::uint32_t value = 0;
  std::size_t start = pos_;
  if (text_[pos_] == '0' && (At(1) == 'x' || At(1) == 'X')) {
    pos_ += 2;
    std::size_t digits = 0;
    while (pos_ < text_.size() && HexValue(text_[pos_]) >= 0) {
      value = value * 16 + static_cast<std::uint32_t>(HexValue(text_[pos_++]));
      ++digits;
    }
    if (digits == 0) {
      t.kind = TokenKind::Invalid;
      t.text = "invalid hexadecimal number";
      return;
    }
  } else {
    while (pos_ < text_.size() && IsDigit(text_[pos_])) {
      value = value * 10 + static_cast<std::uint32_t>(text_[pos_++] - '0');
    }
  }
  while (pos_ < text_.size() && (text_[pos_] == 'L' || text_[pos_] == 'l' || text_[pos_] == 'U' ||
                                 text_[pos_] == 'u')) {
    if (text_[pos_] == 'L' || text_[pos_] == 'l') t.isLong = true;
    ++pos_;
  }
  if (pos_ < text_.size() && IsIdentChar(text_[pos_])) {
    while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
    t.kind = TokenKind::Invalid;
    t.text = "invalid number '" + std::string(text_.substr(start, pos_ - start)) + "'";
    return;
  }
  t.number = value;
  t.text = std::string(text_.substr(start, pos_ - start));
}

void Lexer::ScanString(Token& t, bool wide) {
  t.kind = TokenKind::String;
  t.wide = wide;
  ++pos_;  // opening quote
  std::size_t literalStart = pos_;
  // Plain text is collected and converted from UTF-8 in runs, escapes are added as code units.
  const auto flush = [&](std::size_t end) {
    std::string_view run = text_.substr(literalStart, end - literalStart);
    if (wide) {
      t.utf16 += Utf8ToUtf16(run);
    } else {
      t.bytes += run;
    }
  };
  while (true) {
    if (pos_ >= text_.size() || text_[pos_] == '\n') {
      t.kind = TokenKind::Invalid;
      t.text = "unterminated string";
      return;
    }
    char c = text_[pos_];
    if (c == '"') {
      flush(pos_);
      t.raw += text_.substr(literalStart, pos_ - literalStart);
      if (At(1) == '"') {  // "" stands for one quote
        AppendUnit(t, wide, '"');
        t.raw += '"';
        pos_ += 2;
        literalStart = pos_;
        continue;
      }
      ++pos_;
      break;
    }
    if (c == '\\') {
      flush(pos_);
      std::size_t escStart = pos_;
      if (!ScanEscape(t, wide)) return;
      t.raw += text_.substr(literalStart, escStart - literalStart);
      t.raw += text_.substr(escStart, pos_ - escStart);
      literalStart = pos_;
      continue;
    }
    ++pos_;
  }
  if (!wide) t.utf16 = Utf8ToUtf16(t.bytes);
}

// Escapes rc knows; an unknown one keeps its backslash. Returns false on an Invalid token.
bool Lexer::ScanEscape(Token& t, bool wide) {
  char e = At(1);
  pos_ += 2;
  switch (e) {
    case 'n': AppendUnit(t, wide, '\n'); return true;
    case 't': AppendUnit(t, wide, '\t'); return true;
    case 'r': AppendUnit(t, wide, '\r'); return true;
    case 'a': AppendUnit(t, wide, 0x08); return true;  // rc's right-alignment marker
    case '\\': AppendUnit(t, wide, '\\'); return true;
    case '"': AppendUnit(t, wide, '"'); return true;
    case '\'': AppendUnit(t, wide, '\''); return true;
    case 'x':
    case 'X': {
      std::uint32_t v = 0;
      int maxDigits = wide ? 4 : 2, n = 0;
      while (n < maxDigits && HexValue(At(0)) >= 0) {
        v = v * 16 + static_cast<std::uint32_t>(HexValue(At(0)));
        ++pos_;
        ++n;
      }
      AppendUnit(t, wide, v);
      return true;
    }
    case '\n':
    case '\0':
      --pos_;
      t.kind = TokenKind::Invalid;
      t.text = "unterminated string";
      return false;
    default:
      if (e >= '0' && e <= '7') {
        std::uint32_t v = static_cast<std::uint32_t>(e - '0');
        for (int n = 1; n < 3 && At(0) >= '0' && At(0) <= '7'; ++n) v = v * 8 + static_cast<std::uint32_t>(At(0) - '0'), ++pos_;
        AppendUnit(t, wide, v);
        return true;
      }
      --pos_;  // keep the backslash; the character is read as text
      AppendUnit(t, wide, '\\');
      return true;
  }
}

}  // namespace qvrc::detail
