// Z-order: topmost band, owned windows above their owner.
#include "win32/detail/z_order.h"

#include <algorithm>

#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

bool Topmost(HWND h) {
    WindowPtr w = FindWindowObject(h);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

void Insert(std::deque<HWND>& list, HWND hwnd, size_t at) { list.insert(list.begin() + static_cast<long>(std::min(at, list.size())), hwnd); }

// The first position in the non-topmost band.
size_t BandStart(const std::deque<HWND>& list) {
    size_t i = 0;
    while (i < list.size() && Topmost(list[i])) ++i;
    return i;
}

// Moves owned windows that ended up below their owner to just above it.
void KeepOwnedAbove(std::deque<HWND>& list) {
    for (bool moved = true; moved;) {
        moved = false;
        for (size_t i = 0; i < list.size() && !moved; ++i) {
            WindowPtr w = FindWindowObject(list[i]);
            if (!w || !w->owner) continue;
            auto owner = std::find(list.begin(), list.end(), w->owner);
            if (owner == list.end() || owner - list.begin() > static_cast<long>(i)) continue;
            // Topmost owned windows of a non-topmost owner are fine anywhere in their band.
            if ((w->exStyle & WS_EX_TOPMOST) && !Topmost(w->owner)) continue;
            HWND h = list[i];
            list.erase(list.begin() + static_cast<long>(i));
            owner = std::find(list.begin(), list.end(), w->owner);
            list.insert(owner, h);
            moved = true;
        }
    }
}

}  // namespace

bool ApplyZOrder(const WindowPtr& window, HWND insertAfter, bool noOwnerZOrder) {
    WindowPtr parent = FindWindowObject(window->parent);
    if (!parent) return false;
    std::deque<HWND>& list = parent->children;
    std::deque<HWND> before = list;
    bool topLevel = !window->IsChild();
    if (topLevel) {
        if (insertAfter == HWND_TOPMOST) window->exStyle |= WS_EX_TOPMOST;
        else if (insertAfter == HWND_NOTOPMOST) window->exStyle &= ~WS_EX_TOPMOST;
        else if (insertAfter == HWND_BOTTOM) window->exStyle &= ~WS_EX_TOPMOST;  // the bottom is never topmost
    }
    std::erase(list, window->hwnd);
    bool top = window->exStyle & WS_EX_TOPMOST;
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        Insert(list, window->hwnd, topLevel && !top ? BandStart(list) : 0);
    } else if (insertAfter == HWND_BOTTOM) {
        list.push_back(window->hwnd);
    } else {
        auto it = std::find(list.begin(), list.end(), insertAfter);
        size_t at = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
        if (topLevel) {
            size_t band = BandStart(list);
            at = top ? std::min(at, band) : std::max(at, band);
        }
        Insert(list, window->hwnd, at);
    }
    if (topLevel) {
        if (!noOwnerZOrder) {
            // Owned windows travel with their owner, keeping their order above it.
            std::vector<HWND> owned;
            for (HWND h : list)
                if (WindowPtr o = FindWindowObject(h); o && o->owner == window->hwnd) owned.push_back(h);
            for (HWND h : owned) std::erase(list, h);
            auto at = std::find(list.begin(), list.end(), window->hwnd);
            list.insert(at, owned.begin(), owned.end());
        }
        KeepOwnedAbove(list);
    }
    const bool moved = list != before;
    if (moved) RenumberChildren(*parent);
    return moved;
}

}  // namespace win32::detail
