// Test controls of the visual style and of desktop composition. Every change lasts until
// the next reset, which restores the classic look, the default names and composition off.
#pragma once

#include <string_view>

namespace qvtest {

// Switches the built-in visual style on (IsThemeActive, OpenThemeData of "WINDOW") or off.
void SetVisualStyle(bool active);
// The file, colour and size names GetCurrentThemeName reports; the style's resource-only
// file (its bitmaps by name) is then found under the new file name.
void SetThemeNames(std::u16string_view file, std::u16string_view colour, std::u16string_view size);
// What DwmIsCompositionEnabled reports.
void SetCompositionEnabled(bool enabled);

}  // namespace qvtest
