// "UxTheme.dll" over the built-in style, its theme file as a resource-only module, and
// "dwmapi.dll". The style is off unless a test switches it on.
#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "../gdi/internal.h"
#include "builtin_style.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/bitmaps.h"
#include "win32/coordinates.h"
#include "win32/detail/module_registry.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/visual_styles.h"
#include "win32/device_context.h"
#include "win32/dwmapi.h"
#include "win32/gdi.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/uxtheme.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

constexpr WPARAM kPrintClient = 0x00000004;  // PRF_CLIENT

struct StyleState {
    std::mutex mutex;
    bool active = false;
    std::u16string file{kDefaultThemeFile};
    std::u16string colour{kDefaultThemeColour};
    std::u16string size{kDefaultThemeSize};
    std::map<std::uintptr_t, std::u16string> themes;  // open handles and their classes
    std::uintptr_t next = 0x7E0000;                   // never reused, so stale handles fail
};
StyleState& State() {
    static StyleState* s = new StyleState;
    return *s;
}
std::atomic<bool> g_composition{false};

void ResetStyle() {
    StyleState& s = State();
    std::lock_guard lock(s.mutex);
    s.active = false;
    s.file = kDefaultThemeFile;
    s.colour = kDefaultThemeColour;
    s.size = kDefaultThemeSize;
    s.themes.clear();
    g_composition = false;
}
ResetRegistration g_reset(reset_order::Graphics, &ResetStyle);

bool IsOpen(HTHEME theme) {
    StyleState& s = State();
    std::lock_guard lock(s.mutex);
    return theme && s.themes.count(reinterpret_cast<std::uintptr_t>(theme)) != 0;
}

// Copies a name into a caller's buffer; false (and nothing written) when it does not fit.
bool CopyName(std::u16string_view name, LPWSTR buffer, int size) {
    if (!buffer) return true;  // not asked for
    if (size <= 0 || name.size() + 1 > static_cast<std::size_t>(size)) return false;
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    return true;
}

template <typename T, typename Query>
HRESULT Property(HTHEME theme, int part, int state, int property, T* out, Query query) {
    if (!IsOpen(theme)) return E_HANDLE;
    if (!out) return E_POINTER;
    auto value = query(part, state, property);
    if (!value) return E_PROP_ID_UNSUPPORTED;
    *out = static_cast<T>(*value);
    return S_OK;
}

}  // namespace

void SetVisualStyleActive(bool active) {
    std::lock_guard lock(State().mutex);
    State().active = active;
}

void SetThemeNames(std::u16string_view file, std::u16string_view colour, std::u16string_view size) {
    std::u16string previous;
    {
        std::lock_guard lock(State().mutex);
        previous = State().file;
        State().file = file;
        State().colour = colour;
        State().size = size;
    }
    RenameModule(previous, file);
}

void SetCompositionEnabled(bool enabled) { g_composition = enabled; }

}  // namespace win32::detail

using namespace win32::detail;

BOOL IsThemeActive() {
    std::lock_guard lock(State().mutex);
    return State().active ? TRUE : FALSE;
}

BOOL IsAppThemed() { return IsThemeActive(); }

HTHEME OpenThemeData(HWND, LPCWSTR classList) {
    StyleState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.active || !classList) {
        SetLastError(static_cast<DWORD>(E_PROP_ID_UNSUPPORTED));
        return nullptr;
    }
    std::u16string_view list(classList);
    while (true) {
        const std::size_t end = std::min(list.find(u';'), list.size());
        std::u16string_view name = list.substr(0, end);
        while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
        while (!name.empty() && name.back() == u' ') name.remove_suffix(1);
        if (style::KnowsClass(name)) {
            const std::uintptr_t handle = s.next;
            s.next += 4;
            s.themes[handle] = std::u16string(name);
            return reinterpret_cast<HTHEME>(handle);
        }
        if (end == list.size()) break;
        list.remove_prefix(end + 1);
    }
    SetLastError(static_cast<DWORD>(E_PROP_ID_UNSUPPORTED));
    return nullptr;
}

HRESULT CloseThemeData(HTHEME theme) {
    StyleState& s = State();
    std::lock_guard lock(s.mutex);
    return s.themes.erase(reinterpret_cast<std::uintptr_t>(theme)) ? S_OK : E_HANDLE;
}

