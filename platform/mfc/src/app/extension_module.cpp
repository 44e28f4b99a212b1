/*
 * Keeps a process-wide chain of libraries and answers which module holds a given resource. A
 * CDynLinkLibrary enters the chain when constructed and leaves it when destroyed or when its
 * module is terminated; one mutex guards the head and the links between libraries. A search tries
 * the handle set by AfxSetResourceHandle, or else the program's instance, before it walks the
 * chain. AfxInitExtensionModule has to fill the state before a CDynLinkLibrary is made from it,
 * since the constructor copies the handles. Loading and freeing use a separate lock.
 */
#include "mfc/extension_module.h"

#include <atomic>
#include <mutex>

#include "mfc/win_app.h"
#include "win32/detail/platform_state.h"
#include "win32/modules.h"
#include "win32/resources.h"

IMPLEMENT_DYNAMIC(CDynLinkLibrary, CObject)

namespace {

// The chain of libraries, newest first, as the framework keeps it.
struct LibraryChain {
    std::mutex mutex;
    CDynLinkLibrary* head = nullptr;
};
// Built on first use, so a library constructed during the static initialization of another source
// file finds the chain ready.
LibraryChain& Chain() {
    static LibraryChain chain;
    return chain;
}

std::atomic<HINSTANCE> g_resourceHandle{nullptr};

// Null means no override, so lookups fall back to the instance handle. The chain is left as it is.
void ResetResourceHandle() { g_resourceHandle.store(nullptr); }
win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Framework, &ResetResourceHandle);

void Link(CDynLinkLibrary* lib) {
    std::lock_guard lock(Chain().mutex);
    lib->m_pNextDLL = Chain().head;
    Chain().head = lib;
}

void Unlink(CDynLinkLibrary* lib) {
    std::lock_guard lock(Chain().mutex);
    // p addresses the link that leads to the current library, so the head and a middle entry are
    // cut out the same way. A library that AfxTermExtensionModule already took out is not found,
    // and nothing changes.
    for (CDynLinkLibrary** p = &Chain().head; *p; p = &(*p)->m_pNextDLL) {
        if (*p == lib) {
            *p = lib->m_pNextDLL;
            return;
        }
    }
}

}  // namespace

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE module) {
    if (state.bInitialized) return TRUE;
    state.hModule = module;
    state.hResource = module;
    state.pFirstSharedClass = nullptr;
    state.pFirstSharedFactory = nullptr;
    state.bInitialized = TRUE;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL all) {
    if (!state.bInitialized) return;
    // The libraries made for this module leave the chain (their objects are the caller's).
    std::lock_guard lock(Chain().mutex);
    for (CDynLinkLibrary** p = &Chain().head; *p;) {
        CDynLinkLibrary* lib = *p;
        // The framework's own library stays in the chain.
        if (lib->m_hModule == state.hModule || (all && !lib->m_bSystem)) {
            *p = lib->m_pNextDLL;
            lib->m_pNextDLL = nullptr;
        } else {
            p = &lib->m_pNextDLL;
        }
    }
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL systemLibrary)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_bSystem(systemLibrary), m_pNextDLL(nullptr) {
    Link(this);
}

CDynLinkLibrary::CDynLinkLibrary(HINSTANCE module, HINSTANCE resource)
    : m_hModule(module), m_hResource(resource), m_bSystem(FALSE), m_pNextDLL(nullptr) {
    Link(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { Unlink(this); }

HINSTANCE AfxGetInstanceHandle() {
    CWinApp* app = AfxGetApp();
    return app && app->m_hInstance ? app->m_hInstance : GetModuleHandleW(nullptr);
}

HINSTANCE AfxGetResourceHandle() {
    HINSTANCE h = g_resourceHandle.load();
    return h ? h : AfxGetInstanceHandle();
}

void AfxSetResourceHandle(HINSTANCE resource) { g_resourceHandle.store(resource); }

HINSTANCE AfxFindResourceHandle(LPCWSTR name, LPCWSTR type) {
    HINSTANCE first = AfxGetResourceHandle();
    if (FindResourceW(first, name, type)) return first;
    std::lock_guard lock(Chain().mutex);
    for (CDynLinkLibrary* lib = Chain().head; lib; lib = lib->m_pNextDLL) {
        if (!lib->m_bSystem && lib->m_hResource && FindResourceW(lib->m_hResource, name, type))
            return lib->m_hResource;
    }
    // The framework's own resources come last.
    for (CDynLinkLibrary* lib = Chain().head; lib; lib = lib->m_pNextDLL) {
        if (lib->m_bSystem && lib->m_hResource && FindResourceW(lib->m_hResource, name, type)) return lib->m_hResource;
    }
    // Nothing matched: the caller still gets a usable handle, and its own lookup there reports the
    // failure.
    return first;
}

HINSTANCE AfxFindStringResourceHandle(UINT id) {
    // String resources come in blocks of 16 numbered from 1: id 100 gives 100 >> 4 = 6, so block
    // 7, which holds ids 96 to 111. Finding the block does not prove that the string itself is
    // present.
    return AfxFindResourceHandle(MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
}

namespace {
// Held across a load or free; recursive, since a library's entry point may load another.
std::recursive_mutex& LoaderLock() {
    static std::recursive_mutex lock;
    return lock;
}
}  // namespace

HINSTANCE AfxLoadLibrary(LPCWSTR fileName) {
    std::lock_guard lock(LoaderLock());
    return ::LoadLibraryW(fileName);
}

HINSTANCE AfxLoadLibraryEx(LPCWSTR fileName, HANDLE file, DWORD flags) {
    std::lock_guard lock(LoaderLock());
    return ::LoadLibraryExW(fileName, file, flags);
}

BOOL AfxFreeLibrary(HINSTANCE module) {
    std::lock_guard lock(LoaderLock());
    return ::FreeLibrary(module);
}
