// Window properties: SetPropW / GetPropW / RemovePropW.
//
// A key is an atom (MAKEINTATOM) or a string compared without regard to case. String
// keys are kept as strings here, not as global atoms.
#include <algorithm>

#include "win32/detail/name_fold.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::WindowProperty;

struct Key {
    ATOM atom = 0;
    std::u16string folded;
    bool valid = false;
};

Key MakeKey(LPCWSTR key) {
    Key k;
    if (!key) return k;
    if (IS_INTRESOURCE(key)) {
        k.atom = LOWORD(reinterpret_cast<ULONG_PTR>(key));
        k.valid = k.atom != 0;
    } else {
        k.folded = win32::detail::FoldName(key);
        k.valid = true;
    }
    return k;
}

auto Matching(const Key& k) {
    return [&k](const WindowProperty& p) { return p.atom == k.atom && p.foldedName == k.folded; };
}

}  // namespace

BOOL SetPropW(HWND hWnd, LPCWSTR lpString, HANDLE hData) {
    auto w = win32::detail::WindowOrError(hWnd);
    if (!w) return FALSE;
    Key k = MakeKey(lpString);
    if (!k.valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    win32::detail::UserLock lock;
    auto& props = w->properties;
    auto it = std::find_if(props.begin(), props.end(), Matching(k));
    if (it != props.end())
        it->data = hData;
    else
        props.push_back(WindowProperty{k.atom, k.folded, hData});
    return TRUE;
}

HANDLE GetPropW(HWND hWnd, LPCWSTR lpString) {
    auto w = win32::detail::FindWindowObject(hWnd);
    Key k = MakeKey(lpString);
    if (!w || !k.valid) return nullptr;
    win32::detail::UserLock lock;
    auto& props = w->properties;
    auto it = std::find_if(props.begin(), props.end(), Matching(k));
    return it != props.end() ? it->data : nullptr;
}

HANDLE RemovePropW(HWND hWnd, LPCWSTR lpString) {
    auto w = win32::detail::WindowOrError(hWnd);
    Key k = MakeKey(lpString);
    if (!w || !k.valid) return nullptr;
    win32::detail::UserLock lock;
    auto& props = w->properties;
    auto it = std::find_if(props.begin(), props.end(), Matching(k));
    if (it == props.end()) return nullptr;
    HANDLE data = it->data;
    props.erase(it);
    return data;
}
