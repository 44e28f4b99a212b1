// Window hooks. The computer-based-training hook (WH_CBT) is told only of window creation
// (HCBT_CREATEWND), just before the new window's first message: what the framework needs to
// attach its objects to windows of any class from their start. The message-filter hook
// (WH_MSGFILTER) sees the input messages the dialog manager is about to handle (through
// CallMsgFilterW), which is where the framework turns F1 into its help request.
#pragma once

#include "win32/base_types.h"
#include "win32/user_types.h"

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_CBT = 5;
inline constexpr int HCBT_CREATEWND = 3;
// WH_MSGFILTER codes: where the message is being handled.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MESSAGEBOX = 1;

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
// Offers a message to the thread's WH_MSGFILTER hooks (lParam points at it); TRUE when one
// of them answered non-zero, and the caller then leaves the message alone.
BOOL CallMsgFilterW(LPMSG lpMsg, int nCode);
inline BOOL CallMsgFilter(LPMSG lpMsg, int nCode) { return CallMsgFilterW(lpMsg, nCode); }
// Passes the event on to the next hook of the chain (0 when there is none).
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
inline HHOOK SetWindowsHookEx(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId) {
    return SetWindowsHookExW(idHook, lpfn, hmod, dwThreadId);
}
