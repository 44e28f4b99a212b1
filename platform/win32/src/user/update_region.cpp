// Update regions: invalidation and validation with the documented child rules, and the
// windows that WM_PAINT is generated for.
#include "win32/detail/update_region.h"

#include <algorithm>
#include <functional>

#include "win32/detail/message_queue.h"
#include "win32/detail/non_client.h"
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
// The frame is touched when some of the area inside the window lies outside the client area,
// which a look at each rectangle tells without building the frame's part.
RectSet ForChild(const WindowObject& parent, const WindowObject& child, const RectSet& area, bool& touchesFrame) {
    POINT po = ClientOrigin(parent);
    POINT co = ClientOrigin(child);
    const LONG dx = po.x - co.x, dy = po.y - co.y;
    const RECT wr{child.windowRect.left - co.x, child.windowRect.top - co.y, child.windowRect.right - co.x,
                  child.windowRect.bottom - co.y};
    const RECT client = ClientBox(child);
    touchesFrame = false;
    for (const RECT& r : area.Rects()) {
        const RECT in{std::max(r.left + dx, wr.left), std::max(r.top + dy, wr.top), std::min(r.right + dx, wr.right),
                      std::min(r.bottom + dy, wr.bottom)};
        if (in.left >= in.right || in.top >= in.bottom) continue;
        if (in.left < client.left || in.top < client.top || in.right > client.right || in.bottom > client.bottom) {
            touchesFrame = true;
            break;
        }
    }
    RectSet a = area;
    a.Offset(dx, dy);
    a.Intersect(client);
    return a;
}

// Children are looked up bare: the caller holds the user lock, so none leaves the table meanwhile.
void Invalidate(WindowObject& w, const RectSet& area, bool erase, bool frame, bool allChildren, bool noChildren,
                std::vector<DWORD>& threads) {
    if (!(w.style & WS_VISIBLE) || w.noRedraw) return;
    RectSet add = area;
    add.Intersect(ClientBox(w));
    bool children = allChildren || (!noChildren && !(w.style & WS_CLIPCHILDREN));
    const auto& table = WindowTable();
    if ((w.style & WS_CLIPCHILDREN) && !add.Empty()) {
        std::vector<RECT> boxes;
        for (HWND h : w.children)
            if (const WindowObject* c = table.PeekUnlocked(HandleValue(h)); c && (c->style & WS_VISIBLE)) boxes.push_back(ChildBoxInParent(w, *c));
        if (!boxes.empty()) add.Subtract(RectSet::FromRects(boxes));
    }
    if (!add.Empty() || frame) {
        w.update.Union(add);
        if (erase) w.eraseDue = true;
        if (frame) w.frameDue = true;
        NotePaintPending(w);
        threads.push_back(w.threadId);
    }
    if (!children) return;
    // Children clear of the area's bounds are passed over without building their part, so
    // one small invalidation among many children costs little per child.
    const RECT bounds = area.Bounds();
    const POINT o = ClientOrigin(w);
    for (HWND h : w.children) {
        WindowObject* c = table.PeekUnlocked(HandleValue(h));
        if (!c) continue;
        // The box is looked at first: most children miss the area, and the rectangle is all
        // of the child that this needs to read.
        const RECT& r = c->windowRect;
        if (r.left - o.x >= bounds.right || r.right - o.x <= bounds.left || r.top - o.y >= bounds.bottom ||
            r.bottom - o.y <= bounds.top)
            continue;
        // A hidden child takes no share: skip it before working its share out.
        if (!(c->style & WS_VISIBLE) || c->noRedraw) continue;
        bool touchesFrame = false;
        RectSet part = ForChild(w, *c, area, touchesFrame);
        if (part.Empty() && !touchesFrame) continue;
        Invalidate(*c, part, erase, touchesFrame, allChildren, noChildren, threads);
    }
}

void Validate(WindowObject& w, const RectSet* area, bool children) {
    if (area)
        w.update.Subtract(*area);
    else
        w.update.Clear();
    if (w.update.Empty()) {
        w.eraseDue = false;
        if (!area) w.frameDue = false;
    }
    if (!children) return;
    const auto& table = WindowTable();
    for (HWND h : w.children) {
        WindowObject* c = table.PeekUnlocked(HandleValue(h));
        if (!c) continue;
        if (!area) {
            Validate(*c, nullptr, true);
            continue;
        }
        bool touchesFrame = false;
        RectSet part = ForChild(w, *c, *area, touchesFrame);
        if (!part.Empty()) Validate(*c, &part, true);
    }
}

}  // namespace

void InvalidateArea(const WindowPtr& window, const RectSet* area, bool erase, bool frame, bool children) {
    std::vector<DWORD> threads;
    {
        UserLock lock;
        if (!IsShownOnScreen(*window)) return;
        RectSet all(RECT{-0x4000000, -0x4000000, 0x4000000, 0x4000000});
        Invalidate(*window, area ? *area : all, erase, frame && !area, children, !children, threads);
    }
    for (DWORD t : threads) WakeQueue(t);
}

void ValidateArea(const WindowPtr& window, const RectSet* area, bool children) {
    UserLock lock;
    Validate(*window, area, children);
}

void NotePaintPending(WindowObject& window) {
    if (window.paintPending) return;
    window.paintPending = true;
    AdjustPendingPaint(window, 1);
}

HWND FindPaintWindow(DWORD threadId, HWND filter) {
    UserLock lock;
    WindowPtr desktop = DesktopObject();
    if (desktop->pendingBelow == 0) return nullptr;
    // Z-order, parents before children, entering only branches that hold a noted window;
    // noted windows found with nothing to paint any more are dropped on the way.
    std::function<HWND(WindowObject&)> search = [&](WindowObject& parent) -> HWND {
        auto& list = parent.pendingChildren;
        for (auto it = list.begin(); it != list.end();) {
            const HWND h = it->second;
            WindowPtr w = FindWindowObject(h);
            if (!w) {
                it = list.erase(it);
                continue;
            }
            // Past it before anything below can take it out of the list.
            ++it;
            if (!(w->style & WS_VISIBLE)) continue;
            if (w->paintPending) {
                if (w->update.Empty() && !w->internalPaint && !w->frameDue) {
                    w->paintPending = false;
                    AdjustPendingPaint(*w, -1);
                } else if (w->threadId == threadId && MatchesWindowFilter(h, filter)) {
                    return h;
                }
            }
            if (w->pendingBelow > (w->paintPending ? 1u : 0u))
                if (HWND found = search(*w)) return found;
        }
        return nullptr;
    };
    return search(*desktop);
}

}  // namespace win32::detail
