// MessageBoxW: a modal dialog of the dialog manager showing a text, an optional standard icon
// and one of the standard button sets; it answers the id of the button chosen (0 when the box
// could not be made). Escape and the close box answer IDCANCEL when the box has a Cancel
// button, IDOK when OK is its only button, and do nothing otherwise. The box beeps the sound
// of its icon when it shows.
#pragma once

#include "win32/base_types.h"
#include "win32/beep.h"     // MB_OK and the MB_ICON* values
#include "win32/dialogs.h"  // IDOK, IDCANCEL, ...

inline constexpr UINT MB_OKCANCEL = 0x00000001;
inline constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
inline constexpr UINT MB_YESNOCANCEL = 0x00000003;
inline constexpr UINT MB_YESNO = 0x00000004;
inline constexpr UINT MB_RETRYCANCEL = 0x00000005;
inline constexpr UINT MB_CANCELTRYCONTINUE = 0x00000006;
inline constexpr UINT MB_TYPEMASK = 0x0000000F;

inline constexpr UINT MB_DEFBUTTON1 = 0x00000000;
inline constexpr UINT MB_DEFBUTTON2 = 0x00000100;
inline constexpr UINT MB_DEFBUTTON3 = 0x00000200;
inline constexpr UINT MB_DEFBUTTON4 = 0x00000300;
inline constexpr UINT MB_DEFMASK = 0x00000F00;

inline constexpr UINT MB_APPLMODAL = 0x00000000;
inline constexpr UINT MB_SYSTEMMODAL = 0x00001000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;
inline constexpr UINT MB_SETFOREGROUND = 0x00010000;
inline constexpr UINT MB_TOPMOST = 0x00040000;

// The ids of the box's own controls: its text and its icon.
inline constexpr int kMessageBoxTextId = 0xFFFF;
inline constexpr int kMessageBoxIconId = 0x0014;

// A null caption is "Error"; a null text is empty.
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);
inline int MessageBox(HWND hWnd, LPCWSTR text, LPCWSTR caption, UINT type) {
    return MessageBoxW(hWnd, text, caption, type);
}
