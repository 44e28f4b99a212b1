// Layered windows: attributes, their private surfaces and what the screen shows of them.
#include "win32/layered_windows.h"

#include "win32/detail/layered.h"
#include "win32/detail/update_region.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_geometry.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/rect_functions.h"
#include "win32/window_styles.h"

namespace win32::detail {

namespace {

bool IsLayeredTopLevel(const WindowObject& w) { return !w.IsChild() && !w.system && (w.exStyle & WS_EX_LAYERED); }

}  // namespace

std::shared_ptr<WindowObject> LayeredRoot(HWND hwnd) {
    WindowPtr root = RootWindow(FindWindowObject(hwnd));
    return root && IsLayeredTopLevel(*root) ? root : nullptr;
}

std::shared_ptr<Surface> LayerSurface(WindowObject& root) {
    const int w = static_cast<int>(root.windowRect.right - root.windowRect.left);
    const int h = static_cast<int>(root.windowRect.bottom - root.windowRect.top);
    const int cw = w > 0 ? w : 1, ch = h > 0 ? h : 1;
    if (!root.layer || root.layer->Width() != cw || root.layer->Height() != ch)
        root.layer = std::make_shared<Surface>(cw, ch);
    return root.layer;
}

std::vector<LayerView> VisibleLayers() {
    UserLock lock;
    std::vector<LayerView> out;
    WindowPtr desktop = DesktopObject();
    if (!desktop) return out;
    std::vector<RECT> above;  // opaque windows above, top first
    std::vector<LayerView> topFirst;
    for (HWND h : desktop->children) {
        WindowPtr w = FindWindowObject(h);
        if (!w || !(w->style & WS_VISIBLE)) continue;
        if (!IsLayeredTopLevel(*w)) {
            above.push_back(w->windowRect);
            continue;
        }
        if (!w->layeredSet || !w->layer) continue;
        LayerView v;
        v.surface = w->layer;
        v.windowRect = w->windowRect;
        v.alpha = w->layeredAlpha;
        v.key = w->layeredKey;
        v.flags = w->layeredFlags;
        if (!above.empty()) v.covered = RectSet::FromRects(above);
        topFirst.push_back(std::move(v));
    }
    out.assign(topFirst.rbegin(), topFirst.rend());
    return out;
}

void LayeredStyleChanged(const WindowPtr& window, bool layered) {
    std::vector<WindowPtr> beneath;
    {
        UserLock lock;
        if (window->IsChild() || window->system) return;
        window->layeredSet = false;
        if (!layered) window->layer.reset();
        if (WindowPtr desktop = DesktopObject()) {
            bool below = false;
            for (HWND h : desktop->children) {
                if (h == window->hwnd) {
                    below = true;
                    continue;
                }
                WindowPtr s = FindWindowObject(h);
                RECT i;
                if (below && s && (s->style & WS_VISIBLE) && IntersectRect(&i, &s->windowRect, &window->windowRect))
                    beneath.push_back(s);
            }
        }
    }
    // A window turning layered leaves the screen until its attributes are set: what it
    // covered paints again. Either way the window itself paints into its new target.
    if (layered)
        for (const WindowPtr& s : beneath) InvalidateArea(s, nullptr, true, true, true);
    if (IsShownOnScreen(*window)) InvalidateArea(window, nullptr, true, true, true);
}

}  // namespace win32::detail

using win32::detail::WindowPtr;

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
    WindowPtr w = win32::detail::WindowOrError(hwnd);
    if (!w) return FALSE;
    win32::detail::UserLock lock;
    if (w->IsChild() || w->system || !(w->exStyle & WS_EX_LAYERED) || (dwFlags & ~(LWA_ALPHA | LWA_COLORKEY))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    w->layeredSet = true;
    w->layeredKey = crKey;
    w->layeredAlpha = bAlpha;
    w->layeredFlags = dwFlags;
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) {
    WindowPtr w = win32::detail::WindowOrError(hwnd);
    if (!w) return FALSE;
    win32::detail::UserLock lock;
    if (w->IsChild() || !(w->exStyle & WS_EX_LAYERED) || !w->layeredSet) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (pcrKey) *pcrKey = w->layeredKey;
    if (pbAlpha) *pbAlpha = w->layeredAlpha;
    if (pdwFlags) *pdwFlags = w->layeredFlags;
    return TRUE;
}
