// The library's entry point and its small process-wide services.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// The module entry; the platform calls it when the library is loaded and unloaded.
__attribute__((visibility("hidden"))) BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);

extern "C" {
// Does nothing; kept for hosts that call it at start-up.
int QvLibInitialize();
// The library's own module handle, for loading its resources.
HINSTANCE QvGetInstanceHandle();
}

// The icon resource of that id from the library's module at 16 by 16 pixels; NULL when missing.
HICON QvLoadSmallIcon(UINT iconId);

// A process-wide count of browser windows being activated, never below 0.
void QvSetBrowserBeingActivated(BOOL activating);
int QvIsBrowserBeingActivated();

// The version of the common-controls library: E_FAIL (outputs unchanged) when it cannot be
// loaded or its version call fails; 4.0 when it has no version call.
HRESULT QvGetComCtlVersion(DWORD& major, DWORD& minor);

// The text of a string id; when it holds the separator, only what follows its first occurrence.
CString QvGetRightSideOfString(UINT stringId, const CString& separator);
