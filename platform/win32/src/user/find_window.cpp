// FindWindowW / FindWindowExW: by class (name or atom) and/or title, without regard to case.
// Titles are compared with the stored text; no message is sent.
#include <algorithm>

#include "win32/detail/name_fold.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_class.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::WindowPtr;

WindowPtr SearchRoot(HWND parent) {
    if (!parent) return win32::detail::DesktopObject();
    if (parent == HWND_MESSAGE) return win32::detail::MessageRootObject();
    return win32::detail::WindowOrError(parent);
}

}  // namespace

HWND FindWindowExW(HWND hWndParent, HWND hWndChildAfter, LPCWSTR lpszClass, LPCWSTR lpszWindow) {
    WindowPtr root = SearchRoot(hWndParent);
    if (!root) return nullptr;
    ATOM atom = 0;
    if (lpszClass) {
        atom = win32::detail::ResolveClassAtom(lpszClass);
        if (!atom) return nullptr;  // no class was ever registered under that name
    }
    win32::detail::UserLock lock;
    const auto& list = root->children;
    auto it = list.begin();
    if (hWndChildAfter) {
        it = std::find(list.begin(), list.end(), hWndChildAfter);
        if (it == list.end()) return nullptr;
        ++it;
    }
    for (; it != list.end(); ++it) {
        WindowPtr w = win32::detail::FindWindowObject(*it);
        if (!w) continue;
        if (atom && (!w->windowClass || w->windowClass->atom != atom)) continue;
        if (lpszWindow && !win32::detail::NamesEqual(w->text, lpszWindow)) continue;
        return w->hwnd;
    }
    return nullptr;
}

HWND FindWindowW(LPCWSTR lpClassName, LPCWSTR lpWindowName) {
    return FindWindowExW(nullptr, nullptr, lpClassName, lpWindowName);
}
