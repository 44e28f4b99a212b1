/*
 * Keeps a usage count in the registry beside a COM class's server registration. The constructors
 * turn a class id into a key path, and an empty path stands for an unusable id. Each counting
 * operation checks the system version, opens the key for its own duration and reads or writes the
 * value there, so the object itself holds no count. Create has to come first, because Increment
 * does not start a missing count.
 */
#include "foundation/clsid_ref_count.h"

#include "win32/com_guid.h"
#include "win32/registry.h"
#include "win32/version_info.h"

const CString g_strRefCountValueName(u"RefCount");

namespace {

constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;  // 0x2001F

// Only the exact braced form: anything else could make a path to another key.
bool IsBracedGuid(LPCWSTR text) {
    GUID g;
    // CLSIDFromString also accepts a ProgID, which has no braces, so the first character is tested
    // too.
    return text && CLSIDFromString(text, &g) == S_OK && text[0] == u'{';
}

class OpenKey {
public:
    OpenKey(const CString& path, REGSAM access) {
        // An empty path must not reach RegOpenKeyExW, which would open HKEY_CLASSES_ROOT itself
        // and put the count there.
        if (!path.IsEmpty() && RegOpenKeyExW(HKEY_CLASSES_ROOT, path, 0, access, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey() {
        if (key_) RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;
    HKEY Get() const { return key_; }

    // The stored count; false when it is missing or not a 4-byte REG_DWORD.
    bool Read(DWORD& count) const {
        DWORD type = 0, value = 0, size = sizeof value;
        if (RegQueryValueExW(key_, g_strRefCountValueName, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                ERROR_SUCCESS ||
            type != REG_DWORD || size != sizeof value)
            return false;
        // Set only on success, so the caller's variable keeps its value otherwise.
        count = value;
        return true;
    }
    bool Write(DWORD count) const {
        return RegSetValueExW(key_, g_strRefCountValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                              sizeof count) == ERROR_SUCCESS;
    }
    void Delete() const { RegDeleteValueW(key_, g_strRefCountValueName); }

private:
    HKEY key_ = nullptr;
};

}  // namespace

AF_CCLSIDRefCount::AF_CCLSIDRefCount(const GUID& clsid) : m_strKeyPath(GetStringFromCLSID(clsid)) { Initialize(); }

AF_CCLSIDRefCount::AF_CCLSIDRefCount(LPCWSTR clsidText) {
    if (IsBracedGuid(clsidText)) m_strKeyPath = clsidText;
    Initialize();
}

// Must run once per object, since a second run would wrap the finished path again.
void AF_CCLSIDRefCount::Initialize() {
    if (m_strKeyPath.IsEmpty()) return;
    m_strKeyPath = CString(u"CLSID\\") + m_strKeyPath + u"\\InprocServer32";
}

CString AF_CCLSIDRefCount::GetStringFromCLSID(const GUID& clsid) {
    CString text;
    text.Format(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", clsid.Data1, clsid.Data2, clsid.Data3,
                clsid.Data4[0], clsid.Data4[1], clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5],
                clsid.Data4[6], clsid.Data4[7]);
    return text;
}

BOOL AF_CCLSIDRefCount::IsOSWin2kOrNewer() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 5;
}

// An existing count is overwritten with 1.
BOOL AF_CCLSIDRefCount::Create() {
    if (!IsOSWin2kOrNewer()) return TRUE;
    OpenKey key(m_strKeyPath, kReadWrite);
    return key.Get() && key.Write(1);
}

DWORD AF_CCLSIDRefCount::Increment() {
    if (!IsOSWin2kOrNewer()) return 1;
    OpenKey key(m_strKeyPath, kReadWrite);
    DWORD count = 0;
    if (!key.Get() || !key.Read(count)) return 0;
    ++count;
    key.Write(count);
    return count;
}

// A stored 2 becomes 1 and is written back; a stored 1 becomes 0 and the value is removed, after
// which Increment returns 0 until Create is called again.
DWORD AF_CCLSIDRefCount::Decrement() {
    if (!IsOSWin2kOrNewer()) return 0;
    OpenKey key(m_strKeyPath, kReadWrite);
    if (!key.Get()) return 0;
    DWORD count = 0;
    if (!key.Read(count)) return 1;
    // A stored 0 is spent already: it goes, rather than wrapping round to 4294967295.
    if (count > 0) --count;
    if (count == 0)
        key.Delete();
    else
        key.Write(count);
    return count;
}

BOOL AF_CCLSIDRefCount::DoesRefCountExist() {
    if (!IsOSWin2kOrNewer()) return FALSE;
    // Read access is enough here, so the question can be answered without the right to write.
    OpenKey key(m_strKeyPath, KEY_READ);
    DWORD count = 0;
    return key.Get() && key.Read(count);
}
