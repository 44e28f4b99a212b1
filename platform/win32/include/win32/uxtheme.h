// Visual styles ("UxTheme.dll"): theme handles for window classes, drawing their parts and
// reading their properties. The classic look is the default: while no style is active
// OpenThemeData answers null and the theme queries fail. The built-in style knows the class
// "WINDOW" with its close and help caption buttons.
#pragma once

#include "win32/base_types.h"
#include "win32/error_codes.h"
#include "win32/gdi_types.h"

// The property is not defined for the part and state.
inline constexpr HRESULT E_PROP_ID_UNSUPPORTED = static_cast<HRESULT>(0x80070490u);

struct MARGINS {
    int cxLeftWidth;
    int cxRightWidth;
    int cyTopHeight;
    int cyBottomHeight;
};
using PMARGINS = MARGINS*;

enum THEMESIZE { TS_MIN = 0, TS_TRUE = 1, TS_DRAW = 2 };

// ---- the "WINDOW" class ----------------------------------------------------------------------
inline constexpr int WP_CAPTION = 1;
inline constexpr int WP_CLOSEBUTTON = 18;
inline constexpr int WP_HELPBUTTON = 23;

inline constexpr int CBS_NORMAL = 1;
inline constexpr int CBS_HOT = 2;
inline constexpr int CBS_PUSHED = 3;
inline constexpr int CBS_DISABLED = 4;

inline constexpr int HBS_NORMAL = 1;
inline constexpr int HBS_HOT = 2;
inline constexpr int HBS_PUSHED = 3;
inline constexpr int HBS_DISABLED = 4;

// ---- property identifiers ----------------------------------------------------------------------
inline constexpr int TMT_TRANSPARENT = 2201;  // bool
inline constexpr int TMT_IMAGECOUNT = 2401;   // int
inline constexpr int TMT_BORDERSIZE = 2403;   // int
inline constexpr int TMT_IMAGEFILE = 3001;    // file name
inline constexpr int TMT_OFFSET = 3401;       // position
inline constexpr int TMT_SIZINGMARGINS = 3601;
inline constexpr int TMT_CONTENTMARGINS = 3602;
inline constexpr int TMT_BORDERCOLOR = 3801;
inline constexpr int TMT_FILLCOLOR = 3802;
inline constexpr int TMT_TEXTCOLOR = 3803;
inline constexpr int TMT_BGTYPE = 4001;  // enum: BT_IMAGEFILE, BT_BORDERFILL, BT_NONE

inline constexpr int BT_IMAGEFILE = 0;
inline constexpr int BT_BORDERFILL = 1;
inline constexpr int BT_NONE = 2;

// The first class of the ";"-separated list that the active style knows (case ignored);
// null while no style is active or for none known.
HTHEME OpenThemeData(HWND window, LPCWSTR classList);
HRESULT CloseThemeData(HTHEME theme);
BOOL IsThemeActive();
BOOL IsAppThemed();
BOOL IsThemePartDefined(HTHEME theme, int part, int state);

HRESULT DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, const RECT* clip);
// Paints the parent's background (WM_ERASEBKGND, then WM_PRINTCLIENT) behind `window`,
// limited to `rect` (the window's client coordinates) when given.
HRESULT DrawThemeParentBackground(HWND window, HDC hdc, const RECT* rect);
BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state);
HRESULT GetThemePartSize(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, THEMESIZE size, SIZE* out);
HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC hdc, int part, int state, const RECT* bounds, RECT* content);

// Property queries: S_OK with the value, E_PROP_ID_UNSUPPORTED when the part lacks the
// property (the output is left as it was), E_HANDLE for a handle that is not an open theme.
HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* out);
HRESULT GetThemeInt(HTHEME theme, int part, int state, int property, int* out);
HRESULT GetThemeBool(HTHEME theme, int part, int state, int property, BOOL* out);
HRESULT GetThemeEnumValue(HTHEME theme, int part, int state, int property, int* out);
HRESULT GetThemePosition(HTHEME theme, int part, int state, int property, POINT* out);
HRESULT GetThemeMargins(HTHEME theme, HDC hdc, int part, int state, int property, const RECT* rect, MARGINS* out);
HRESULT GetThemeFilename(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size);

// The style's size of a system metric (SM_CXSIZE and the others the style defines); the
// system metric itself for a null theme; 0 for a metric the style does not define.
int GetThemeSysSize(HTHEME theme, int index);
// The active style's file, colour and size names; E_FAIL while no style is active.
HRESULT GetCurrentThemeName(LPWSTR fileName, int fileSize, LPWSTR colourName, int colourSize, LPWSTR sizeName,
                            int sizeSize);
