// Window, client and screen device contexts: contexts on the screen surface placed at the
// window and clipped to what of it is visible.
#include "win32/window_dcs.h"

#include <map>
#include <mutex>

#include "win32/coordinates.h"
#include "win32/detail/dc_object.h"
#include "win32/detail/layered.h"
#include "win32/detail/paint_bookkeeping.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/rect_set.h"
#include "win32/detail/screen_surface.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/device_context.h"
#include "win32/rect_functions.h"
#include "win32/window_classes.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

struct DcTable {
    std::mutex mutex;
    std::map<HDC, HWND> owners;  // the window of each context handed out (null: the screen)
};

DcTable& Table() {
    static DcTable table;
    return table;
}

void ResetDcTable() {
    std::lock_guard lock(Table().mutex);
    Table().owners.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetDcTable);

HDC Remember(HDC hdc, HWND hwnd) {
    if (!hdc) return nullptr;
    std::lock_guard lock(Table().mutex);
    Table().owners[hdc] = hwnd;
    return hdc;
}

RectSet FromRects(const std::vector<RECT>& rects) { return RectSet::FromRects(rects); }

// The extra clipping DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS ask for beyond the window's styles,
// relative to `base` (screen coordinates of the context's origin).
void ClipByFlags(const WindowObject& w, DWORD flags, POINT base, RectSet& area) {
    std::vector<RECT> out;
    auto add = [&](HWND h) {
        WindowPtr o = FindWindowObject(h);
        if (!o || !(o->style & WS_VISIBLE)) return;
        RECT r = o->windowRect;
        OffsetRect(&r, -base.x, -base.y);
        out.push_back(r);
    };
    if ((flags & DCX_CLIPCHILDREN) && !(w.style & WS_CLIPCHILDREN))
        for (HWND h : w.children) add(h);
    if ((flags & DCX_CLIPSIBLINGS) && w.IsChild() && !(w.style & WS_CLIPSIBLINGS))
        if (WindowPtr parent = FindWindowObject(w.parent))
            for (HWND h : parent->children) {
                if (h == w.hwnd) break;
                add(h);
            }
    // All in one subtraction: one at a time costs the square of their number.
    if (!out.empty()) area.Subtract(RectSet::FromRects(out));
}

HDC ScreenDC() {
    POINT o = ScreenSurfaceOrigin();
    return Remember(CreateSurfaceDC(ScreenSurface(), POINT{-o.x, -o.y}, std::nullopt), nullptr);
}

HDC MakeWindowDC(HWND hwnd, HRGN extra, DWORD flags, const std::vector<RECT>* limit) {
    WindowPtr w = WindowOrError(hwnd);
    if (!w) return nullptr;
    bool client = !(flags & DCX_WINDOW);
    POINT base;
    HWND parent = nullptr;
    bool parentClip;
    {
        UserLock lock;
        const RECT& r = client ? w->clientRect : w->windowRect;
        base = POINT{r.left, r.top};
        UINT classStyle = w->windowClass ? w->windowClass->style : 0;
        parentClip = w->IsChild() && ((flags & DCX_PARENTCLIP) || (classStyle & CS_PARENTDC));
        if (parentClip) parent = w->parent;
    }
    std::vector<RECT> rects;
    RectSet area;
    if (parentClip) {
        // The parent's clipping rectangle, as CS_PARENTDC documents: its visible client area
        // with its children left in, so the child can draw; nothing of a hidden window.
        if (IsWindowVisible(hwnd)) {
            VisibleRects(parent, true, rects, false);
            area = FromRects(rects);
            POINT pc{0, 0};
            ClientToScreen(parent, &pc);
            area.Offset(pc.x - base.x, pc.y - base.y);
        }
    } else {
        area = VisibleArea(hwnd, client);
    }
    {
        UserLock lock;
        ClipByFlags(*w, flags, base, area);
    }
    if (extra && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        std::vector<RECT> extraRects;
        if (RegionToRects(extra, extraRects)) {
            RectSet e = FromRects(extraRects);
            e.Offset(-base.x, -base.y);
            if (flags & DCX_INTERSECTRGN)
                area.Intersect(e);
            else
                area.Subtract(e);
        }
    }
    if (limit) area.Intersect(FromRects(*limit));

    POINT o = ScreenSurfaceOrigin();
    std::shared_ptr<Surface> target;
    if (WindowPtr root = LayeredRoot(hwnd)) {
        // A layered window's drawing goes to its own surface, whose (0, 0) is its top-left.
        UserLock lock;
        target = LayerSurface(*root);
        o = POINT{root->windowRect.left, root->windowRect.top};
    } else {
        target = ScreenSurface();
    }
    POINT origin{base.x - o.x, base.y - o.y};
    Region clip = area.AsRegion();
    clip.Offset(origin.x, origin.y);
    return Remember(CreateSurfaceDC(std::move(target), origin, std::move(clip)), hwnd);
}

}  // namespace

HDC CreateWindowSurfaceDC(HWND hwnd, bool client, const std::vector<RECT>* limit) {
    return MakeWindowDC(hwnd, nullptr, client ? 0 : DCX_WINDOW, limit);
}

}  // namespace win32::detail

using namespace win32::detail;

HDC GetDC(HWND hWnd) { return hWnd ? MakeWindowDC(hWnd, nullptr, 0, nullptr) : ScreenDC(); }

HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
    return hWnd ? MakeWindowDC(hWnd, hrgnClip, flags, nullptr) : ScreenDC();
}

HDC GetWindowDC(HWND hWnd) { return hWnd ? MakeWindowDC(hWnd, nullptr, DCX_WINDOW, nullptr) : ScreenDC(); }

int ReleaseDC(HWND, HDC hDC) {
    {
        std::lock_guard lock(Table().mutex);
        auto it = Table().owners.find(hDC);
        if (it == Table().owners.end()) return 0;
        Table().owners.erase(it);
    }
    DeleteDC(hDC);
    return 1;
}

HWND WindowFromDC(HDC hDC) {
    std::lock_guard lock(Table().mutex);
    auto it = Table().owners.find(hDC);
    return it == Table().owners.end() ? nullptr : it->second;
}
