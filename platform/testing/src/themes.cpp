#include "qvtest/themes.h"

#include "win32/detail/visual_styles.h"

namespace qvtest {

void SetVisualStyle(bool active) { win32::detail::SetVisualStyleActive(active); }

void SetThemeNames(std::u16string_view file, std::u16string_view colour, std::u16string_view size) {
    win32::detail::SetThemeNames(file, colour, size);
}

void SetCompositionEnabled(bool enabled) { win32::detail::SetCompositionEnabled(enabled); }

}  // namespace qvtest
