// The theme utility: run-time access to the visual-styles and image-blending libraries.
#include "foundation/theme_util.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/extension_module.h"
#include "win32/bitmap_resources.h"
#include "win32/error_codes.h"
#include "win32/modules.h"
#include "win32/system_metrics.h"
#include "win32/uxtheme.h"
#include "win32/version_info.h"

namespace {

// A function of a loaded library, looked up afresh at every call.
template <typename Function>
Function Find(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Function>(::GetProcAddress(module, name)) : nullptr;
}

using IsThemeActiveFn = BOOL (*)();
using OpenThemeDataFn = HTHEME (*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT (*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT (*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using GetThemeSysSizeFn = int (*)(HTHEME, int);
using GetThemeColorFn = HRESULT (*)(HTHEME, int, int, int, COLORREF*);
using GetThemeBoolFn = HRESULT (*)(HTHEME, int, int, int, BOOL*);
using GetThemePositionFn = HRESULT (*)(HTHEME, int, int, int, POINT*);
using GetThemeIntFn = HRESULT (*)(HTHEME, int, int, int, int*);
using GetThemeMarginsFn = HRESULT (*)(HTHEME, HDC, int, int, int, const RECT*, MARGINS*);
static_assert(sizeof(_MY_MARGINS) == sizeof(MARGINS));
using GetThemeFilenameFn = HRESULT (*)(HTHEME, int, int, int, LPWSTR, int);
using PartiallyTransparentFn = BOOL (*)(HTHEME, int, int);
using GetCurrentThemeNameFn = HRESULT (*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
using TransparentBltFn = BOOL (*)(HDC, int, int, int, int, HDC, int, int, int, int, UINT);
using GradientFillFn = BOOL (*)(HDC, TRIVERTEX*, ULONG, PVOID, ULONG, ULONG);
using DwmIsCompositionEnabledFn = HRESULT (*)(BOOL*);

constexpr int kNameLength = 260;
constexpr char16_t kLunaFile[] = u"\\Luna\\Luna.msstyles";
constexpr std::size_t kLunaLength = sizeof(kLunaFile) / sizeof(kLunaFile[0]) - 1;

void Clear(WCHAR* buffer, int size) {
    if (buffer && size > 0) std::fill_n(buffer, size, WCHAR{0});
}

// Runs a query whose output is zeroed first and again when the query fails.
template <typename T, typename Call>
BOOL Query(T* out, Call call) {
    if (out) std::memset(static_cast<void*>(out), 0, sizeof(T));
    if (SUCCEEDED(call())) return TRUE;
    if (out) std::memset(static_cast<void*>(out), 0, sizeof(T));
    return FALSE;
}

bool Version(OSVERSIONINFOW& info) {
    info = OSVERSIONINFOW{};
    info.dwOSVersionInfoSize = sizeof(info);
    return ::GetVersionExW(&info) != FALSE;
}

}  // namespace

AF_CThemeUtil::AF_CThemeUtil()
    : m_hUxTheme(nullptr), m_hThemeFile(nullptr), m_hMsImg32(nullptr), m_hTheme(nullptr), m_bLunaTheme(FALSE) {
    if (IsWinXP()) m_hUxTheme = ::AfxLoadLibrary(u"UxTheme.dll");
    m_hMsImg32 = ::AfxLoadLibrary(u"msimg32.dll");
}

AF_CThemeUtil::~AF_CThemeUtil() {
    CloseThemeData();
    if (m_hUxTheme) ::AfxFreeLibrary(m_hUxTheme);
    if (m_hMsImg32) ::AfxFreeLibrary(m_hMsImg32);
}

BOOL AF_CThemeUtil::OpenThemeData(HWND wnd, const WCHAR* classList) {
    if (!m_hUxTheme || !wnd || m_hTheme) return FALSE;
    auto active = Find<IsThemeActiveFn>(m_hUxTheme, "IsThemeActive");
    if (!active || !active()) return FALSE;
    auto open = Find<OpenThemeDataFn>(m_hUxTheme, "OpenThemeData");
    if (open) m_hTheme = open(wnd, classList);
    if (!m_hTheme) return FALSE;
    WCHAR file[kNameLength], colour[kNameLength], size[kNameLength];
    if (!GetCurrentThemeName(file, kNameLength, colour, kNameLength, size, kNameLength)) {
        CloseThemeData();
        return FALSE;
    }
    file[kNameLength - 1] = 0;
    const std::u16string_view name(file);
    // A name shorter than the Luna file's own cannot end in it; nothing before it is read.
    m_bLunaTheme = name.size() >= kLunaLength && name.substr(name.size() - kLunaLength) == kLunaFile;
    // As a resource-only data file, so that none of the theme file's code can run.
    m_hThemeFile = ::AfxLoadLibraryEx(file, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!m_hThemeFile) {
        CloseThemeData();
        return FALSE;
    }
    return TRUE;
}

void AF_CThemeUtil::CloseThemeData() {
    if (m_hTheme) {
        if (auto close = Find<CloseThemeDataFn>(m_hUxTheme, "CloseThemeData")) close(m_hTheme);
    }
    m_hTheme = nullptr;
    if (m_hThemeFile) ::AfxFreeLibrary(m_hThemeFile);
    m_hThemeFile = nullptr;
}

BOOL AF_CThemeUtil::IsThemeActive() {
    auto active = Find<IsThemeActiveFn>(m_hUxTheme, "IsThemeActive");
    return active ? active() : FALSE;
}

BOOL AF_CThemeUtil::DrawThemePart(HDC dc, int part, int state, const RECT* rect) {
    auto draw = m_hTheme ? Find<DrawThemeBackgroundFn>(m_hUxTheme, "DrawThemeBackground") : nullptr;
    return draw && SUCCEEDED(draw(m_hTheme, dc, part, state, rect, nullptr)) ? TRUE : FALSE;
}

int AF_CThemeUtil::GetThemeSysSize(int index) {
    auto size = m_hTheme ? Find<GetThemeSysSizeFn>(m_hUxTheme, "GetThemeSysSize") : nullptr;
    return size ? size(m_hTheme, index) : ::GetSystemMetrics(index);
}

BOOL AF_CThemeUtil::GetThemeColor(int part, int state, int prop, COLORREF* out) {
    auto get = m_hTheme ? Find<GetThemeColorFn>(m_hUxTheme, "GetThemeColor") : nullptr;
    return Query(out, [&] { return get ? get(m_hTheme, part, state, prop, out) : E_FAIL; });
}

BOOL AF_CThemeUtil::GetThemeBool(int part, int state, int prop, int* out) {
    auto get = m_hTheme ? Find<GetThemeBoolFn>(m_hUxTheme, "GetThemeBool") : nullptr;
    return Query(out, [&] { return get ? get(m_hTheme, part, state, prop, out) : E_FAIL; });
}

BOOL AF_CThemeUtil::GetThemePosition(int part, int state, int prop, POINT* out) {
    auto get = m_hTheme ? Find<GetThemePositionFn>(m_hUxTheme, "GetThemePosition") : nullptr;
    return Query(out, [&] { return get ? get(m_hTheme, part, state, prop, out) : E_FAIL; });
}

BOOL AF_CThemeUtil::GetThemeEnumValue(int part, int state, int prop, int* out) {
    auto get = m_hTheme ? Find<GetThemeIntFn>(m_hUxTheme, "GetThemeEnumValue") : nullptr;
    return Query(out, [&] { return get ? get(m_hTheme, part, state, prop, out) : E_FAIL; });
}

BOOL AF_CThemeUtil::GetThemeInt(int part, int state, int prop, int* out) {
    auto get = m_hTheme ? Find<GetThemeIntFn>(m_hUxTheme, "GetThemeInt") : nullptr;
    return Query(out, [&] { return get ? get(m_hTheme, part, state, prop, out) : E_FAIL; });
}

BOOL AF_CThemeUtil::GetThemeMargins(int part, int state, int prop, _MY_MARGINS* out) {
    auto get = m_hTheme ? Find<GetThemeMarginsFn>(m_hUxTheme, "GetThemeMargins") : nullptr;
    return Query(out, [&] {
        return get ? get(m_hTheme, nullptr, part, state, prop, nullptr, reinterpret_cast<MARGINS*>(out)) : E_FAIL;
    });
}

BOOL AF_CThemeUtil::GetThemeFilename(int part, int state, int prop, WCHAR* buffer, int size) {
    Clear(buffer, size);
    auto get = m_hTheme ? Find<GetThemeFilenameFn>(m_hUxTheme, "GetThemeFilename") : nullptr;
    if (get && SUCCEEDED(get(m_hTheme, part, state, prop, buffer, size))) return TRUE;
    Clear(buffer, size);
    return FALSE;
}

int AF_CThemeUtil::IsThemeBackgroundPartiallyTransparent(int part, int state) {
    auto get = m_hTheme ? Find<PartiallyTransparentFn>(m_hUxTheme, "IsThemeBackgroundPartiallyTransparent") : nullptr;
    if (!get) return -1;
    return get(m_hTheme, part, state) > 0 ? 1 : 0;
}

BOOL AF_CThemeUtil::GetCurrentThemeName(WCHAR* file, int fileSize, WCHAR* colour, int colourSize, WCHAR* size,
                                        int sizeSize) {
    Clear(file, fileSize);
    Clear(colour, colourSize);
    Clear(size, sizeSize);
    auto get = Find<GetCurrentThemeNameFn>(m_hUxTheme, "GetCurrentThemeName");
    if (get && SUCCEEDED(get(file, fileSize, colour, colourSize, size, sizeSize))) return TRUE;
    Clear(file, fileSize);
    Clear(colour, colourSize);
    Clear(size, sizeSize);
    return FALSE;
}

HBITMAP AF_CThemeUtil::LoadBitmapW(WCHAR* name) {
    if (!m_hThemeFile || !name) return nullptr;
    try {
        CString resource(name);
        resource.Replace(u'\\', u'_');
        resource.Replace(u'.', u'_');
        return ::LoadBitmapW(m_hThemeFile, resource);
    } catch (CMemoryException* e) {
        e->Delete();
        return nullptr;
    }
}

BOOL AF_CThemeUtil::TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                                   int srcWidth, int srcHeight, UINT transparent) {
    auto blit = Find<TransparentBltFn>(m_hMsImg32, "TransparentBlt");
    return blit && blit(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, transparent) ? TRUE : FALSE;
}

BOOL AF_CThemeUtil::GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount,
                                 ULONG mode) {
    auto fill = Find<GradientFillFn>(m_hMsImg32, "GradientFill");
    return fill && fill(dc, vertices, vertexCount, mesh, meshCount, mode) ? TRUE : FALSE;
}

LONG AF_CThemeUtil::GetWinVersion() {
    OSVERSIONINFOW info;
    if (!Version(info)) return 0;
    return static_cast<LONG>((info.dwMinorVersion & 0xFFFF) << 16 | (info.dwMajorVersion & 0xFFFF));
}

bool AF_CThemeUtil::IsCompositionEnabled() {
    HMODULE dwm = ::AfxLoadLibrary(u"dwmapi.dll");
    if (!dwm) return false;
    bool enabled = false;
    if (auto query = Find<DwmIsCompositionEnabledFn>(dwm, "DwmIsCompositionEnabled")) {
        BOOL flag = FALSE;
        enabled = SUCCEEDED(query(&flag)) && flag;
    }
    ::AfxFreeLibrary(dwm);
    return enabled;
}

BOOL AF_CThemeUtil::IsWinXP() {
    OSVERSIONINFOW info;
    if (!Version(info)) return FALSE;
    return info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1) ? TRUE : FALSE;
}
