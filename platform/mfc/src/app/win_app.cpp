/*
 * Holds the current application and each thread's CWinThread, and gives CWinApp its profile
 * storage in the registry. Constructing a CWinApp registers it as both the application and the
 * constructing thread's object. SetRegistryKey has to run before the profile methods can reach the
 * registry; until then reads give their defaults and writes fail. Each profile call opens the keys
 * from HKEY_CURRENT_USER downwards, does its work on the section key and closes it again, so no
 * handle is kept between calls.
 */
#include "mfc/win_app.h"

#include <atomic>
#include <vector>

#include "mfc/wnd.h"
#include "win32/modules.h"
#include "win32/process_thread.h"
#include "win32/registry.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

// One application serves the whole process, while the thread object is separate for each thread
// and stays null until AfxSetThread or a CWinApp constructor sets it.
std::atomic<CWinApp*> g_app{nullptr};
thread_local CWinThread* t_thread = nullptr;

// The file title of the executable: its file name without folder and extension.
CString ExecutableTitle() {
    WCHAR path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString full(path, static_cast<int>(n));
    int slash = full.ReverseFind(u'\\');
    CString name = full.Mid(slash + 1);
    int dot = name.ReverseFind(u'.');
    // Only the last extension goes: "editor.v2.exe" gives "editor.v2". A name whose only dot comes
    // first is kept whole.
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// ---- CWinThread ----------------------------------------------------------------------------

CWinThread::CWinThread()
    : m_pMainWnd(nullptr),
      m_pActiveWnd(nullptr),
      m_msgCur{},
      m_bAutoDelete(TRUE),
      m_hThread(nullptr),
      m_nThreadID(0) {}

CWinThread::~CWinThread() {
    // This clears the entry of the thread that runs the destructor; another thread's pointer
    // cannot be reached from here.
    if (t_thread == this) t_thread = nullptr;
    if (m_hThread) ::CloseHandle(m_hThread);
}

// A set m_pActiveWnd takes precedence over m_pMainWnd, and AfxGetMainWnd follows the same choice.
CWnd* CWinThread::GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }
// The default makes a started thread go straight to ExitInstance, so a class that wants the
// message loop must override it and return TRUE.
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

CWinThread* AfxGetThread() { return t_thread; }
void AfxSetThread(CWinThread* thread) { t_thread = thread; }

CWnd* AfxGetMainWnd() {
    CWinThread* thread = AfxGetThread();
    return thread ? thread->GetMainWnd() : nullptr;
}

// ---- CWinApp -------------------------------------------------------------------------------

CWinApp::CWinApp(LPCWSTR appName)
    : m_pszAppName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszProfileName(nullptr),
      m_pszExeName(nullptr),
      m_pszHelpFilePath(nullptr),
      m_hInstance(GetModuleHandleW(nullptr)) {
    m_appName = appName ? CString(appName) : ExecutableTitle();
    // m_pszAppName points into m_appName and must be set again whenever that string changes.
    m_pszAppName = m_appName;
    m_nThreadID = GetCurrentThreadId();
    g_app.store(this);
    t_thread = this;
}

CWinApp::~CWinApp() {
    CWinApp* self = this;
    // Clears the pointer only if it still names this object, so a CWinApp constructed later stays
    // registered.
    g_app.compare_exchange_strong(self, nullptr);
}

CWinApp* AfxGetApp() { return g_app.load(); }

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    CWnd* main = GetMainWnd();
    ::WinHelpW(main ? main->m_hWnd : nullptr, m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::SetRegistryKey(LPCWSTR registryKey) {
    m_registryKey = registryKey;
    // An empty key leaves the pointer null, which GetAppRegistryKey takes as having no registry
    // storage.
    m_pszRegistryKey = m_registryKey.IsEmpty() ? nullptr : m_registryKey.GetString();
    m_profileName = m_appName;
    m_pszProfileName = m_profileName;
}

void CWinApp::SetRegistryKey(UINT registryKeyId) {
    CString key;
    key.LoadString(registryKeyId);
    SetRegistryKey(key);
}

// Opens Software\<registry key>\<profile name> under the current user, creating the last two
// levels when absent. The caller must close the result. Closing the parent keys does not affect
// the handle returned, and a failed creation leaves it null.
HKEY CWinApp::GetAppRegistryKey() {
    if (!m_pszRegistryKey || !m_pszProfileName) return nullptr;
    HKEY software = nullptr, company = nullptr, app = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software", 0, KEY_WRITE | KEY_READ, &software) != ERROR_SUCCESS)
        return nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(software, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &company, &disposition) == ERROR_SUCCESS) {
        RegCreateKeyExW(company, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &app, &disposition);
        RegCloseKey(company);
    }
    RegCloseKey(software);
    return app;
}

// Creates the section if it is absent, even when the caller means only to read. The caller closes
// the key.
HKEY CWinApp::GetSectionKey(LPCWSTR section) {
    if (!section) return nullptr;
    HKEY app = GetAppRegistryKey();
    if (!app) return nullptr;
    HKEY key = nullptr;
    DWORD disposition = 0;
    RegCreateKeyExW(app, section, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &key,
                    &disposition);
    RegCloseKey(app);
    return key;
}

