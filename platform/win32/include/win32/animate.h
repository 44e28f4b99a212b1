// The animation control (SysAnimate32): plays a silent AVI clip, uncompressed or run-length
// coded at 8 bits, from an "AVI" resource of a module, at the clip's frame rate.
#pragma once

#include "win32/base_types.h"
#include "win32/messages.h"

inline constexpr LPCWSTR ANIMATE_CLASSW = u"SysAnimate32";

inline constexpr DWORD ACS_CENTER = 0x0001;
inline constexpr DWORD ACS_TRANSPARENT = 0x0002;
inline constexpr DWORD ACS_AUTOPLAY = 0x0004;
inline constexpr DWORD ACS_TIMER = 0x0008;

inline constexpr UINT ACM_OPENA = WM_USER + 100;
inline constexpr UINT ACM_PLAY = WM_USER + 101;
inline constexpr UINT ACM_STOP = WM_USER + 102;
inline constexpr UINT ACM_OPENW = WM_USER + 103;
inline constexpr UINT ACM_ISPLAYING = WM_USER + 104;
inline constexpr UINT ACM_OPEN = ACM_OPENW;

// Notifications, as WM_COMMAND codes to the parent.
inline constexpr WORD ACN_START = 1;
inline constexpr WORD ACN_STOP = 2;

inline BOOL Animate_OpenEx(HWND hwnd, HINSTANCE module, LPCWSTR name) {
    return static_cast<BOOL>(
        SendMessageW(hwnd, ACM_OPENW, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(name)));
}
inline BOOL Animate_Open(HWND hwnd, LPCWSTR name) { return Animate_OpenEx(hwnd, nullptr, name); }
inline BOOL Animate_Close(HWND hwnd) { return Animate_Open(hwnd, nullptr); }
// Frames from..to (-1: the last), `repeat` times (-1: until stopped).
inline BOOL Animate_Play(HWND hwnd, UINT from, UINT to, UINT repeat) {
    return static_cast<BOOL>(SendMessageW(hwnd, ACM_PLAY, static_cast<WPARAM>(repeat),
                                          MAKELPARAM(static_cast<WORD>(from), static_cast<WORD>(to))));
}
inline BOOL Animate_Stop(HWND hwnd) { return static_cast<BOOL>(SendMessageW(hwnd, ACM_STOP, 0, 0)); }
inline BOOL Animate_IsPlaying(HWND hwnd) { return static_cast<BOOL>(SendMessageW(hwnd, ACM_ISPLAYING, 0, 0)); }
inline BOOL Animate_Seek(HWND hwnd, UINT frame) { return Animate_Play(hwnd, frame, frame, 1); }
