/*
 * Turns measured text widths into item rectangles and a window size, and splits an item's text at
 * its first tab into label and accelerator. Nothing here draws or keeps state: the caller measures
 * both parts first, then passes the widths to LayOut.
 */
#include "menu_layout.h"

#include <algorithm>

namespace win32::detail::menu {

Layout LayOut(const std::vector<ItemExtent>& extents, int textHeight) {
    Layout l;
    int itemHeight = textHeight + 4;
    int text = 0;
    int accelerator = 0;
    for (const ItemExtent& e : extents) {
        if (e.separator) continue;
        text = std::max(text, e.textWidth);
        accelerator = std::max(accelerator, e.acceleratorWidth);
    }
    // One item with text width 40, no accelerator and textHeight 13 gives inner = 17 + 40 + 16 =
    // 73, the rectangle 3,3,76,20 and a window of 79 by 23.
    int inner = kCheckColumn + text + (accelerator ? kAcceleratorGap + accelerator : 0) + kArrowColumn;
    int y = kFrame;
    for (const ItemExtent& e : extents) {
        int h = e.separator ? kSeparatorHeight : itemHeight;
        l.items.push_back(RECT{kFrame, y, kFrame + inner, y + h});
        y += h;
    }
    l.acceleratorX = kFrame + kCheckColumn + text + kAcceleratorGap;
    l.window = SIZE{inner + 2 * kFrame, std::max(y, kFrame + 2) + kFrame};
    return l;
}

std::u16string LabelOf(const std::u16string& text) { return text.substr(0, text.find(u'\t')); }

std::u16string AcceleratorOf(const std::u16string& text) {
    size_t tab = text.find(u'\t');
    return tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
}

char16_t MnemonicOf(const std::u16string& text) {
    std::u16string label = LabelOf(text);
    // Stops before the last character, so a trailing "&" gives no mnemonic. "A&&B&C" skips the
    // pair and gives "c".
    for (size_t i = 0; i + 1 < label.size(); ++i) {
        if (label[i] != u'&') continue;
        char16_t c = label[i + 1];
        if (c == u'&') {
            ++i;
            continue;
        }
        return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return 0;
}

}  // namespace win32::detail::menu
