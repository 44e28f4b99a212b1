// UTF-8 <-> UTF-16 for the platform's own files and names (registry text, real file names).
// Lone surrogates have no UTF-8 form, and encoded surrogates, overlong forms and values past
// the last plane are refused.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32::detail {

// Whether the unit at `i` is a lone surrogate half.
bool IsLoneSurrogate(std::u16string_view s, std::size_t i);

// Appends the code point that starts at s[i] (a pair counts as one) and returns how
// many units it used. The unit must not be a lone surrogate.
std::size_t AppendUtf8(std::string& out, std::u16string_view s, std::size_t i);

// Decodes one code point from text at `pos` into UTF-16; false for malformed input.
bool DecodeUtf8(std::string_view text, std::size_t& pos, std::u16string& out);

// Whole texts; false (with `out` incomplete) when the input has no faithful conversion.
bool ToUtf8(std::u16string_view text, std::string& out);
bool FromUtf8(std::string_view text, std::u16string& out);

}  // namespace win32::detail
