// The registry of in-process modules behind LoadLibraryW and GetModuleHandleW.
//
// Three kinds of module exist: the executable (the host), libraries that the system loader
// has already mapped (shared libraries linked into the process, registered at their load)
// and system modules that the platform ships, loaded on demand by name.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

using DllEntryPoint = BOOL (*)(HINSTANCE module, DWORD reason, LPVOID reserved);

struct ModuleExport {
    const char* name;
    FARPROC proc;
};

struct ModuleDescription {
    std::u16string fileName;         // full path in the original syntax, e.g. u"C:\\Program Files\\Env\\qvlib.dll"
    const BYTE* resources = nullptr;  // compiled resource image (.res format), may be null
    std::size_t resourcesSize = 0;
    std::vector<ModuleExport> exports;
    DllEntryPoint entry = nullptr;
};

// An export entry from a typed function. The cast goes through void (*)(), the one
// function type the compilers accept as a match for any other.
template <typename F>
ModuleExport Export(const char* name, F* function) {
    return ModuleExport{name, reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(function))};
}

// The typed function behind a FARPROC (for callers of GetProcAddress).
template <typename F>
F ProcAs(FARPROC proc) {
    return reinterpret_cast<F>(reinterpret_cast<void (*)()>(proc));
}

// A library that the system loader has already mapped: registered at its load, its entry
// called with DLL_PROCESS_ATTACH; it stays loaded until unregistered, which calls the entry
// with DLL_PROCESS_DETACH. LoadLibraryW and FreeLibrary only count references to it.
HMODULE RegisterLoadedModule(const ModuleDescription& d);
void UnregisterLoadedModule(HMODULE m);

// A system module, known by name and loaded on demand by LoadLibraryW (entry called with
// attach at the first load, with detach when FreeLibrary drops the last reference).
// Registering a name that is already known adds the exports to that module, so several
// areas can contribute to one library. Safe to call from static initialisers.
void RegisterSystemModule(const ModuleDescription& d);

// Registers a system module from a namespace-scope object:
//   static win32::detail::SystemModuleRegistration reg({u"C:\\Windows\\System32\\uxtheme.dll", ...});
struct SystemModuleRegistration {
    explicit SystemModuleRegistration(const ModuleDescription& d) { RegisterSystemModule(d); }
};

// The resource image of a module (null: the executable); empty for an unknown handle.
std::span<const BYTE> ModuleResources(HMODULE m);

// Calls the entry points of loaded libraries that did not disable thread calls, with
// DLL_THREAD_ATTACH or DLL_THREAD_DETACH; for the code that starts and ends threads.
void NotifyThreadLibraries(DWORD reason);

// ---- test controls (see qvtest/modules.h) ------------------------------------------
inline constexpr std::u16string_view kDefaultHostFileName = u"C:\\Program Files\\Env\\Bin\\host.exe";
void SetHostModuleFileName(std::u16string_view fileName);
void SetHostResources(const BYTE* data, std::size_t size);
// Makes a module unknown until the next reset; false when no module has the name.
bool RemoveModule(std::u16string_view name);
// Gives a module another file name until the next reset; false when no module has the name.
bool RenameModule(std::u16string_view name, std::u16string_view newFileName);
// Makes a function of a module unknown until the next reset; false when there is none.
bool RemoveFunction(std::u16string_view module, std::string_view function);

}  // namespace win32::detail
