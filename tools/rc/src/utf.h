#pragma once
// Text conversions: scripts are UTF-8, resources hold UTF-16.

#include <string>
#include <string_view>

namespace qvrc::detail {

// Invalid sequences are taken byte by byte as Latin-1, so nothing is lost silently.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// Resource names are case-insensitive and stored upper-cased (ASCII letters).
std::u16string AsciiUpper(std::u16string text);
std::string AsciiUpper(std::string text);
bool EqualsNoCase(std::string_view a, std::string_view b);

}  // namespace qvrc::detail
