// Finding, loading and enumerating resources of a module.
#include "resource_handles.h"

#include <vector>

#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

HandleTable<ResourceRef>& Table() {
    static HandleTable<ResourceRef>* table = new HandleTable<ResourceRef>(HandleKind::Resource);
    return *table;
}

void ResetResourceHandles() { Table().Clear(); }

ResetRegistration g_reset(reset_order::Modules, &ResetResourceHandles);

}  // namespace

HRSRC ResourceHandle(const std::shared_ptr<const ResourceImage>& image, const ResourceEntry& entry) {
    std::lock_guard lock(image->HandleMutex());
    std::uintptr_t& slot = image->HandleSlot(entry);
    // A reset retires every handle; the entry then gets a new one.
    if (slot == 0 || !Table().Contains(slot)) slot = Table().Add(std::make_shared<ResourceRef>(ResourceRef{image, &entry}));
    return MakeHandle<HRSRC>(slot);
}

std::shared_ptr<const ResourceRef> ResolveResource(HRSRC handle) { return Table().Get(HandleValue(handle)); }

std::shared_ptr<const ResourceRef> FindResourceRef(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    auto typeId = ResourceId::FromParam(type);
    auto nameId = ResourceId::FromParam(name);
    auto image = ModuleResourceImage(module);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (image->Entries().empty()) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (!typeId || !image->HasType(*typeId)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    const ResourceEntry* entry = nameId ? image->Find(*typeId, *nameId, language) : nullptr;
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return ResolveResource(ResourceHandle(image, *entry));
}

}  // namespace win32::detail

using namespace win32::detail;

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    auto ref = FindResourceRef(module, type, name, language);
    if (!ref) return nullptr;
    return ResourceHandle(ref->image, *ref->entry);
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return FindResourceExW(module, type, name, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
}

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    auto ref = ResolveResource(resource);
    if (!ref) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The data stays where the module holds it; "loading" is finding its address.
    return const_cast<BYTE*>(ref->entry->data.data());
}

LPVOID LockResource(HGLOBAL data) { return data; }

DWORD SizeofResource(HMODULE, HRSRC resource) {
    auto ref = ResolveResource(resource);
    if (!ref) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(ref->entry->data.size());
}

BOOL FreeResource(HGLOBAL) { return FALSE; }

BOOL EnumResourceNamesW(HMODULE module, LPCWSTR type, ENUMRESNAMEPROCW callback, LONG_PTR param) {
    auto image = ModuleResourceImage(module);
    auto typeId = ResourceId::FromParam(type);
    if (!image) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!callback) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Each name once, in the image's order, however many languages it has.
    std::vector<const ResourceEntry*> names;
    for (const ResourceEntry& e : image->Entries()) {
        if (!typeId || e.type != *typeId) continue;
        bool seen = false;
        for (const ResourceEntry* n : names) seen |= n->name == e.name;
        if (!seen) names.push_back(&e);
    }
    if (names.empty()) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    for (const ResourceEntry* e : names) {
        std::u16string spelled = e->originalName;
        LPWSTR name = e->name.IsOrdinal() ? MAKEINTRESOURCEW(e->name.ordinal) : spelled.data();
        if (!callback(module, type, name, param)) {
            SetLastError(ERROR_RESOURCE_ENUM_USER_STOP);
            return FALSE;
        }
    }
    return TRUE;
}
