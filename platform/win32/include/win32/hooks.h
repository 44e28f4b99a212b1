// Window hooks. Only the computer-based-training hook (WH_CBT) exists, and it is told only of
// window creation (HCBT_CREATEWND), just before the new window's first message: what the
// framework needs to attach its objects to windows of any class from their start.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_CREATEWND = 3;

using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

// HCBT_CREATEWND: wParam is the new window, lParam points at this. A non-zero answer makes
// the creation fail.
struct CBT_CREATEWNDW {
    CREATESTRUCTW* lpcs;
    HWND hwndInsertAfter;
};
using LPCBT_CREATEWNDW = CBT_CREATEWNDW*;
using CBT_CREATEWND = CBT_CREATEWNDW;

// dwThreadId 0 hooks every thread; the most recently set hook is called first.
HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
// Passes the event on to the next hook of the chain (0 when there is none).
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
inline HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
    return SetWindowsHookExW(idHook, lpfn, hmod, dwThreadId);
}
