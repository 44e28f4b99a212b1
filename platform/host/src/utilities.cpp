/*
 * Holds the diagnostic log directory and the list of thread names, each behind its own mutex and
 * put back to its start state by a platform reset, and converts UTF-16 text to UTF-8.
 */
#include "host/utilities.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "win32/code_pages.h"
#include "host/detail/thread_names.h"
#include "win32/detail/platform_state.h"
#include "win32/process_thread.h"

namespace {
std::mutex g_lock;
const char16_t kDefaultLogDirectory[] = u"C:\\Logs\\";
CString& LogDirectory() {
    static CString directory(kDefaultLogDirectory);
    return directory;
}
void ResetUtilities() {
    std::lock_guard lock(g_lock);
    LogDirectory() = kDefaultLogDirectory;
}
win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Host, &ResetUtilities);
}  // namespace

CString JmDiagnosticLogDirectory() {
    // The copy is made under the lock, so the caller can use it without one.
    std::lock_guard lock(g_lock);
    return LogDirectory();
}

HRESULT JmStringToUTF8(LPCWSTR text, std::string& utf8) {
    utf8.clear();
    if (text == nullptr) return E_POINTER;
    int length = 0;
    while (text[length] != 0) ++length;
    // An empty text is a success; WideCharToMultiByte treats a length of 0 as an error.
    if (length == 0) return S_OK;
    // The first call only measures. The length leaves the terminator out, so n counts text bytes
    // alone: the single character 0x00E9 gives 2.
    int n = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return E_FAIL;
    utf8.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), n, nullptr, nullptr);
    return S_OK;
}

namespace host::detail {
void SetDiagnosticLogDirectory(const CString& directory) {
    std::lock_guard lock(g_lock);
    LogDirectory() = directory;
}
}  // namespace host::detail

namespace host::detail {

std::mutex& ThreadNameMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hold ThreadNameMutex for as long as the returned reference is used.
std::vector<std::pair<DWORD, std::string>>& ThreadNames() {
    static std::vector<std::pair<DWORD, std::string>> names;
    return names;
}

namespace {
void ResetThreadNames() {
    std::lock_guard lock(ThreadNameMutex());
    ThreadNames().clear();
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Host, &ResetThreadNames);
}  // namespace

}  // namespace host::detail

void JmSetThreadName(DWORD threadId, LPCSTR threadName) {
    const DWORD id = threadId == 0xFFFFFFFF ? GetCurrentThreadId() : threadId;
    std::lock_guard lock(host::detail::ThreadNameMutex());
    // Appends even when the id is already listed, so the newest name for a thread is its last
    // entry.
    host::detail::ThreadNames().emplace_back(id, threadName ? threadName : "");
}
