// Reading, writing, enumerating and deleting values.
#include <algorithm>
#include <cstring>

#include "registry_state.h"

using namespace win32::detail::registry;

namespace {

// Hands out a value's data: with a null buffer only the size; with a buffer that is
// too small ERROR_MORE_DATA and the size needed.
LSTATUS CopyData(const Value& value, LPBYTE lpData, LPDWORD lpcbData) {
    const auto size = static_cast<DWORD>(value.data.size());
    if (lpData) {
        if (*lpcbData < size) {
            *lpcbData = size;
            return ERROR_MORE_DATA;
        }
        if (size) std::memcpy(lpData, value.data.data(), size);
    }
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData) {
    Lock lock(RegistryMutex());
    ResolvedKey key;
    if (LONG rc = Resolve(hKey, key)) return rc;
    if (LONG rc = RequireAccess(key, KEY_QUERY_VALUE)) return rc;
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    const Value* value = key.key->FindValue(NameView(lpValueName));
    if (!value) return ERROR_FILE_NOT_FOUND;
    if (lpType) *lpType = value->type;
    return CopyData(*value, lpData, lpcbData);
}

LSTATUS RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
    Lock lock(RegistryMutex());
    ResolvedKey key;
    if (LONG rc = Resolve(hKey, key)) return rc;
    if (LONG rc = RequireAccess(key, KEY_SET_VALUE)) return rc;
    std::u16string_view name = NameView(lpValueName);
    if (name.size() > kMaxValueNameLength) return ERROR_INVALID_PARAMETER;
    if (!lpData && cbData) return ERROR_NOACCESS;
    // Exactly the bytes given: strings are not checked for their terminator.
    std::vector<BYTE> data(lpData, lpData + (lpData ? cbData : 0));
    key.key->SetValue(name, dwType, std::move(data));
    return ERROR_SUCCESS;
}

LSTATUS RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
    Lock lock(RegistryMutex());
    ResolvedKey key;
    if (LONG rc = Resolve(hKey, key)) return rc;
    if (LONG rc = RequireAccess(key, KEY_SET_VALUE)) return rc;
    return key.key->RemoveValue(NameView(lpValueName)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LSTATUS RegEnumValueW(HKEY hKey, DWORD dwIndex, LPWSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData) {
    Lock lock(RegistryMutex());
    ResolvedKey key;
    if (LONG rc = Resolve(hKey, key)) return rc;
    if (LONG rc = RequireAccess(key, KEY_QUERY_VALUE)) return rc;
    if (!lpValueName || !lpcchValueName || lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    const auto& values = key.key->values;
    if (dwIndex >= values.size()) return ERROR_NO_MORE_ITEMS;
    const Value& value = values[dwIndex];
    // The name's buffer counts its terminator; the count returned does not. Nothing is
    // handed out unless both name and data fit, except the size of the data.
    if (*lpcchValueName <= value.name.size()) return ERROR_MORE_DATA;
    if (lpData && *lpcbData < value.data.size()) {
        *lpcbData = static_cast<DWORD>(value.data.size());
        return ERROR_MORE_DATA;
    }
    std::copy(value.name.begin(), value.name.end(), lpValueName);
    lpValueName[value.name.size()] = 0;
    *lpcchValueName = static_cast<DWORD>(value.name.size());
    if (lpType) *lpType = value.type;
    return CopyData(value, lpData, lpcbData);
}

LSTATUS RegQueryValueW(HKEY hKey, LPCWSTR lpSubKey, LPWSTR lpData, PLONG lpcbData) {
    Lock lock(RegistryMutex());
    ResolvedKey base;
    if (LONG rc = Resolve(hKey, base)) return rc;
    std::vector<std::u16string_view> parts;
    if (LONG rc = SplitPath(lpSubKey, parts)) return rc;
    std::shared_ptr<Key> key;
    if (LONG rc = FindPath(base.key, parts, key)) return rc;
    if (parts.empty())
        if (LONG rc = RequireAccess(base, KEY_QUERY_VALUE)) return rc;
    if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;

    // A key without a default value reads as an empty string.
    Value empty{u"", REG_SZ, std::vector<BYTE>(sizeof(WCHAR), 0)};
    const Value* value = key->FindValue(u"");
    if (!value) value = &empty;
    if (value->type != REG_SZ && value->type != REG_EXPAND_SZ) return ERROR_INVALID_DATA;
    DWORD size = lpcbData ? static_cast<DWORD>(std::max<LONG>(*lpcbData, 0)) : 0;
    LSTATUS rc = CopyData(*value, reinterpret_cast<LPBYTE>(lpData), lpcbData ? &size : nullptr);
    if (lpcbData) *lpcbData = static_cast<LONG>(size);
    return rc;
}

LSTATUS RegSetValueW(HKEY hKey, LPCWSTR lpSubKey, DWORD dwType, LPCWSTR lpData, DWORD) {
    if (dwType != REG_SZ || !lpData) return ERROR_INVALID_PARAMETER;
    Lock lock(RegistryMutex());
    HKEY target = hKey;
    const bool ownHandle = lpSubKey && *lpSubKey;
    if (ownHandle) {
        if (LONG rc = RegCreateKeyExW(hKey, lpSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                                      &target, nullptr))
            return rc;
    }
    // The length given is ignored: the string and its terminator are stored.
    std::u16string_view text(lpData);
    auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(WCHAR));
    LSTATUS rc = RegSetValueExW(target, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpData), bytes);
    if (ownHandle) RegCloseKey(target);
    return rc;
}