UINT CWinApp::GetProfileInt(LPCWSTR section, LPCWSTR entry, int defaultValue) {
    HKEY key = GetSectionKey(section);
    if (!key) return static_cast<UINT>(defaultValue);
    DWORD value = 0, type = 0, size = sizeof value;
    LONG result = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
    RegCloseKey(key);
    // A value of another type or size counts as missing. A stored -1 comes back as 0xFFFFFFFF, so
    // a caller expecting negative numbers casts the result to int.
    if (result == ERROR_SUCCESS && type == REG_DWORD && size == sizeof value) return value;
    return static_cast<UINT>(defaultValue);
}

BOOL CWinApp::WriteProfileInt(LPCWSTR section, LPCWSTR entry, int value) {
    HKEY key = GetSectionKey(section);
    if (!key) return FALSE;
    DWORD data = static_cast<DWORD>(value);
    LONG result = RegSetValueExW(key, entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR defaultValue) {
    CString fallback(defaultValue);
    HKEY key = GetSectionKey(section);
    if (!key) return fallback;
    DWORD type = 0, size = 0;
    // The first query asks for type and byte size alone, so that the buffer can be sized before
    // the text is read.
    LONG result = RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    CString value;
    if (result == ERROR_SUCCESS && type == REG_SZ) {
        // Registry text need not be terminated: read into a zero-filled buffer and cut at the size.
        std::vector<WCHAR> buffer(size / sizeof(WCHAR) + 1, 0);
        DWORD capacity = static_cast<DWORD>(buffer.size() * sizeof(WCHAR));
        result = RegQueryValueExW(key, entry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &capacity);
        if (result == ERROR_SUCCESS) {
            // capacity now holds the bytes read. "abc" stored with its terminator is 8 bytes, so 4
            // units, and the scan stops at length 3.
            int units = static_cast<int>(capacity / sizeof(WCHAR));
            int len = 0;
            while (len < units && buffer[static_cast<std::size_t>(len)] != 0) ++len;
            value = CString(buffer.data(), len);
        }
    }
    RegCloseKey(key);
    // The second query may also fail, for example if the value grew in between, and the default is
    // then returned. The type is tested again because that query overwrites it.
    return (result == ERROR_SUCCESS && type == REG_SZ) ? value : fallback;
}

BOOL CWinApp::WriteProfileString(LPCWSTR section, LPCWSTR entry, LPCWSTR value) {
    if (!section) return FALSE;
    LONG result;
    if (!entry) {
        // No entry: the whole section goes.
        HKEY app = GetAppRegistryKey();
        if (!app) return FALSE;
        // Deletes from the application key directly, since GetSectionKey would first create a
        // missing section. RegDeleteKeyW refuses a key that has subkeys, and the result is then
        // FALSE.
        result = RegDeleteKeyW(app, section);
        RegCloseKey(app);
        return result == ERROR_SUCCESS;
    }
    HKEY key = GetSectionKey(section);
    if (!key) return FALSE;
    if (!value) {
        // A null value removes the entry, whereas an empty string is stored as an entry with no
        // text.
        result = RegDeleteValueW(key, entry);
    } else {
        CString text(value);
        // The size is in bytes and includes the terminator: "abc" takes (3 + 1) * 2 = 8.
        result = RegSetValueExW(key, entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                                static_cast<DWORD>((text.GetLength() + 1) * sizeof(WCHAR)));
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

// On success the caller owns the array and frees it with delete[]. In every failure after the
// pointer check the outputs stay null and 0. An entry of zero bytes also gives FALSE, so it cannot
// be told from a missing one.
BOOL CWinApp::GetProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE* data, UINT* bytes) {
    if (!data || !bytes) return FALSE;
    *data = nullptr;
    *bytes = 0;
    HKEY key = GetSectionKey(section);
    if (!key) return FALSE;
    DWORD type = 0, size = 0;
    LONG result = RegQueryValueExW(key, entry, nullptr, &type, nullptr, &size);
    if (result == ERROR_SUCCESS && type == REG_BINARY && size > 0) {
        LPBYTE buffer = new BYTE[size];
        // size goes in as the buffer's capacity and comes out as the bytes read. If the value has
        // grown since the first query, the call fails and the buffer is freed.
        result = RegQueryValueExW(key, entry, nullptr, &type, buffer, &size);
        if (result == ERROR_SUCCESS) {
            *data = buffer;
            *bytes = size;
        } else {
            delete[] buffer;
        }
    }
    RegCloseKey(key);
    return *data != nullptr;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR section, LPCWSTR entry, LPBYTE data, UINT bytes) {
    HKEY key = GetSectionKey(section);
    if (!key) return FALSE;
    LONG result = RegSetValueExW(key, entry, 0, REG_BINARY, data, bytes);
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
