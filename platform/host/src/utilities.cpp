#include "host/utilities.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "host/detail/thread_names.h"
#include "win32/detail/platform_state.h"
#include "win32/process_thread.h"

namespace host::detail {

std::mutex& ThreadNameMutex() {
    static std::mutex mutex;
    return mutex;
}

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
    host::detail::ThreadNames().emplace_back(id, threadName ? threadName : "");
}
