// The built-in visual style: the parts it draws, their properties, and its theme file (a
// resource-only module holding the parts' images as bitmaps by name).
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "win32/uxtheme.h"

namespace win32::detail::style {

// Whether the style knows the class (case ignored).
bool KnowsClass(std::u16string_view className);
bool PartDefined(int part, int state);

// A pixel of a part of w x h pixels drawn in a state: a colour, or none where the part is
// transparent (its rounded corners).
std::optional<COLORREF> PartPixel(int part, int state, int x, int y, int w, int h);

// Property values; none when the part lacks the property. States outside 1-4 count as 1.
std::optional<COLORREF> Color(int part, int state, int property);
std::optional<int> Int(int part, int state, int property);
std::optional<BOOL> Bool(int part, int state, int property);
std::optional<int> Enum(int part, int state, int property);
std::optional<POINT> Position(int part, int state, int property);
std::optional<MARGINS> Margins(int part, int state, int property);
std::optional<std::u16string_view> FileName(int part, int state, int property);

inline constexpr int kPartSide = 21;  // the true size of the caption buttons
std::optional<int> SysSize(int index);

// The theme file's resource image (.res format); its bitmaps are named after the image
// files with backslashes and full stops as underscores ("Blue_CloseButton_bmp").
std::span<const BYTE> ThemeFileResources();

}  // namespace win32::detail::style
