// Opening, creating, closing and deleting keys.
#include <algorithm>

#include "registry_state.h"

using namespace win32::detail::registry;

namespace {

constexpr REGSAM kDelete = 0x00010000;  // the standard DELETE right
constexpr REGSAM kMaximumAllowed = 0x02000000;

bool IsRoot(const Key& key) { return !key.deleted && key.parent.expired(); }

LSTATUS OpenKey(HKEY hKey, LPCWSTR lpSubKey, REGSAM samDesired, bool sameHandleForRoots, PHKEY phkResult) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    std::vector<std::u16string_view> parts;
    if (LONG rc = SplitPath(lpSubKey, parts)) return rc;
    if (parts.empty() && base.predefined && sameHandleForRoots) {
        *phkResult = hKey;
        return ERROR_SUCCESS;
    }
    std::shared_ptr<Key> key;
    if (LONG rc = FindPath(base.key, parts, key)) return rc;
    *phkResult = AddHandle(std::move(key), GrantedAccess(samDesired));
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM samDesired, PHKEY phkResult) {
    return OpenKey(hKey, lpSubKey, samDesired, true, phkResult);
}

LSTATUS RegOpenKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
    // Without a sub-key this older form hands back the very handle it was given.
    if (!lpSubKey || !*lpSubKey) {
        if (!phkResult) return ERROR_INVALID_PARAMETER;
        Lock lock(RegistryMutex());
        ResolvedKey base;
        if (LONG rc = Resolve(hKey, base)) return rc;
        *phkResult = hKey;
        return ERROR_SUCCESS;
    }
    return OpenKey(hKey, lpSubKey, kMaximumAllowed, true, phkResult);
}

LSTATUS RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD dwOptions, REGSAM samDesired,
                        const LPSECURITY_ATTRIBUTES, PHKEY phkResult, LPDWORD lpdwDisposition) {
    if (!phkResult) return ERROR_INVALID_PARAMETER;
    *phkResult = nullptr;
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    std::vector<std::u16string_view> parts;
    if (LONG rc = SplitPath(lpSubKey, parts)) return rc;

    // Walk what exists; creation rights are those of the key, not of the handle.
    std::shared_ptr<Key> key = base.key;
    std::size_t existing = 0;
    for (; existing < parts.size(); ++existing) {
        auto next = key->FindSubkey(parts[existing]);
        if (!next) break;
        key = std::move(next);
    }
    if (existing < parts.size() && Depth(*key) + (parts.size() - existing) > kMaxDepth) return ERROR_INVALID_PARAMETER;
    const bool makeVolatile = (dwOptions & REG_OPTION_VOLATILE) != 0;
    if (existing < parts.size() && key->isVolatile && !makeVolatile) return ERROR_CHILD_MUST_BE_VOLATILE;
    for (std::size_t i = existing; i < parts.size(); ++i) {
        key = AddSubkey(key, std::u16string(parts[i]));
        key->isVolatile = makeVolatile;
    }
    if (lpdwDisposition) *lpdwDisposition = existing < parts.size() ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *phkResult = AddHandle(std::move(key), GrantedAccess(samDesired));
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyW(HKEY hKey, LPCWSTR lpSubKey, PHKEY phkResult) {
    if (!lpSubKey || !*lpSubKey) {
        if (!phkResult) return ERROR_INVALID_PARAMETER;
        Lock lock(RegistryMutex());
        ResolvedKey base;
        if (LONG rc = Resolve(hKey, base)) return rc;
        if (base.predefined) {
            *phkResult = hKey;
            return ERROR_SUCCESS;
        }
        lpSubKey = u"";
    }
    return RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, kMaximumAllowed, nullptr, phkResult,
                           nullptr);
}

LSTATUS RegCloseKey(HKEY hKey) {
    Lock lock(RegistryMutex());
    return RemoveHandle(hKey);
}

LSTATUS RegFlushKey(HKEY hKey) {
    // The registry lives in memory; there is nothing to write until the host saves it.
    Lock lock(RegistryMutex());
    ResolvedKey key;
    return Resolve(hKey, key);
}

