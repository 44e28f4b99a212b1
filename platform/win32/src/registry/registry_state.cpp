#include "registry_state.h"

#include <string>

#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/registry_store.h"

namespace win32::detail::registry {
namespace {

struct OpenKey {
    std::shared_ptr<Key> key;
    REGSAM access;
};

HandleTable<OpenKey>& Handles() {
    static HandleTable<OpenKey> table(HandleKind::RegistryKey);
    return table;
}

constexpr REGSAM kGenericRead = 0x80000000u;
constexpr REGSAM kGenericWrite = 0x40000000u;
constexpr REGSAM kGenericExecute = 0x20000000u;
constexpr REGSAM kGenericAll = 0x10000000u;
constexpr REGSAM kMaximumAllowed = 0x02000000u;
constexpr REGSAM kAccessSystemSecurity = 0x01000000u;

std::shared_ptr<Key> NewRoot(const char16_t* name) {
    auto key = std::make_shared<Key>();
    key->name = name;
    return key;
}

std::shared_ptr<Key> Ensure(const std::shared_ptr<Key>& parent, std::u16string_view name) {
    if (auto existing = parent->FindSubkey(name)) return existing;
    return AddSubkey(parent, std::u16string(name));
}

// HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\SOFTWARE\Classes, made again if it was deleted.
std::shared_ptr<Key> ClassesRoot() { return Ensure(Ensure(CurrentRoots().localMachine, u"SOFTWARE"), u"Classes"); }

void Reset() {
    Lock lock(RegistryMutex());
    CloseAllHandles();
    ReplaceRoots(DefaultRoots());
}

ResetRegistration g_reset(reset_order::Registry, &Reset);

}  // namespace

std::recursive_mutex& RegistryMutex() {
    static std::recursive_mutex m;
    return m;
}

const std::vector<RootEntry>& RootEntries() {
    static const std::vector<RootEntry> entries{
        {"HKEY_LOCAL_MACHINE", &Roots::localMachine},
        {"HKEY_CURRENT_USER", &Roots::currentUser},
        {"HKEY_USERS", &Roots::users},
        {"HKEY_CURRENT_CONFIG", &Roots::currentConfig},
    };
    return entries;
}

Roots EmptyRoots() {
    return Roots{NewRoot(u"HKEY_LOCAL_MACHINE"), NewRoot(u"HKEY_CURRENT_USER"), NewRoot(u"HKEY_USERS"),
                 NewRoot(u"HKEY_CURRENT_CONFIG")};
}

Roots DefaultRoots() {
    Roots roots = EmptyRoots();
    Ensure(Ensure(roots.localMachine, u"SOFTWARE"), u"Classes");
    Ensure(roots.currentUser, u"Software");
    auto desktop = Ensure(Ensure(roots.currentUser, u"Control Panel"), u"Desktop");
    const char16_t lines[] = u"3";
    const BYTE* bytes = reinterpret_cast<const BYTE*>(lines);
    desktop->SetValue(u"WheelScrollLines", REG_SZ, std::vector<BYTE>(bytes, bytes + sizeof lines));
    return roots;
}

Roots& CurrentRoots() {
    static Roots roots = DefaultRoots();
    return roots;
}

void ReplaceRoots(Roots next) {
    Roots& current = CurrentRoots();
    Roots old = std::move(current);
    current = std::move(next);
    for (const RootEntry& e : RootEntries())
        if (old.*e.member) MarkDeleted(old.*e.member);
}

void CloseAllHandles() { Handles().Clear(); }

bool IsPredefined(HKEY handle) {
    auto v = static_cast<LONG_PTR>(HandleValue(handle));
    return v >= static_cast<LONG>(0x80000000u) && v <= static_cast<LONG>(0x80000006u);
}

LONG Resolve(HKEY handle, ResolvedKey& out) {
    if (IsPredefined(handle)) {
        Roots& roots = CurrentRoots();
        out.access = KEY_ALL_ACCESS;
        out.predefined = true;
        if (handle == HKEY_CLASSES_ROOT) out.key = ClassesRoot();
        else if (handle == HKEY_CURRENT_USER) out.key = roots.currentUser;
        else if (handle == HKEY_LOCAL_MACHINE) out.key = roots.localMachine;
        else if (handle == HKEY_USERS) out.key = roots.users;
        else if (handle == HKEY_CURRENT_CONFIG) out.key = roots.currentConfig;
        else return ERROR_INVALID_HANDLE;  // performance data and dynamic data are not kept
        return ERROR_SUCCESS;
    }
    auto open = Handles().Get(HandleValue(handle));
    if (!open) return ERROR_INVALID_HANDLE;
    if (open->key->deleted) return ERROR_KEY_DELETED;
    out.key = open->key;
    out.access = open->access;
    out.predefined = false;
    return ERROR_SUCCESS;
}

HKEY AddHandle(std::shared_ptr<Key> key, REGSAM access) {
    return MakeHandle<HKEY>(Handles().Add(std::make_shared<OpenKey>(OpenKey{std::move(key), access})));
}

LONG RemoveHandle(HKEY handle) {
    if (IsPredefined(handle)) return ERROR_SUCCESS;  // closing a predefined key is allowed and changes nothing
    return Handles().Remove(HandleValue(handle)) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

REGSAM GrantedAccess(REGSAM samDesired) {
    REGSAM granted = samDesired & ~(KEY_WOW64_RES | kGenericRead | kGenericWrite | kGenericExecute | kGenericAll |
                                    kMaximumAllowed | kAccessSystemSecurity);
    if (samDesired & kGenericRead) granted |= KEY_READ;
    if (samDesired & kGenericWrite) granted |= KEY_WRITE;
    if (samDesired & kGenericExecute) granted |= KEY_EXECUTE;
    if (samDesired & (kGenericAll | kMaximumAllowed)) granted |= KEY_ALL_ACCESS;
    return granted;
}

std::u16string_view NameView(LPCWSTR name) { return name ? std::u16string_view(name) : std::u16string_view(); }

LONG SplitPath(LPCWSTR path, std::vector<std::u16string_view>& components) {
    components.clear();
    std::u16string_view rest = NameView(path);
    if (rest.empty()) return ERROR_SUCCESS;
    if (rest.front() == u'\\') return ERROR_BAD_PATHNAME;
    if (rest.back() == u'\\') rest.remove_suffix(1);
    while (true) {
        std::size_t cut = rest.find(u'\\');
        std::u16string_view part = rest.substr(0, cut);
        if (part.empty()) return ERROR_BAD_PATHNAME;
        if (part.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
        components.push_back(part);
        if (cut == std::u16string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    return ERROR_SUCCESS;
}

LONG FindPath(const std::shared_ptr<Key>& from, const std::vector<std::u16string_view>& components,
              std::shared_ptr<Key>& out) {
    std::shared_ptr<Key> key = from;
    for (std::u16string_view part : components) {
        key = key->FindSubkey(part);
        if (!key) return ERROR_FILE_NOT_FOUND;
    }
    out = std::move(key);
    return ERROR_SUCCESS;
}

}  // namespace win32::detail::registry

namespace win32::detail {

void ResetRegistry() { registry::Reset(); }

}  // namespace win32::detail
