// Extension modules and the framework's resource search chain.
//
// A module that extends the framework registers itself with AfxInitExtensionModule and
// adds a CDynLinkLibrary to the chain; resources loaded by id are then searched in the
// application's resource module first and in each library of the chain after it.
#pragma once

#include "mfc/object.h"

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
    CRuntimeClass* pFirstSharedClass;
    void* pFirstSharedFactory;
};

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all = FALSE);

class CDynLinkLibrary : public CObject {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL systemLibrary = FALSE);
    CDynLinkLibrary(HINSTANCE module, HINSTANCE resource);
    ~CDynLinkLibrary() override;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
    CDynLinkLibrary* m_pNextDLL;
};

// The module whose resources are searched first (the application's, unless set).
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE resource);
HINSTANCE AfxGetInstanceHandle();
// The first module of the chain that holds the resource; the resource handle when none does.
HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type);
// The framework's library loading: LoadLibraryW, LoadLibraryExW and FreeLibrary under the
// framework's lock, so that loading and freeing never run while the resource chain is walked.
HINSTANCE AfxLoadLibrary(LPCWSTR fileName);
HINSTANCE AfxLoadLibraryEx(LPCWSTR fileName, HANDLE file, DWORD flags);
BOOL AfxFreeLibrary(HINSTANCE module);
// The first module of the chain whose string table has the id.
HINSTANCE AfxFindStringResourceHandle(UINT id);
