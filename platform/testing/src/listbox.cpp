#include "qvtest/listbox.h"

#include <algorithm>
#include <vector>

namespace qvtest {

win32::detail::ListBoxSeams& ListBoxSeams() { return win32::detail::ListBoxSeamTable(); }

ListBoxScrollState ListBoxScroll(HWND listBox) { return win32::detail::ListBoxScrollOf(listBox); }

void HoldListBoxKeys(std::initializer_list<int> virtualKeys) {
    std::vector<int> held(virtualKeys);
    ListBoxSeams().keyState = [held](int vk) -> SHORT {
        return std::find(held.begin(), held.end(), vk) != held.end() ? static_cast<SHORT>(0x8000) : SHORT{0};
    };
}

}  // namespace qvtest
