// Update regions: invalidation and validation with the documented child rules, and the
// windows that WM_PAINT is generated for.
#include "win32/detail/update_region.h"

#include <functional>
#include <unordered_set>

#include "win32/detail/message_queue.h"
#include "win32/detail/non_client.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/region_kinds.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

RECT ClientBox(const WindowObject& w) {
    return RECT{0, 0, w.clientRect.right - w.clientRect.left, w.clientRect.bottom - w.clientRect.top};
}

// The part of a parent's client area a child covers, in the parent's client coordinates.
RECT ChildBoxInParent(const WindowObject& parent, const WindowObject& child) {
    POINT o = ClientOrigin(parent);
    const RECT& r = child.windowRect;
    return RECT{r.left - o.x, r.top - o.y, r.right - o.x, r.bottom - o.y};
}

// The area as seen by a child: moved into its client coordinates, clipped to its client area.
RectSet ForChild(const WindowObject& parent, const WindowObject& child, const RectSet& area, bool& touchesFrame) {
    POINT po = ClientOrigin(parent);
    POINT co = ClientOrigin(child);
    RectSet a = area;
    a.Offset(po.x - co.x, po.y - co.y);
    RectSet inWindow = a;
    RECT wr{child.windowRect.left - co.x, child.windowRect.top - co.y, child.windowRect.right - co.x,
            child.windowRect.bottom - co.y};
    inWindow.Intersect(wr);
    a.Intersect(ClientBox(child));
    RectSet frame = inWindow;
    frame.Subtract(ClientBox(child));
    touchesFrame = !frame.Empty();
    return a;
}

void Invalidate(const WindowPtr& w, const RectSet& area, bool erase, bool frame, bool allChildren, bool noChildren,
                std::vector<DWORD>& threads) {
    if (!(w->style & WS_VISIBLE) || w->noRedraw) return;
    RectSet add = area;
    add.Intersect(ClientBox(*w));
    bool children = allChildren || (!noChildren && !(w->style & WS_CLIPCHILDREN));
    if (w->style & WS_CLIPCHILDREN) {
        std::vector<RECT> boxes;
        for (HWND h : w->children)
            if (WindowPtr c = FindWindowObject(h); c && (c->style & WS_VISIBLE)) boxes.push_back(ChildBoxInParent(*w, *c));
        if (!boxes.empty()) add.Subtract(RectSet::FromRects(boxes));
    }
    if (!add.Empty() || frame) {
        w->update.Union(add);
        if (erase) w->eraseDue = true;
        if (frame) w->frameDue = true;
        NotePaintPending(*w);
        threads.push_back(w->threadId);
    }
    if (!children) return;
    for (HWND h : w->children) {
        WindowPtr c = FindWindowObject(h);
        if (!c) continue;
        bool touchesFrame = false;
        RectSet part = ForChild(*w, *c, area, touchesFrame);
        if (part.Empty() && !touchesFrame) continue;
        Invalidate(c, part, erase, touchesFrame, allChildren, noChildren, threads);
    }
}

void Validate(const WindowPtr& w, const RectSet* area, bool children) {
    if (area)
        w->update.Subtract(*area);
    else
        w->update.Clear();
    if (w->update.Empty()) {
        w->eraseDue = false;
        if (!area) w->frameDue = false;
    }
    if (!children) return;
    for (HWND h : w->children) {
        WindowPtr c = FindWindowObject(h);
        if (!c) continue;
        if (!area) {
            Validate(c, nullptr, true);
            continue;
        }
        bool touchesFrame = false;
        RectSet part = ForChild(*w, *c, *area, touchesFrame);
        if (!part.Empty()) Validate(c, &part, true);
    }
}

bool NeedsPaint(const WindowObject& w) {
    return (w.style & WS_VISIBLE) && (!w.update.Empty() || w.internalPaint || w.frameDue);
}

// Windows that may need WM_PAINT: every window whose update region, internal paint or frame
// was set, until a search finds it has none of them any more.
std::unordered_set<HWND>& PendingPaint() {
    static std::unordered_set<HWND> pending;
    return pending;
}

void ResetPendingPaint() {
    UserLock lock;
    PendingPaint().clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetPendingPaint);

// Whether a window and all its parents are visible, up to the desktop.
bool ShownOnDesktop(const WindowObject& w, const WindowObject& desktop) {
    const WindowObject* cur = &w;
    WindowPtr hold;
    while (cur != &desktop) {
        if (!(cur->style & WS_VISIBLE)) return false;
        hold = FindWindowObject(cur->parent);
        if (!hold) return false;
        cur = hold.get();
    }
    return true;
}

}  // namespace

void InvalidateArea(const WindowPtr& window, const RectSet* area, bool erase, bool frame, bool children) {
    std::vector<DWORD> threads;
    {
        UserLock lock;
        if (!IsShownOnScreen(*window)) return;
        RectSet all(RECT{-0x4000000, -0x4000000, 0x4000000, 0x4000000});
        Invalidate(window, area ? *area : all, erase, frame && !area, children, !children, threads);
    }
    for (DWORD t : threads) WakeQueue(t);
}

void ValidateArea(const WindowPtr& window, const RectSet* area, bool children) {
    UserLock lock;
    Validate(window, area, children);
}

void NotePaintPending(const WindowObject& window) { PendingPaint().insert(window.hwnd); }

HWND FindPaintWindow(DWORD threadId, HWND filter) {
    UserLock lock;
    std::unordered_set<HWND>& pending = PendingPaint();
    if (pending.empty()) return nullptr;
    WindowPtr desktop = DesktopObject();
    std::unordered_set<HWND> candidates;
    for (auto it = pending.begin(); it != pending.end();) {
        WindowPtr w = FindWindowObject(*it);
        if (!w || (w->update.Empty() && !w->internalPaint && !w->frameDue)) {
            it = pending.erase(it);
            continue;
        }
        ++it;
        if (w->threadId == threadId && NeedsPaint(*w) && ShownOnDesktop(*w, *desktop) &&
            MatchesWindowFilter(w->hwnd, filter))
            candidates.insert(w->hwnd);
    }
    if (candidates.size() <= 1) return candidates.empty() ? nullptr : *candidates.begin();
    // Several: the first in z-order with parents before children, walking only the
    // branches that lead to one.
    std::unordered_set<HWND> onPath;
    for (HWND h : candidates)
        for (WindowPtr w = FindWindowObject(h); w && w != desktop && onPath.insert(w->hwnd).second;)
            w = FindWindowObject(w->parent);
    std::function<HWND(const WindowObject&)> search = [&](const WindowObject& parent) -> HWND {
        for (HWND h : parent.children) {
            if (!onPath.contains(h)) continue;
            if (candidates.contains(h)) return h;
            if (WindowPtr w = FindWindowObject(h))
                if (HWND found = search(*w)) return found;
        }
        return nullptr;
    };
    return search(*desktop);
}

}  // namespace win32::detail
