// The loader's functions over the module registry.
#include <algorithm>
#include <cstring>

#include "registry_state.h"
#include "win32/detail/icon_object.h"
#include "win32/error_codes.h"
#include "win32/modules.h"

namespace win32::detail {
namespace {

constexpr DWORD kDataFileFlags =
    LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE | LOAD_LIBRARY_AS_IMAGE_RESOURCE;

std::u16string_view View(LPCWSTR s) { return std::u16string_view(s); }

// A data-file mapping of a module that is not loaded: resources only, no entry call.
HMODULE MapAsData(Registry& r, const std::shared_ptr<Module>& m) {
    if (!m->dataHandle) m->dataHandle = AddMapping(r, m, true);
    ++m->dataReferences;
    return m->dataHandle;
}

HMODULE LoadSystemModule(Registry& r, const std::shared_ptr<Module>& m, DWORD flags) {
    m->handle = AddMapping(r, m, false);
    m->references = 1;
    if (!m->entry || (flags & DONT_RESOLVE_DLL_REFERENCES)) return m->handle;
    m->attached = true;
    if (m->entry(m->handle, DLL_PROCESS_ATTACH, nullptr)) return m->handle;
    // A failed attach is followed by the detach call, and the library is unmapped.
    UnloadSystemModule(r, *m);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
}

// The module of a handle that names a library mapping (null: the executable).
std::shared_ptr<Module> LibraryModule(Registry& r, HMODULE handle) {
    auto mapping = ResolveModule(r, handle);
    if (!mapping || mapping->asData) return nullptr;
    return mapping->module;
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HMODULE LoadLibraryExW(LPCWSTR fileName, HANDLE, DWORD flags) {
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = FindModuleByName(r, View(fileName));
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (m->handle) {
        ++m->references;
        return m->handle;
    }
    if (flags & kDataFileFlags) return MapAsData(r, m);
    return LoadSystemModule(r, m, flags);
}

HMODULE LoadLibraryW(LPCWSTR fileName) { return LoadLibraryExW(fileName, nullptr, 0); }

BOOL FreeLibrary(HMODULE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto mapping = handle ? r.handles.Get(HandleValue(handle)) : nullptr;
    if (!mapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    Module& m = *mapping->module;
    if (mapping->asData) {
        if (--m.dataReferences == 0) {
            ReleaseSharedIcons(m.dataHandle);
            RemoveMapping(r, m.dataHandle);
            m.dataHandle = nullptr;
        }
        return TRUE;
    }
    if (m.kind != ModuleKind::System) {
        // The loader's own reference keeps the executable and linked libraries mapped.
        if (m.references > 1) --m.references;
        return TRUE;
    }
    if (--m.references == 0) UnloadSystemModule(r, m);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR procName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = LibraryModule(r, handle);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // Exports are looked up by name only; an ordinal finds nothing.
    if (!procName || IS_INTRESOURCE(procName)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    for (const ModuleExport& e : m->exports)
        if (e.name && std::strcmp(e.name, procName) == 0) return e.proc;
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
}

HMODULE GetModuleHandleW(LPCWSTR moduleName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    if (!moduleName) return r.host->handle;
    auto m = FindModuleByName(r, View(moduleName));
    if (!m || !m->handle) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return m->handle;
}

DWORD GetModuleFileNameW(HMODULE handle, LPWSTR fileName, DWORD size) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = LibraryModule(r, handle);
    if (!m) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string& name = m->fileName;
    if (name.size() < size) {
        std::copy(name.begin(), name.end(), fileName);
        fileName[name.size()] = 0;
        return static_cast<DWORD>(name.size());
    }
    // Truncated to the buffer, terminator included.
    std::copy_n(name.begin(), size - 1, fileName);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

BOOL DisableThreadLibraryCalls(HMODULE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = handle ? LibraryModule(r, handle) : nullptr;
    if (!m) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    m->threadCallsDisabled = true;
    return TRUE;
}
