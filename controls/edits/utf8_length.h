// Lengths of UTF-16 text in UTF-8, as the system's conversion makes it: a unit of a broken
// surrogate pair becomes the replacement character (three bytes).
#pragma once

#include <cstddef>
#include <string_view>

#include "win32/base_types.h"

namespace qv::detail {

// Bytes of the code point that starts at text[i]; units tells how many units it spans.
std::size_t Utf8CodePointBytes(std::u16string_view text, std::size_t i, std::size_t& units);
// Bytes of the whole text, without a terminator.
std::size_t Utf8Length(std::u16string_view text);
// The length in units of the longest leading part, ending between code points, whose UTF-8
// form takes at most maxBytes bytes. One pass over the text.
std::size_t Utf8FittingPrefix(std::u16string_view text, std::size_t maxBytes);

}  // namespace qv::detail
