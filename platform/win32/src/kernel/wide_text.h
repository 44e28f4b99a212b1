// Text helpers shared by the kernel functions.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

// Length of a terminated string; 0 for null.
std::size_t WideLength(LPCWSTR text);
// The view of a terminated string; empty for null.
std::u16string_view WideView(LPCWSTR text);

// The case folding of a text (full Unicode folding), the key for lookups without regard to case.
std::u16string FoldCase(std::u16string_view text);
// Compares the case foldings in code-point order: negative, zero or positive.
int CompareFolded(std::u16string_view a, std::u16string_view b);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);

// Text in the ANSI code page (Windows-1252) as UTF-16.
std::u16string AnsiToWide(const char* text);

}  // namespace win32::detail
