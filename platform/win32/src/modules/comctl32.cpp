// The common controls library as a system module: version 6.0 and its initialisation.
#include "win32/commctrl.h"
#include "win32/detail/module_registry.h"
#include "win32/error_codes.h"
#include "win32/modules.h"

namespace {

HRESULT DllGetVersion(DLLVERSIONINFO* info) {
    if (!info || info->cbSize < sizeof(DLLVERSIONINFO)) return E_INVALIDARG;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 0;
    info->dwBuildNumber = 2600;
    info->dwPlatformID = DLLVER_PLATFORM_NT;
    if (info->cbSize >= sizeof(DLLVERSIONINFO2)) {
        auto* info2 = reinterpret_cast<DLLVERSIONINFO2*>(info);
        info2->dwFlags = 0;
        info2->ullVersion = MAKEDLLVERULL(6, 0, 2600, 0);
    }
    return S_OK;
}

win32::detail::SystemModuleRegistration g_comctl32({
    u"C:\\Windows\\System32\\comctl32.dll",
    nullptr,
    0,
    {
        win32::detail::Export("DllGetVersion", &DllGetVersion),
        win32::detail::Export("InitCommonControls", &InitCommonControls),
        win32::detail::Export("InitCommonControlsEx", &InitCommonControlsEx),
    },
    nullptr,
});

}  // namespace

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    return TRUE;
}