BOOL IsThemePartDefined(HTHEME theme, int part, int state) {
    return IsOpen(theme) && style::PartDefined(part, state) ? TRUE : FALSE;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC hdc, int part, int state, const RECT* rect, const RECT* clip) {
    if (!IsOpen(theme)) return E_HANDLE;
    if (!hdc || !rect || !GetDc(hdc)) return E_INVALIDARG;
    if (!style::PartDefined(part, state)) return E_PROP_ID_UNSUPPORTED;
    const long long w = static_cast<long long>(rect->right) - rect->left;
    const long long h = static_cast<long long>(rect->bottom) - rect->top;
    Record(hdc, "DrawThemeBackground", {part, state, rect->left, rect->top, rect->right, rect->bottom});
    if (w <= 0 || h <= 0) return S_OK;
    if (w > 0x8000 || h > 0x8000) return E_INVALIDARG;
    // The part as a 32-bit image with its transparent pixels in the colour key.
    constexpr COLORREF kKey = RGB(255, 0, 255);
    DWORD* px = nullptr;
    HBITMAP image = CreateTopDownSection(nullptr, static_cast<int>(w), static_cast<int>(h), &px);
    if (!image) return E_OUTOFMEMORY;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
                PixelFromColor(style::PartPixel(part, state, x, y, static_cast<int>(w), static_cast<int>(h)).value_or(kKey));
    HDC source = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(source, image);
    const int saved = SaveDC(hdc);
    if (clip) IntersectClipRect(hdc, clip->left, clip->top, clip->right, clip->bottom);
    const BOOL ok = TransparentBlt(hdc, rect->left, rect->top, static_cast<int>(w), static_cast<int>(h), source, 0, 0,
                                   static_cast<int>(w), static_cast<int>(h), kKey);
    RestoreDC(hdc, saved);
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(image);
    return ok ? S_OK : E_FAIL;
}

HRESULT DrawThemeParentBackground(HWND window, HDC hdc, const RECT* rect) {
    HWND parent = window ? GetParent(window) : nullptr;
    if (!parent || !hdc || !GetDc(hdc)) return E_INVALIDARG;
    // The parent paints in its own client coordinates: move the origin by the child's place.
    POINT offset{0, 0};
    MapWindowPoints(window, parent, &offset, 1);
    const int saved = SaveDC(hdc);
    if (rect) IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    POINT previous{};
    OffsetWindowOrgEx(hdc, offset.x, offset.y, &previous);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), static_cast<LPARAM>(kPrintClient));
    RestoreDC(hdc, saved);
    return S_OK;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME theme, int part, int state) {
    if (!IsOpen(theme)) return FALSE;
    return style::Bool(part, state, TMT_TRANSPARENT).value_or(FALSE);
}

HRESULT GetThemePartSize(HTHEME theme, HDC, int part, int state, const RECT* rect, THEMESIZE size, SIZE* out) {
    if (!IsOpen(theme)) return E_HANDLE;
    if (!out) return E_POINTER;
    if (!style::PartDefined(part, state)) return E_PROP_ID_UNSUPPORTED;
    switch (size) {
    case TS_MIN: *out = SIZE{8, 8}; return S_OK;
    case TS_TRUE: *out = SIZE{style::kPartSide, style::kPartSide}; return S_OK;
    case TS_DRAW:
        // The size it would be drawn at: the given rectangle's, else the true size.
        *out = rect ? SIZE{rect->right - rect->left, rect->bottom - rect->top}
                    : SIZE{style::kPartSide, style::kPartSide};
        return S_OK;
    default: return E_INVALIDARG;
    }
}

HRESULT GetThemeBackgroundContentRect(HTHEME theme, HDC, int part, int state, const RECT* bounds, RECT* content) {
    if (!IsOpen(theme)) return E_HANDLE;
    if (!bounds || !content) return E_POINTER;
    auto m = style::Margins(part, state, TMT_CONTENTMARGINS);
    if (!m) return E_PROP_ID_UNSUPPORTED;
    *content = RECT{bounds->left + m->cxLeftWidth, bounds->top + m->cyTopHeight, bounds->right - m->cxRightWidth,
                    bounds->bottom - m->cyBottomHeight};
    return S_OK;
}

