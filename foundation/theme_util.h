// Access to the visual styles without linking to the visual-styles library: the library
// and the image-blending library are loaded at run time, every function is looked up by
// name at each call, and each operation answers failure when the library, the open theme
// or the function is missing, so that a control can fall back to classic drawing.
#pragma once

#include "win32/base_types.h"
#include "win32/gdi_types.h"

// The margins GetThemeMargins fills: the layout of the platform's MARGINS record.
struct _MY_MARGINS {
    int cxLeftWidth;
    int cxRightWidth;
    int cyTopHeight;
    int cyBottomHeight;
};

class AF_CThemeUtil {
public:
    AF_CThemeUtil();
    virtual ~AF_CThemeUtil();
    // One object holds one theme and the modules it loaded: copies would free them twice.
    AF_CThemeUtil(const AF_CThemeUtil&) = delete;
    AF_CThemeUtil& operator=(const AF_CThemeUtil&) = delete;

    // Opens the first known class of the ";"-separated list for the window, and the current
    // theme file as a resource-only data file; FALSE while a theme is already open.
    BOOL OpenThemeData(HWND wnd, const WCHAR* classList);
    void CloseThemeData();
    BOOL IsThemeActive();

    // The queries answer TRUE only when the theme's function succeeded; otherwise their
    // output is left zeroed.
    BOOL DrawThemePart(HDC dc, int part, int state, const RECT* rect);
    // The system metric when no theme is open or the function is missing.
    int GetThemeSysSize(int index);
    BOOL GetThemeColor(int part, int state, int prop, COLORREF* out);
    BOOL GetThemeBool(int part, int state, int prop, int* out);
    BOOL GetThemePosition(int part, int state, int prop, POINT* out);
    BOOL GetThemeEnumValue(int part, int state, int prop, int* out);
    BOOL GetThemeInt(int part, int state, int prop, int* out);
    BOOL GetThemeMargins(int part, int state, int prop, _MY_MARGINS* out);
    BOOL GetThemeFilename(int part, int state, int prop, WCHAR* buffer, int size);
    // 1 or 0; -1 when no theme is open or the function is missing.
    int IsThemeBackgroundPartiallyTransparent(int part, int state);
    BOOL GetCurrentThemeName(WCHAR* file, int fileSize, WCHAR* colour, int colourSize, WCHAR* size, int sizeSize);
    // The theme file's bitmap resource named like `name` with every '\' and '.' made '_'.
    HBITMAP LoadBitmapW(WCHAR* name);
    BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                        int srcHeight, UINT transparent);
    BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode);
    BOOL IsLunaTheme() { return m_bLunaTheme; }

    // (minor version << 16) | major version.
    static LONG GetWinVersion();
    static bool IsCompositionEnabled();

private:
    BOOL IsWinXP();

    HMODULE m_hUxTheme;
    HMODULE m_hThemeFile;
    HMODULE m_hMsImg32;
    HTHEME m_hTheme;
    BOOL m_bLunaTheme;
};
