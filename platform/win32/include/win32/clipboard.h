// The clipboard: one per session, opened by one window (or task) at a time, owned by the
// window that last emptied it. Data are global memory objects (GDI objects for the GDI
// formats) that belong to the clipboard once placed. The three text formats are converted
// into each other on demand, narrow text in the system (CF_TEXT) or OEM (CF_OEMTEXT) code page.
#pragma once

#include "win32/base_types.h"

inline constexpr UINT CF_TEXT = 1;
inline constexpr UINT CF_BITMAP = 2;
inline constexpr UINT CF_METAFILEPICT = 3;
inline constexpr UINT CF_SYLK = 4;
inline constexpr UINT CF_DIF = 5;
inline constexpr UINT CF_TIFF = 6;
inline constexpr UINT CF_OEMTEXT = 7;
inline constexpr UINT CF_DIB = 8;
inline constexpr UINT CF_PALETTE = 9;
inline constexpr UINT CF_PENDATA = 10;
inline constexpr UINT CF_RIFF = 11;
inline constexpr UINT CF_WAVE = 12;
inline constexpr UINT CF_UNICODETEXT = 13;
inline constexpr UINT CF_ENHMETAFILE = 14;
inline constexpr UINT CF_HDROP = 15;
inline constexpr UINT CF_LOCALE = 16;
inline constexpr UINT CF_DIBV5 = 17;
inline constexpr UINT CF_MAX = 18;
inline constexpr UINT CF_OWNERDISPLAY = 0x0080;
inline constexpr UINT CF_DSPTEXT = 0x0081;
inline constexpr UINT CF_DSPBITMAP = 0x0082;
inline constexpr UINT CF_DSPMETAFILEPICT = 0x0083;
inline constexpr UINT CF_DSPENHMETAFILE = 0x008E;
// Private formats: the clipboard never frees their data (the owner does, on WM_DESTROYCLIPBOARD).
inline constexpr UINT CF_PRIVATEFIRST = 0x0200;
inline constexpr UINT CF_PRIVATELAST = 0x02FF;
// Formats whose data are GDI objects, deleted with DeleteObject.
inline constexpr UINT CF_GDIOBJFIRST = 0x0300;
inline constexpr UINT CF_GDIOBJLAST = 0x03FF;

// Fails with ERROR_ACCESS_DENIED while another window or task has the clipboard open.
BOOL OpenClipboard(HWND hWndNewOwner);
// Fails with ERROR_CLIPBOARD_NOT_OPEN unless the calling thread opened the clipboard.
BOOL CloseClipboard();
// Frees the data, sends WM_DESTROYCLIPBOARD to the previous owner and makes the window that
// opened the clipboard its owner.
BOOL EmptyClipboard();
// A null hMem promises the data on request (WM_RENDERFORMAT to the owner). Returns hMem,
// null on failure; the data of the same format placed before are freed.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard keeps the handle returned: copy the data, do not free it.
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT format);
// 0 starts; returns 0 at the end (last error ERROR_SUCCESS) or when the clipboard is not open.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
// A number in 0xC000-0xFFFF, the same for names that differ only in case.
UINT RegisterClipboardFormatW(LPCWSTR lpszFormat);
// The name of a registered format; 0 for the predefined ones.
int GetClipboardFormatNameW(UINT format, LPWSTR lpszFormatName, int cchMaxCount);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// Advances whenever the contents change.
DWORD GetClipboardSequenceNumber();

inline UINT RegisterClipboardFormat(LPCWSTR lpszFormat) { return RegisterClipboardFormatW(lpszFormat); }
inline int GetClipboardFormatName(UINT format, LPWSTR lpszFormatName, int cchMaxCount) {
    return GetClipboardFormatNameW(format, lpszFormatName, cchMaxCount);
}