HRESULT GetThemeColor(HTHEME theme, int part, int state, int property, COLORREF* out) {
    return Property(theme, part, state, property, out, &style::Color);
}
HRESULT GetThemeInt(HTHEME theme, int part, int state, int property, int* out) {
    return Property(theme, part, state, property, out, &style::Int);
}
HRESULT GetThemeBool(HTHEME theme, int part, int state, int property, BOOL* out) {
    return Property(theme, part, state, property, out, &style::Bool);
}
HRESULT GetThemeEnumValue(HTHEME theme, int part, int state, int property, int* out) {
    return Property(theme, part, state, property, out, &style::Enum);
}
HRESULT GetThemePosition(HTHEME theme, int part, int state, int property, POINT* out) {
    return Property(theme, part, state, property, out, &style::Position);
}
HRESULT GetThemeMargins(HTHEME theme, HDC, int part, int state, int property, const RECT*, MARGINS* out) {
    return Property(theme, part, state, property, out, &style::Margins);
}

HRESULT GetThemeFilename(HTHEME theme, int part, int state, int property, LPWSTR buffer, int size) {
    if (!IsOpen(theme)) return E_HANDLE;
    if (!buffer || size <= 0) return E_POINTER;
    auto name = style::FileName(part, state, property);
    if (!name) return E_PROP_ID_UNSUPPORTED;
    if (!CopyName(*name, buffer, size)) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    return S_OK;
}

int GetThemeSysSize(HTHEME theme, int index) {
    if (!theme) return GetSystemMetrics(index);
    if (!IsOpen(theme)) return 0;
    return style::SysSize(index).value_or(0);
}

HRESULT GetCurrentThemeName(LPWSTR fileName, int fileSize, LPWSTR colourName, int colourSize, LPWSTR sizeName,
                            int sizeSize) {
    StyleState& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.active) return E_FAIL;
    if (!CopyName(s.file, fileName, fileSize) || !CopyName(s.colour, colourName, colourSize) ||
        !CopyName(s.size, sizeName, sizeSize))
        return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    return S_OK;
}

HRESULT DwmIsCompositionEnabled(BOOL* enabled) {
    if (!enabled) return E_INVALIDARG;
    *enabled = g_composition ? TRUE : FALSE;
    return S_OK;
}

namespace {

SystemModuleRegistration g_uxtheme({
    u"C:\\Windows\\System32\\UxTheme.dll",
    nullptr,
    0,
    {
        Export("CloseThemeData", &CloseThemeData),
        Export("DrawThemeBackground", &DrawThemeBackground),
        Export("DrawThemeParentBackground", &DrawThemeParentBackground),
        Export("GetCurrentThemeName", &GetCurrentThemeName),
        Export("GetThemeBackgroundContentRect", &GetThemeBackgroundContentRect),
        Export("GetThemeBool", &GetThemeBool),
        Export("GetThemeColor", &GetThemeColor),
        Export("GetThemeEnumValue", &GetThemeEnumValue),
        Export("GetThemeFilename", &GetThemeFilename),
        Export("GetThemeInt", &GetThemeInt),
        Export("GetThemeMargins", &GetThemeMargins),
        Export("GetThemePartSize", &GetThemePartSize),
        Export("GetThemePosition", &GetThemePosition),
        Export("GetThemeSysSize", &GetThemeSysSize),
        Export("IsAppThemed", &IsAppThemed),
        Export("IsThemeActive", &IsThemeActive),
        Export("IsThemeBackgroundPartiallyTransparent", &IsThemeBackgroundPartiallyTransparent),
        Export("IsThemePartDefined", &IsThemePartDefined),
        Export("OpenThemeData", &OpenThemeData),
    },
    nullptr,
});

// The style's file: resources only, no code.
SystemModuleRegistration g_themeFile({
    std::u16string(kDefaultThemeFile),
    style::ThemeFileResources().data(),
    style::ThemeFileResources().size(),
    {},
    nullptr,
});

SystemModuleRegistration g_dwmapi({
    u"C:\\Windows\\System32\\dwmapi.dll",
    nullptr,
    0,
    {Export("DwmIsCompositionEnabled", &DwmIsCompositionEnabled)},
    nullptr,
});

}  // namespace
