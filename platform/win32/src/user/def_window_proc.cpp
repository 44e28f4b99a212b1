// DefWindowProcW: the default handling of the messages the window manager defines.
#include <algorithm>
#include <cstring>

#include "win32/detail/non_client.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::UserLock;
using win32::detail::WindowPtr;

constexpr LPARAM NF_QUERY = 3;
constexpr LRESULT NFR_UNICODE = 2;

void SetText(const WindowPtr& w, LPCWSTR text) {
    UserLock lock;
    w->text = (text && !IS_INTRESOURCE(text)) ? std::u16string(text) : std::u16string();
}

LRESULT CopyText(const WindowPtr& w, WPARAM capacity, LPWSTR buffer) {
    if (!buffer || capacity == 0) return 0;
    UserLock lock;
    size_t n = std::min<size_t>(w->text.size(), capacity - 1);
    std::memcpy(buffer, w->text.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

LRESULT CalcSize(const WindowPtr& w, WPARAM calcValidRects, LPARAM lParam) {
    if (!lParam) return 0;
    DWORD style;
    DWORD exStyle;
    {
        UserLock lock;
        style = w->style;
        exStyle = w->exStyle;
    }
    RECT* rect = calcValidRects ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    *rect = win32::detail::ClientFromWindowRect(*rect, style, exStyle);
    return 0;
}

}  // namespace

LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    switch (Msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (cs && cs->lpszName) SetText(w, cs->lpszName);
        return TRUE;
    }
    case WM_NCCALCSIZE: return CalcSize(w, wParam, lParam);
    case WM_SETTEXT: SetText(w, reinterpret_cast<LPCWSTR>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(w, wParam, reinterpret_cast<LPWSTR>(lParam));
    case WM_GETTEXTLENGTH: {
        UserLock lock;
        return static_cast<LRESULT>(w->text.size());
    }
    case WM_CLOSE: DestroyWindow(hWnd); return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_NOTIFYFORMAT: return lParam == NF_QUERY ? NFR_UNICODE : 0;
    // A list box's owner that does not answer lets the list act on the key itself.
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM: return -1;
    default: return 0;
    }
}
