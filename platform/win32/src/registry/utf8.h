// UTF-8 <-> UTF-16 for the registry's text form. Lone surrogates have no UTF-8 form;
// the writer escapes them, and the reader refuses encoded surrogates.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace win32::detail::registry {

// Whether the unit at `i` is a lone surrogate half.
bool IsLoneSurrogate(std::u16string_view s, std::size_t i);

// Appends the code point that starts at s[i] (a pair counts as one) and returns how
// many units it used. The unit must not be a lone surrogate.
std::size_t AppendUtf8(std::string& out, std::u16string_view s, std::size_t i);

// Decodes one code point from text at `pos` into UTF-16; false for malformed input.
bool DecodeUtf8(std::string_view text, std::size_t& pos, std::u16string& out);

}  // namespace win32::detail::registry
