#include "foundation/screen_util.h"

#include "mfc/win_app.h"
#include "mfc/wnd.h"
#include "win32/kernel.h"
#include "win32/registry.h"
#include "win32/user.h"

namespace {

constexpr UINT kDefaultScrollLines = 3;

struct ScrollLinesCache {
    UINT lines = kDefaultScrollLines;
    bool valid = false;
};
ScrollLinesCache g_scrollLines;

// The leading decimal digits of a text as an unsigned number, as the runtime reads it.
UINT ParseUnsigned(LPCWSTR text) {
    while (*text == u' ' || *text == u'\t') ++text;
    unsigned long long value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text) {
        value = value * 10 + static_cast<unsigned>(*text - u'0');
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<UINT>(value);
}

void ReadScrollLinesFromRegistry() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Control Panel\\Desktop", 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    WCHAR text[65] = {};  // 127 bytes fill 63.5 units; the rest stays a terminator
    DWORD type = 0;
    DWORD size = 127;  // at most 127 bytes of text; the buffer keeps its terminator
    if (RegQueryValueExW(key, u"WheelScrollLines", nullptr, &type, reinterpret_cast<LPBYTE>(text), &size) ==
        ERROR_SUCCESS)
        g_scrollLines.lines = ParseUnsigned(text);
    RegCloseKey(key);
}

}  // namespace

UINT QvGetMouseScrollLines(BOOL refresh) {
    if (!refresh && g_scrollLines.valid) return g_scrollLines.lines;
    g_scrollLines.valid = true;
    g_scrollLines.lines = kDefaultScrollLines;

    OSVERSIONINFOW version = {};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version)) return kDefaultScrollLines;
    if (version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS && version.dwPlatformId != VER_PLATFORM_WIN32_NT)
        return kDefaultScrollLines;

    if (version.dwMajorVersion < 4) {
        ReadScrollLinesFromRegistry();
    } else if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
        UINT lines = kDefaultScrollLines;
        if (SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0)) g_scrollLines.lines = lines;
    }
    return g_scrollLines.lines;
}

BOOL QvAdjustRectToFitScreen(RECT* rect) {
    if (!rect) return FALSE;
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    HWND mainWindow = AfxGetSafeHwnd(AfxGetMainWnd());
    if (mainWindow) {
        HMONITOR monitor = MonitorFromWindow(mainWindow, MONITOR_DEFAULTTONEAREST);
        MONITORINFO info = {};
        info.cbSize = sizeof info;
        if (monitor && GetMonitorInfoW(monitor, &info)) work = info.rcWork;
    }

    const LONG width = rect->right - rect->left;
    const LONG height = rect->bottom - rect->top;
    BOOL moved = FALSE;
    if (rect->left >= work.right) {
        rect->right = work.right;
        rect->left = work.right - width;
        moved = TRUE;
    }
    if (rect->right <= 0) {
        rect->left = 0;
        rect->right = width;
        moved = TRUE;
    }
    if (rect->top >= work.bottom) {
        rect->bottom = work.bottom;
        rect->top = work.bottom - height;
        moved = TRUE;
    }
    if (rect->bottom <= 0) {
        rect->top = 0;
        rect->bottom = height;
        moved = TRUE;
    }
    return moved;
}
