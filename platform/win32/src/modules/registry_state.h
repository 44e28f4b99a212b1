// The module registry's state, shared by the registry and the loader functions.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/detail/handle_table.h"
#include "win32/detail/module_registry.h"
#include "win32/detail/resource_image.h"

namespace win32::detail {

enum class ModuleKind { Host, Loaded, System };

struct Module {
    ModuleKind kind = ModuleKind::System;
    ModuleDescription original;  // as registered; a reset restores the module from it
    std::u16string fileName;
    std::span<const BYTE> resources;
    std::vector<ModuleExport> exports;
    DllEntryPoint entry = nullptr;
    bool removed = false;

    HMODULE handle = nullptr;  // while mapped as a library (always for the host and loaded ones)
    int references = 0;        // LoadLibrary references; a system module unloads at 0
    bool attached = false;     // the entry point was called with DLL_PROCESS_ATTACH
    bool threadCallsDisabled = false;
    HMODULE dataHandle = nullptr;  // while mapped as a data file only
    int dataReferences = 0;
    std::shared_ptr<const ResourceImage> image;  // built on first use

    void SetFileName(std::u16string_view name);
    void RestoreFromOriginal();
};

// What a module handle stands for: the module, mapped as a library or as data only.
struct ModuleMapping {
    std::shared_ptr<Module> module;
    bool asData = false;
};

struct Registry {
    std::recursive_mutex mutex;  // held across entry-point calls, like the loader's lock
    HandleTable<ModuleMapping> handles{HandleKind::Module};
    std::shared_ptr<Module> host;
    std::vector<std::shared_ptr<Module>> loaded;
    std::vector<std::shared_ptr<Module>> system;
};

Registry& TheRegistry();

// The module a name stands for, by the loader's rules: without a path, the file-name part
// matches (".dll" is assumed when the name has no extension; a trailing dot means none);
// with a path, the full path matches. Case is ignored. Removed modules are not found.
std::shared_ptr<Module> FindModuleByName(Registry& r, std::u16string_view name);

// The mapping of a handle (null: the executable as a library); empty when not live.
std::optional<ModuleMapping> ResolveModule(Registry& r, HMODULE handle);

HMODULE AddMapping(Registry& r, const std::shared_ptr<Module>& m, bool asData);
void RemoveMapping(Registry& r, HMODULE handle);

// Unmaps a system module: detach call, shared icons released, handle retired.
void UnloadSystemModule(Registry& r, Module& m);

}  // namespace win32::detail
