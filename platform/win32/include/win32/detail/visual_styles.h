// State of the built-in visual style, for the testing interface.
#pragma once

#include <string>
#include <string_view>

namespace win32::detail {

// The default names GetCurrentThemeName reports, and where the style's file is.
inline constexpr std::u16string_view kDefaultThemeFile = u"C:\\WINDOWS\\Resources\\Themes\\Luna\\Luna.msstyles";
inline constexpr std::u16string_view kDefaultThemeColour = u"NormalColor";
inline constexpr std::u16string_view kDefaultThemeSize = u"NormalSize";

void SetVisualStyleActive(bool active);
// The names the style reports; its resource-only file moves to the new file name.
void SetThemeNames(std::u16string_view file, std::u16string_view colour, std::u16string_view size);
void SetCompositionEnabled(bool enabled);

}  // namespace win32::detail
