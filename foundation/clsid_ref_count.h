// A reference count on the registration of a COM class's in-process server: the DWORD value
// "RefCount" under HKEY_CLASSES_ROOT\CLSID\{class id}\InprocServer32. Counting happens only on
// NT 5 or later; on older systems the operations answer fixed values and touch nothing.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

class AF_CCLSIDRefCount {
public:
    explicit AF_CCLSIDRefCount(const GUID& clsid);
    // The class id as braced text ("{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"); any other text
    // names no key, so every operation answers as for a key that cannot be opened.
    explicit AF_CCLSIDRefCount(LPCWSTR clsidText);
    AF_CCLSIDRefCount(const AF_CCLSIDRefCount&) = default;
    AF_CCLSIDRefCount& operator=(const AF_CCLSIDRefCount&) = default;
    virtual ~AF_CCLSIDRefCount() = default;

    // "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}".
    static CString GetStringFromCLSID(const GUID& clsid);
    static BOOL IsOSWin2kOrNewer();

    // Sets the count to 1; FALSE when the key cannot be opened or the value not written.
    BOOL Create();
    // The new count; 0 when there is no count (nothing is written then).
    DWORD Increment();
    // The new count, deleted when it reaches 0 (a stored 0 is deleted and 0 returned); 1 when
    // there is no count, 0 when the key cannot be opened.
    DWORD Decrement();
    BOOL DoesRefCountExist();

    const CString& GetKeyPath() const { return m_strKeyPath; }

protected:
    // Turns the stored class id text into the key path.
    void Initialize();

private:
    CString m_strKeyPath;
};

// The name of the value that holds the count.
extern const CString g_strRefCountValueName;
