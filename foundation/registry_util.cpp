#include "foundation/registry_util.h"

#include <vector>

#include "mfc/win_app.h"
#include "win32/kernel.h"
#include "win32/registry.h"

namespace {

CString ValueName(UINT valueNameId) {
    CString name;
    if (valueNameId != 0) name.LoadString(valueNameId);
    return name;
}

// Expands environment references; the expansion may be longer than the first buffer.
CString Expand(const CString& text) {
    constexpr DWORD kFirstBuffer = 260;
    std::vector<WCHAR> buffer(kFirstBuffer, 0);
    DWORD needed = ExpandEnvironmentStringsW(text, buffer.data(), kFirstBuffer);
    if (needed == 0) return text;
    if (needed > kFirstBuffer) {
        buffer.assign(needed, 0);
        DWORD again = ExpandEnvironmentStringsW(text, buffer.data(), needed);
        if (again == 0 || again > needed) return text;
        needed = again;
    }
    return CString(buffer.data(), static_cast<int>(needed - 1));
}

}  // namespace

CString QvGetRegValueString(HKEY key, LPCWSTR valueName) {
    DWORD type = 0, size = 0;
    if (RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return CString();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return CString();

    // The data need not be terminated and its size may be odd: read into a zero-filled
    // buffer with room for a terminator and cut at the size the read reports.
    std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1, 0);
    DWORD capacity = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
    if (RegQueryValueExW(key, valueName, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &capacity) !=
        ERROR_SUCCESS)
        return CString();
    if (type != REG_SZ && type != REG_EXPAND_SZ) return CString();
    std::size_t units = capacity / sizeof(WCHAR);
    std::size_t length = 0;
    while (length < units && buffer[length] != 0) ++length;
    CString text(buffer.data(), static_cast<int>(length));

    return type == REG_EXPAND_SZ ? Expand(text) : text;
}

CString QvGetRegValueString(HKEY key, UINT valueNameId) {
    CString name = ValueName(valueNameId);
    return QvGetRegValueString(key, name.GetString());
}

BOOL QvRegValueExists(HKEY key, LPCWSTR valueName) {
    DWORD type = 0, size = 0;
    return RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS;
}

BOOL QvRegValueExists(HKEY key, UINT valueNameId) {
    CString name = ValueName(valueNameId);
    return QvRegValueExists(key, name.GetString());
}

LONG QvRegKeyDelete(HKEY parent, LPCWSTR subKey) {
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;

    HKEY key = nullptr;
    LONG result = RegOpenKeyExW(parent, subKey, 0, KEY_ALL_ACCESS, &key);
    if (result != ERROR_SUCCESS) return result;

    DWORD longest = 0;
    result = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr);
    if (result == ERROR_SUCCESS) {
        std::vector<WCHAR> name(longest + 1, 0);
        for (;;) {
            DWORD length = longest + 1;
            result = RegEnumKeyExW(key, 0, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
            if (result != ERROR_SUCCESS) break;
            result = QvRegKeyDelete(key, name.data());
            if (result != ERROR_SUCCESS) break;
        }
    }
    if (result == ERROR_NO_MORE_ITEMS) result = ERROR_SUCCESS;
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? RegDeleteKeyW(parent, subKey) : result;
}

LONG QvAppRegKeyDelete(LPCWSTR subKey) {
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
    CWinApp* app = AfxGetApp();
    HKEY appKey = app ? app->GetAppRegistryKey() : nullptr;
    LONG result = QvRegKeyDelete(appKey, subKey);
    if (appKey) RegCloseKey(appKey);
    return result;
}
