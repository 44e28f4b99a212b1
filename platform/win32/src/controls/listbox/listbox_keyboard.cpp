// The keyboard: navigation keys, the space bar of multiple-selection lists, type-ahead,
// and the owner's say through WM_VKEYTOITEM and WM_CHARTOITEM.
#include <algorithm>
#include <optional>

#include "listbox_platform.h"
#include "listbox_state.h"
#include "win32/messages.h"

namespace win32::detail::listbox {
namespace {

bool KeyIsDown(int vk) {
    auto& keyState = ListBoxSeamTable().keyState;
    return keyState && keyState(vk) < 0;
}

// The row a navigation key moves the caret to (not yet clamped); nothing for other keys.
std::optional<int> NavigationTarget(const State& s, int vk) {
    int caret = s.model.caret;
    int step = std::max(1, VisibleRows(s) - 1);
    switch (vk) {
    case VK_UP:
    case VK_LEFT: return caret - 1;
    case VK_DOWN:
    case VK_RIGHT: return caret + 1;
    case VK_PRIOR: return caret - step;
    case VK_NEXT: return caret + step;
    case VK_HOME: return 0;
    case VK_END: return s.model.Count() - 1;
    default: return std::nullopt;
    }
}

void SpaceBar(State& s, bool shift, bool control) {
    if (!s.Multiple()) return;
    int caret = s.model.caret;
    if (!s.Extended()) {
        ToggleRow(s, caret);
    } else if (shift) {
        SelectRange(s, s.model.anchor, caret, control);
    } else if (control) {
        ToggleRow(s, caret);
        s.model.anchor = caret;
    } else {
        SelectOnly(s, caret);
        s.model.anchor = caret;
    }
    NotifySelChange(s);
}

LRESULT AskOwner(State& s, UINT msg, WORD key) {
    return SendToOwner(s, msg, MAKEWPARAM(key, static_cast<WORD>(s.model.caret)), reinterpret_cast<LPARAM>(s.hwnd));
}

}  // namespace

void MoveCaretByUser(State& s, int index, bool shift, bool control) {
    index = std::clamp(index, 0, s.model.Count() - 1);
    int old = s.model.caret;
    bool changed = false;
    if (!s.Multiple()) {
        changed = SelectOnly(s, index);
    } else if (s.Extended()) {
        if (shift)
            SelectRange(s, s.model.anchor, index, control);
        else if (!control) {
            SelectOnly(s, index);
            s.model.anchor = index;
        }
    }
    s.model.caret = index;
    if (old != index) {
        InvalidateRow(s, old);
        InvalidateRow(s, index);
    }
    EnsureVisible(s, index, false);
    // Multiple-selection lists report every navigation key, changed or not.
    if (changed || s.Multiple()) NotifySelChange(s);
}

void KeyDown(State& s, int vk) {
    if (s.style & LBS_WANTKEYBOARDINPUT) {
        LRESULT answer = AskOwner(s, WM_VKEYTOITEM, static_cast<WORD>(vk));
        if (answer == -2) return;
        // An index: the key acts as if the caret were on that row.
        if (answer >= 0 && s.model.Valid(static_cast<int>(answer))) s.model.caret = static_cast<int>(answer);
    }
    if (s.model.Count() == 0) return;
    bool shift = KeyIsDown(VK_SHIFT);
    bool control = KeyIsDown(VK_CONTROL);
    if (vk == VK_SPACE) {
        SpaceBar(s, shift, control);
        return;
    }
    if (std::optional<int> target = NavigationTarget(s, vk)) MoveCaretByUser(s, *target, shift, control);
}

void Char(State& s, WCHAR ch) {
    if ((s.style & LBS_WANTKEYBOARDINPUT) && !s.HasStrings()) {
        if (s.model.Count() == 0) return;
        LRESULT answer = AskOwner(s, WM_CHARTOITEM, static_cast<WORD>(ch));
        if (answer < 0 || !s.model.Valid(static_cast<int>(answer))) return;
        MoveCaretByUser(s, static_cast<int>(answer), false, false);
        return;
    }
    if (!s.HasStrings() || ch < u' ') return;
    // The space bar already acted on multiple-selection lists through WM_KEYDOWN.
    if (ch == u' ' && s.Multiple()) return;
    WCHAR key[2] = {ch, u'\0'};
    int found = FindItem(s, s.model.caret, reinterpret_cast<LPARAM>(key), false);
    if (found >= 0) MoveCaretByUser(s, found, false, false);
}

}  // namespace win32::detail::listbox
