#include "foundation/library.h"

#include "foundation/trace_dump.h"
#include "mfc/extension_module.h"
#include "win32/commctrl.h"
#include "win32/modules.h"
#include "win32/icons.h"
#include "win32/resources.h"

namespace {

HINSTANCE g_instance = nullptr;
AFX_EXTENSION_MODULE g_extensionModule = {};
int g_browserActivations = 0;

}  // namespace

BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_instance = module;
        AfxInitExtensionModule(g_extensionModule, module);
        InitCommonControls();
        // The framework owns the record from now on; through it, resources loaded by id are
        // also found in this library.
        new CDynLinkLibrary(g_extensionModule, FALSE);
    } else if (reason == DLL_PROCESS_DETACH) {
        QvReleaseTraceDump();
    }
    return TRUE;
}

int QvLibInitialize() { return 0; }

HINSTANCE QvGetInstanceHandle() { return g_instance; }

HICON QvLoadSmallIcon(UINT iconId) {
    return static_cast<HICON>(LoadImageW(g_instance, MAKEINTRESOURCEW(iconId), IMAGE_ICON, 16, 16, 0));
}

void QvSetBrowserBeingActivated(BOOL activating) {
    g_browserActivations += activating ? 1 : -1;
    if (g_browserActivations < 0) g_browserActivations = 0;
}

int QvIsBrowserBeingActivated() { return g_browserActivations; }

HRESULT QvGetComCtlVersion(DWORD& major, DWORD& minor) {
    HMODULE comctl = LoadLibraryW(u"comctl32.dll");
    if (!comctl) return E_FAIL;
    HRESULT result = S_OK;
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(GetProcAddress(comctl, "DllGetVersion"));
    if (!getVersion) {
        major = 4;
        minor = 0;
    } else {
        DLLVERSIONINFO info = {};
        info.cbSize = 20;
        if (FAILED(getVersion(&info))) {
            result = E_FAIL;
        } else {
            major = info.dwMajorVersion;
            minor = info.dwMinorVersion;
        }
    }
    FreeLibrary(comctl);
    return result;
}

CString QvGetRightSideOfString(UINT stringId, const CString& separator) {
    CString text;
    text.LoadString(stringId);
    if (!text.IsEmpty()) {
        int at = text.Find(separator);
        if (at >= 0) return text.Mid(at + separator.GetLength());
    }
    return text;
}