LSTATUS RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    if (!lpSubKey) return ERROR_INVALID_PARAMETER;
    std::vector<std::u16string_view> parts;
    if (LONG rc = SplitPath(lpSubKey, parts)) return rc;
    std::shared_ptr<Key> target;
    if (LONG rc = FindPath(base.key, parts, target)) return rc;
    if (IsRoot(*target) || !target->subkeys.empty()) return ERROR_ACCESS_DENIED;
    DetachKey(target);
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteTreeW(HKEY hKey, LPCWSTR lpSubKey) {
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    if (LONG rc = RequireAccess(base, kDelete | KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE)) return rc;
    std::vector<std::u16string_view> parts;
    if (LONG rc = SplitPath(lpSubKey, parts)) return rc;
    if (parts.empty()) {
        // Without a sub-key the key itself stays; its values and sub-keys go.
        if (!base.key->values.empty())
            if (LONG rc = RequireAccess(base, KEY_SET_VALUE)) return rc;
        for (auto& [n, child] : base.key->TakeSubkeys()) MarkDeleted(child);
        base.key->ClearValues();
        return ERROR_SUCCESS;
    }
    std::shared_ptr<Key> target;
    if (LONG rc = FindPath(base.key, parts, target)) return rc;
    DetachKey(target);
    return ERROR_SUCCESS;
}

// ---- enumeration and information ------------------------------------------------------------

namespace {

// Copies a name with its terminator into a buffer of *capacity units; the count that
// comes back excludes the terminator.
LSTATUS CopyName(std::u16string_view name, LPWSTR buffer, LPDWORD capacity) {
    if (*capacity <= name.size()) return ERROR_MORE_DATA;
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *capacity = static_cast<DWORD>(name.size());
    return ERROR_SUCCESS;
}

// Keys keep no class string: an empty one is reported.
LSTATUS ReportEmptyClass(LPWSTR lpClass, LPDWORD lpcchClass) {
    if (lpClass) {
        if (!lpcchClass) return ERROR_INVALID_PARAMETER;
        return CopyName(u"", lpClass, lpcchClass);
    }
    if (lpcchClass) *lpcchClass = 0;
    return ERROR_SUCCESS;
}

void ReportWriteTime(PFILETIME time) {
    if (time) *time = FILETIME{0, 0};
}

}  // namespace

LSTATUS RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved, LPWSTR lpClass,
                      LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    if (LONG rc = RequireAccess(base, KEY_ENUMERATE_SUB_KEYS)) return rc;
    if (!lpName || !lpcchName || lpReserved) return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Key> sub = base.key->SubkeyAt(dwIndex);
    if (!sub) return ERROR_NO_MORE_ITEMS;
    if (LONG rc = CopyName(sub->name, lpName, lpcchName)) return rc;
    if (LONG rc = ReportEmptyClass(lpClass, lpcchClass)) return rc;
    ReportWriteTime(lpftLastWriteTime);
    return ERROR_SUCCESS;
}

LSTATUS RegEnumKeyW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, DWORD cchName) {
    DWORD capacity = cchName;
    return RegEnumKeyExW(hKey, dwIndex, lpName, &capacity, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS RegQueryInfoKeyW(HKEY hKey, LPWSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         PFILETIME lpftLastWriteTime) {
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    if (LONG rc = RequireAccess(base, KEY_QUERY_VALUE)) return rc;
    if (lpReserved) return ERROR_INVALID_PARAMETER;
    if (LONG rc = ReportEmptyClass(lpClass, lpcchClass)) return rc;
    const Key& key = *base.key;
    // Name lengths are in units and data lengths in bytes, all without terminators.
    std::size_t maxSubKey = 0, maxValueName = 0, maxValueData = 0;
    for (const auto& [n, sub] : key.subkeys) maxSubKey = std::max(maxSubKey, sub->name.size());
    for (const Value& v : key.values) {
        maxValueName = std::max(maxValueName, v.name.size());
        maxValueData = std::max(maxValueData, v.data.size());
    }
    if (lpcSubKeys) *lpcSubKeys = static_cast<DWORD>(key.subkeys.size());
    if (lpcbMaxSubKeyLen) *lpcbMaxSubKeyLen = static_cast<DWORD>(maxSubKey);
    if (lpcbMaxClassLen) *lpcbMaxClassLen = 0;
    if (lpcValues) *lpcValues = static_cast<DWORD>(key.values.size());
    if (lpcbMaxValueNameLen) *lpcbMaxValueNameLen = static_cast<DWORD>(maxValueName);
    if (lpcbMaxValueLen) *lpcbMaxValueLen = static_cast<DWORD>(maxValueData);
    if (lpcbSecurityDescriptor) *lpcbSecurityDescriptor = 0;
    ReportWriteTime(lpftLastWriteTime);
    return ERROR_SUCCESS;
}
