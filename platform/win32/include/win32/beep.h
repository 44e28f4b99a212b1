// MessageBeep and the sound types it takes (the icon values of the message box styles).
#pragma once

#include "win32/base_types.h"

inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONHAND = 0x00000010;
inline constexpr UINT MB_ICONQUESTION = 0x00000020;
inline constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
inline constexpr UINT MB_ICONASTERISK = 0x00000040;
inline constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
inline constexpr UINT MB_ICONERROR = MB_ICONHAND;
inline constexpr UINT MB_ICONSTOP = MB_ICONHAND;
inline constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
inline constexpr UINT MB_ICONMASK = 0x000000F0;
// The simple beep of the speaker.
inline constexpr UINT MB_SIMPLEBEEP = 0xFFFFFFFF;

// Headless, the sound is not played: the request is recorded for the testing interface.
BOOL MessageBeep(UINT uType);
