// Where a popup menu's items stand in its window, as the classic look lays them out: a
// 3-pixel frame, a check column, the text, the accelerator column after a tab, and the
// submenu arrow column. Plain arithmetic over measured texts so that tests can drive it.
#pragma once

#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/menu_store.h"

namespace win32::detail::menu {

inline constexpr int kFrame = 3;
inline constexpr int kCheckColumn = 17;
inline constexpr int kArrowColumn = 16;
inline constexpr int kAcceleratorGap = 12;
inline constexpr int kSeparatorHeight = 9;

struct ItemExtent {
    bool separator;
    int textWidth;         // the part before the tab
    int acceleratorWidth;  // the part after it
};

struct Layout {
    SIZE window{};
    std::vector<RECT> items;  // client coordinates
    int acceleratorX = 0;     // where the accelerator column starts
};

Layout LayOut(const std::vector<ItemExtent>& extents, int textHeight);

// The text before the tab and after it.
std::u16string LabelOf(const std::u16string& text);
std::u16string AcceleratorOf(const std::u16string& text);
// The mnemonic after "&" ("&&" is a literal "&"), lower-cased ASCII; 0 when none.
char16_t MnemonicOf(const std::u16string& text);

}  // namespace win32::detail::menu
