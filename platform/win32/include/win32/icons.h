// Icons and cursors: objects made from icon and cursor resources, and the system's own.
#pragma once

#include "win32/base_types.h"

// ---- image kinds and load options -------------------------------------------------
inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;
inline constexpr UINT IMAGE_ENHMETAFILE = 3;

inline constexpr UINT LR_DEFAULTCOLOR = 0x00000000;
inline constexpr UINT LR_MONOCHROME = 0x00000001;
inline constexpr UINT LR_COLOR = 0x00000002;
inline constexpr UINT LR_COPYRETURNORG = 0x00000004;
inline constexpr UINT LR_COPYDELETEORG = 0x00000008;
inline constexpr UINT LR_LOADFROMFILE = 0x00000010;
inline constexpr UINT LR_LOADTRANSPARENT = 0x00000020;
inline constexpr UINT LR_DEFAULTSIZE = 0x00000040;
inline constexpr UINT LR_VGACOLOR = 0x00000080;
inline constexpr UINT LR_LOADMAP3DCOLORS = 0x00001000;
inline constexpr UINT LR_CREATEDIBSECTION = 0x00002000;
inline constexpr UINT LR_COPYFROMRESOURCE = 0x00004000;
inline constexpr UINT LR_SHARED = 0x00008000;

// ---- standard icons and cursors (null instance) -------------------------------------
inline const LPWSTR IDI_APPLICATION = MAKEINTRESOURCEW(32512);
inline const LPWSTR IDI_HAND = MAKEINTRESOURCEW(32513);
inline const LPWSTR IDI_QUESTION = MAKEINTRESOURCEW(32514);
inline const LPWSTR IDI_EXCLAMATION = MAKEINTRESOURCEW(32515);
inline const LPWSTR IDI_ASTERISK = MAKEINTRESOURCEW(32516);
inline const LPWSTR IDI_WINLOGO = MAKEINTRESOURCEW(32517);
inline const LPWSTR IDI_SHIELD = MAKEINTRESOURCEW(32518);
inline const LPWSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPWSTR IDI_ERROR = IDI_HAND;
inline const LPWSTR IDI_INFORMATION = IDI_ASTERISK;

inline const LPWSTR IDC_ARROW = MAKEINTRESOURCEW(32512);
inline const LPWSTR IDC_IBEAM = MAKEINTRESOURCEW(32513);
inline const LPWSTR IDC_WAIT = MAKEINTRESOURCEW(32514);
inline const LPWSTR IDC_CROSS = MAKEINTRESOURCEW(32515);
inline const LPWSTR IDC_UPARROW = MAKEINTRESOURCEW(32516);
inline const LPWSTR IDC_SIZE = MAKEINTRESOURCEW(32640);
inline const LPWSTR IDC_ICON = MAKEINTRESOURCEW(32641);
inline const LPWSTR IDC_SIZENWSE = MAKEINTRESOURCEW(32642);
inline const LPWSTR IDC_SIZENESW = MAKEINTRESOURCEW(32643);
inline const LPWSTR IDC_SIZEWE = MAKEINTRESOURCEW(32644);
inline const LPWSTR IDC_SIZENS = MAKEINTRESOURCEW(32645);
inline const LPWSTR IDC_SIZEALL = MAKEINTRESOURCEW(32646);
inline const LPWSTR IDC_NO = MAKEINTRESOURCEW(32648);
inline const LPWSTR IDC_HAND = MAKEINTRESOURCEW(32649);
inline const LPWSTR IDC_APPSTARTING = MAKEINTRESOURCEW(32650);
inline const LPWSTR IDC_HELP = MAKEINTRESOURCEW(32651);

// The same images by number, for LoadImageW with a null instance.
inline constexpr UINT OIC_SAMPLE = 32512;
inline constexpr UINT OIC_HAND = 32513;
inline constexpr UINT OIC_QUES = 32514;
inline constexpr UINT OIC_BANG = 32515;
inline constexpr UINT OIC_NOTE = 32516;
inline constexpr UINT OIC_WINLOGO = 32517;
inline constexpr UINT OIC_WARNING = OIC_BANG;
inline constexpr UINT OIC_ERROR = OIC_HAND;
inline constexpr UINT OIC_INFORMATION = OIC_NOTE;
inline constexpr UINT OIC_SHIELD = 32518;
inline constexpr UINT OCR_NORMAL = 32512;
inline constexpr UINT OCR_IBEAM = 32513;
inline constexpr UINT OCR_WAIT = 32514;
inline constexpr UINT OCR_CROSS = 32515;
inline constexpr UINT OCR_UP = 32516;
inline constexpr UINT OCR_SIZENWSE = 32642;
inline constexpr UINT OCR_SIZENESW = 32643;
inline constexpr UINT OCR_SIZEWE = 32644;
inline constexpr UINT OCR_SIZENS = 32645;
inline constexpr UINT OCR_SIZEALL = 32646;
inline constexpr UINT OCR_NO = 32648;
inline constexpr UINT OCR_HAND = 32649;
inline constexpr UINT OCR_APPSTARTING = 32650;
inline constexpr UINT OCR_HELP = 32651;

// ---- icon and cursor resource directories --------------------------------------------
// The group resource (RT_GROUP_ICON / RT_GROUP_CURSOR): a header and one entry per image.
#pragma pack(push, 2)
struct NEWHEADER {
    WORD Reserved;
    WORD ResType;  // 1 icon, 2 cursor
    WORD ResCount;
};
struct ICONRESDIR {
    BYTE Width;  // 0 means 256
    BYTE Height;
    BYTE ColorCount;
    BYTE reserved;
};
struct CURSORDIR {
    WORD Width;
    WORD Height;  // twice the image height (colour and mask)
};
struct RESDIR {
    union {
        ICONRESDIR Icon;
        CURSORDIR Cursor;
    } ResInfo;
    WORD Planes;
    WORD BitCount;
    DWORD BytesInRes;
    WORD IconCursorId;
};
#pragma pack(pop)
static_assert(sizeof(NEWHEADER) == 6 && sizeof(RESDIR) == 14);

// ---- functions -------------------------------------------------------------------------
// The id of the image of a group that best fits the size and the display's colour depth;
// 0 when none. Like the original it trusts `directory` to hold the whole group.
int LookupIconIdFromDirectoryEx(PBYTE directory, BOOL icon, int cxDesired, int cyDesired, UINT flags);
int LookupIconIdFromDirectory(PBYTE directory, BOOL icon);
// An icon or cursor from one image resource (RT_ICON / RT_CURSOR data); version 0x00030000.
HICON CreateIconFromResourceEx(PBYTE bits, DWORD size, BOOL icon, DWORD version, int cxDesired, int cyDesired,
                               UINT flags);
HICON CreateIconFromResource(PBYTE bits, DWORD size, BOOL icon, DWORD version);

HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name);
HICON CopyIcon(HICON icon);
BOOL DestroyIcon(HICON icon);
BOOL DestroyCursor(HCURSOR cursor);

inline HANDLE LoadImage(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags) {
    return LoadImageW(instance, name, type, cx, cy, flags);
}
inline HICON LoadIcon(HINSTANCE instance, LPCWSTR name) { return LoadIconW(instance, name); }
inline HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name) { return LoadCursorW(instance, name); }
inline HCURSOR CopyCursor(HCURSOR cursor) { return CopyIcon(cursor); }

#include "win32/bitmap_resources.h"
#include "win32/icon_drawing.h"
