// GetWindowTextW / SetWindowTextW / GetWindowTextLengthW, through the text messages.
#include <algorithm>
#include <cstring>

#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace {

// A window of another thread answers from its stored text until messages cross threads.
int CopyStoredText(const win32::detail::WindowPtr& w, LPWSTR buffer, int capacity) {
    win32::detail::UserLock lock;
    size_t n = std::min<size_t>(w->text.size(), static_cast<size_t>(capacity - 1));
    std::memcpy(buffer, w->text.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<int>(n);
}

}  // namespace

int GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w || !lpString || nMaxCount <= 0) return 0;
    lpString[0] = 0;
    if (!win32::detail::IsCallersWindow(*w)) return CopyStoredText(w, lpString, nMaxCount);
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(lpString)));
}

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
    if (!win32::detail::WindowOrError(hWnd)) return FALSE;
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

int GetWindowTextLengthW(HWND hWnd) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w) return 0;
    if (!win32::detail::IsCallersWindow(*w)) {
        win32::detail::UserLock lock;
        return static_cast<int>(w->text.size());
    }
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0));
}
