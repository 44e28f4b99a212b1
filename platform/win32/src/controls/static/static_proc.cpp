// The window procedure of the STATIC class: its text, icon or bitmap, the clicks it reports
// under SS_NOTIFY, and its transparency to the mouse otherwise.
#include "../common/state_window_proc.h"
#include "static_state.h"
#include "win32/detail/static_class.h"
#include "win32/dialog_codes.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"
#include "win32/static_control.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::static_control {

// Answers the messages of a static control, keeping its image and font in a State and reading the
// style afresh from the window each time. Creation and the STM_* messages lead to SetImage, which
// checks the type, stores the handle, resizes the window and asks for a repaint; the paint
// messages then hand the State to PaintStatic. SS_NOTIFY decides both whether the mouse can hit
// the control and whether the parent hears of clicks and enabling. Messages without an answer here
// return an empty optional.
DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }
DWORD Type(const State& s) { return Style(s) & SS_TYPEMASK; }

namespace {

bool Notifies(const State& s) { return (Style(s) & SS_NOTIFY) != 0; }

void Notify(const State& s, WORD code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    auto id = static_cast<WORD>(GetDlgCtrlID(s.hwnd));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(s.hwnd));
}

// An icon or bitmap static takes its image's size, unless told to keep its own or to centre.
void FitToImage(const State& s) {
    if (Style(s) & (SS_REALSIZECONTROL | SS_CENTERIMAGE)) return;
    SIZE size = ImageSize(s.image, s.imageType);
    // An image whose size can't be found leaves the window as it is instead of shrinking it to
    // nothing.
    if (size.cx <= 0 || size.cy <= 0) return;
    RECT window{};
    RECT client{};
    GetWindowRect(s.hwnd, &window);
    GetClientRect(s.hwnd, &client);
    // Adds the borders around the client area, so that the client, not the window, matches the
    // image. A window 110 wide with a client of 100 and a 32 pixel image becomes 42 wide.
    int cx = size.cx + (window.right - window.left) - client.right;
    int cy = size.cy + (window.bottom - window.top) - client.bottom;
    SetWindowPos(s.hwnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Accepts(const State& s, UINT type) {
    switch (Type(s)) {
    // Cursors count as icons, and the two share one slot: a query for either kind returns
    // whichever handle was set last.
    case SS_ICON: return type == IMAGE_ICON || type == IMAGE_CURSOR;
    case SS_BITMAP: return type == IMAGE_BITMAP;
    default: return false;
    }
}

// Sets the image and answers the previous one; an image of the wrong kind is refused.
LRESULT SetImage(State& s, UINT type, HANDLE image) {
    if (!Accepts(s, type)) return 0;
    // The old image goes back to the sender and is not destroyed here, so its owner has to free
    // it.
    HANDLE previous = s.image;
    s.image = image;
    // Handle and type must both be stored before FitToImage, which measures the image by them.
    s.imageType = type;
    FitToImage(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return reinterpret_cast<LRESULT>(previous);
}

LRESULT GetImage(const State& s, UINT type) {
    return Accepts(s, type) ? reinterpret_cast<LRESULT>(s.image) : 0;
}

// An icon or bitmap static names its image by its window text, a resource of the module.
void Create(State& s, const CREATESTRUCTW& cs) {
    LPCWSTR name = cs.lpszName;
    // A name can be an integer resource id packed into the pointer. It must not be dereferenced,
    // so IS_INTRESOURCE is tested before the first character.
    if (!name || (!IS_INTRESOURCE(name) && !name[0])) return;
    if (Type(s) == SS_ICON) {
        // If the resource fails to load, the control is still created, just without an image.
        if (HICON icon = LoadIconW(cs.hInstance, name)) SetImage(s, IMAGE_ICON, icon);
    } else if (Type(s) == SS_BITMAP) {
        if (HANDLE bitmap = LoadImageW(cs.hInstance, name, IMAGE_BITMAP, 0, 0, 0)) SetImage(s, IMAGE_BITMAP, bitmap);
    }
}

void Paint(State& s, WPARAM wParam) {
    if (wParam) {
        PaintStatic(s, reinterpret_cast<HDC>(wParam));
        return;
    }
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintStatic(s, hdc);
    EndPaint(s.hwnd, &ps);
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Create(s, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SETTEXT: {
        // The default procedure stores the text first; the repaint asked for afterwards reads it
        // back from the window.
        LRESULT r = DefWindowProcW(s.hwnd, msg, wParam, lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        // The font is borrowed: it is kept and returned by WM_GETFONT, but not deleted here.
        s.font = reinterpret_cast<HFONT>(wParam);
        // The low word of lParam says whether the sender wants the new font shown at once.
        if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_NCHITTEST:
        // HTTRANSPARENT passes the mouse on to a window of the same thread beneath, so a plain
        // label doesn't block what lies under it.
        if (!Notifies(s)) return HTTRANSPARENT;
        return std::nullopt;
    case WM_LBUTTONDOWN:
        if (Notifies(s)) Notify(s, STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (Notifies(s)) Notify(s, STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        if (Notifies(s)) Notify(s, wParam ? STN_ENABLE : STN_DISABLE);
        // Repaints with or without SS_NOTIFY, because disabled text is drawn embossed.
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case STM_SETICON: return SetImage(s, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON: return GetImage(s, IMAGE_ICON);
    case STM_SETIMAGE: return SetImage(s, static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE: return GetImage(s, static_cast<UINT>(wParam));
    case WM_ERASEBKGND: return TRUE;  // painting fills with the parent's brush
    case WM_PRINTCLIENT:
    case WM_PAINT: Paint(s, wParam); return 0;
    default: return std::nullopt;
    }
}

}  // namespace
}  // namespace win32::detail::static_control

namespace win32::detail {

LRESULT StaticWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &static_control::WindowMessage);
}

}  // namespace win32::detail
