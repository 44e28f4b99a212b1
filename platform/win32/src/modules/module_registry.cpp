#include "registry_state.h"

#include "win32/detail/icon_object.h"
#include "win32/detail/platform_state.h"
#include "win32/modules.h"

namespace win32::detail {
namespace {

// Passed as the reserved argument of an attach call for a library the loader mapped at
// start-up, which the original marks as a static load with a non-null value.
int g_staticLoadMarker = 0;

std::shared_ptr<Module> MakeModule(ModuleKind kind, const ModuleDescription& d) {
    auto m = std::make_shared<Module>();
    m->kind = kind;
    m->original = d;
    m->RestoreFromOriginal();
    return m;
}

std::shared_ptr<Module> FindByHandle(const std::vector<std::shared_ptr<Module>>& list, HMODULE handle) {
    for (const auto& m : list)
        if (m->handle == handle) return m;
    return nullptr;
}

void ResetModules() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& m : r.system) {
        if (m->dataHandle) RemoveMapping(r, m->dataHandle);
        m->dataHandle = nullptr;
        m->dataReferences = 0;
        if (m->handle) UnloadSystemModule(r, *m);
        m->RestoreFromOriginal();
        m->image.reset();
    }
    for (const auto& m : r.loaded) {
        if (m->dataHandle) RemoveMapping(r, m->dataHandle);
        m->dataHandle = nullptr;
        m->dataReferences = 0;
        m->exports = m->original.exports;
        m->removed = false;
        m->references = 1;
    }
    Module& host = *r.host;
    if (host.dataHandle) RemoveMapping(r, host.dataHandle);
    host.dataHandle = nullptr;
    host.dataReferences = 0;
    host.RestoreFromOriginal();
    host.references = 1;
    host.image.reset();
}

ResetRegistration g_reset(reset_order::Modules, &ResetModules);

}  // namespace

void Module::SetFileName(std::u16string_view name) { fileName.assign(name); }

void Module::RestoreFromOriginal() {
    SetFileName(original.fileName);
    resources = original.resources ? std::span<const BYTE>(original.resources, original.resourcesSize)
                                   : std::span<const BYTE>();
    exports = original.exports;
    entry = original.entry;
    removed = false;
    image.reset();
}

Registry& TheRegistry() {
    // Never destroyed: libraries may unregister from their own static destructors.
    static Registry* registry = [] {
        auto* r = new Registry;
        ModuleDescription host;
        host.fileName = std::u16string(kDefaultHostFileName);
        r->host = MakeModule(ModuleKind::Host, host);
        r->host->handle = AddMapping(*r, r->host, false);
        r->host->references = 1;
        return r;
    }();
    return *registry;
}

HMODULE AddMapping(Registry& r, const std::shared_ptr<Module>& m, bool asData) {
    return MakeHandle<HMODULE>(r.handles.Add(std::make_shared<ModuleMapping>(ModuleMapping{m, asData})));
}

void RemoveMapping(Registry& r, HMODULE handle) { r.handles.Remove(HandleValue(handle)); }

std::optional<ModuleMapping> ResolveModule(Registry& r, HMODULE handle) {
    if (!handle) return ModuleMapping{r.host, false};
    auto mapping = r.handles.Get(HandleValue(handle));
    if (!mapping) return std::nullopt;
    return *mapping;
}

void UnloadSystemModule(Registry& r, Module& m) {
    HMODULE handle = m.handle;
    if (m.attached && m.entry) m.entry(handle, DLL_PROCESS_DETACH, nullptr);
    m.attached = false;
    m.threadCallsDisabled = false;
    ReleaseSharedIcons(handle);
    RemoveMapping(r, handle);
    m.handle = nullptr;
    m.references = 0;
}

HMODULE RegisterLoadedModule(const ModuleDescription& d) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = MakeModule(ModuleKind::Loaded, d);
    m->handle = AddMapping(r, m, false);
    m->references = 1;
    r.loaded.push_back(m);
    if (m->entry) {
        // A library that fails its attach stays registered: the process it belongs to has
        // already been started, and the caller sees the failure through its own state.
        m->entry(m->handle, DLL_PROCESS_ATTACH, &g_staticLoadMarker);
        m->attached = true;
    }
    return m->handle;
}

void UnregisterLoadedModule(HMODULE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = FindByHandle(r.loaded, handle);
    if (!m) return;
    if (m->attached && m->entry) m->entry(handle, DLL_PROCESS_DETACH, nullptr);
    m->attached = false;
    ReleaseSharedIcons(handle);
    if (m->dataHandle) RemoveMapping(r, m->dataHandle);
    RemoveMapping(r, handle);
    m->handle = nullptr;
    std::erase(r.loaded, m);
}

void RegisterSystemModule(const ModuleDescription& d) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::u16string folded = FoldName(d.fileName);
    for (const auto& m : r.system) {
        if (FoldName(m->original.fileName) != folded) continue;
        // Another part of the platform adds to a library already known.
        ModuleDescription& o = m->original;
        o.exports.insert(o.exports.end(), d.exports.begin(), d.exports.end());
        m->exports.insert(m->exports.end(), d.exports.begin(), d.exports.end());
        if (!o.resources && d.resources) {
            o.resources = d.resources;
            o.resourcesSize = d.resourcesSize;
            m->resources = std::span<const BYTE>(d.resources, d.resourcesSize);
            m->image.reset();
        }
        if (!o.entry && d.entry && !m->handle) o.entry = m->entry = d.entry;
        return;
    }
    r.system.push_back(MakeModule(ModuleKind::System, d));
}

std::span<const BYTE> ModuleResources(HMODULE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto mapping = ResolveModule(r, handle);
    return mapping ? mapping->module->resources : std::span<const BYTE>();
}

std::shared_ptr<const ResourceImage> ModuleResourceImage(HMODULE handle) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto mapping = ResolveModule(r, handle);
    if (!mapping) return nullptr;
    Module& m = *mapping->module;
    if (!m.image) m.image = std::make_shared<ResourceImage>(m.resources);
    return m.image;
}

void NotifyThreadLibraries(DWORD reason) {
    if (reason != DLL_THREAD_ATTACH && reason != DLL_THREAD_DETACH) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto notify = [reason](const std::shared_ptr<Module>& m) {
        if (m->handle && m->attached && m->entry && !m->threadCallsDisabled) m->entry(m->handle, reason, nullptr);
    };
    for (const auto& m : r.loaded) notify(m);
    for (const auto& m : r.system) notify(m);
}

void SetHostModuleFileName(std::u16string_view fileName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.host->SetFileName(fileName);
}

void SetHostResources(const BYTE* data, std::size_t size) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.host->resources = data ? std::span<const BYTE>(data, size) : std::span<const BYTE>();
    r.host->image.reset();
    // Icons loaded from the old resources are not found again.
    ReleaseSharedIcons(r.host->handle);
}

bool RemoveModule(std::u16string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = FindModuleByName(r, name);
    if (!m) return false;
    m->removed = true;
    return true;
}

bool RenameModule(std::u16string_view name, std::u16string_view newFileName) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = FindModuleByName(r, name);
    if (!m) return false;
    m->SetFileName(newFileName);
    return true;
}

bool RemoveFunction(std::u16string_view module, std::string_view function) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto m = FindModuleByName(r, module);
    if (!m) return false;
    return std::erase_if(m->exports, [function](const ModuleExport& e) { return e.name && e.name == function; }) > 0;
}

}  // namespace win32::detail
