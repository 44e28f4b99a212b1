// Window hooks: the WH_CBT and WH_MSGFILTER chains, newest first, with CallNextHookEx passing
// along the chain being called on this thread.
#include <algorithm>
#include <mutex>
#include <vector>

#include "win32/detail/hooks.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/process_thread.h"

namespace win32::detail {
namespace {

struct Hook {
    int kind;  // WH_CBT or WH_MSGFILTER
    HHOOK id;
    HOOKPROC proc;
    DWORD thread;  // 0: every thread
};

struct Table {
    std::mutex mutex;
    std::vector<Hook> hooks;  // in the order they were set
    ULONG_PTR nextId = 0x1000;  // never reused, so a stale handle stays invalid
};

Table& TheTable() {
    static Table table;
    return table;
}

void ResetHooks() {
    std::lock_guard lock(TheTable().mutex);
    TheTable().hooks.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetHooks);

bool Installed(HHOOK id) {
    std::lock_guard lock(TheTable().mutex);
    const auto& hooks = TheTable().hooks;
    return std::any_of(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; });
}

// The chain being called on this thread: CallNextHookEx continues after `position`.
struct Call {
    std::vector<Hook> chain;
    std::size_t position = 0;
};
thread_local std::vector<Call*> t_calls;

LRESULT CallFrom(Call& call, std::size_t start, int code, WPARAM wParam, LPARAM lParam) {
    for (std::size_t i = start; i < call.chain.size(); ++i) {
        if (!Installed(call.chain[i].id)) continue;  // removed while the chain ran
        const std::size_t saved = call.position;
        call.position = i;
        const LRESULT result = call.chain[i].proc(code, wParam, lParam);
        call.position = saved;
        return result;
    }
    return 0;
}

LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam) {
    Call call;
    {
        std::lock_guard lock(TheTable().mutex);
        const DWORD thread = GetCurrentThreadId();
        for (auto it = TheTable().hooks.rbegin(); it != TheTable().hooks.rend(); ++it)
            if (it->kind == kind && (it->thread == 0 || it->thread == thread)) call.chain.push_back(*it);
    }
    if (call.chain.empty()) return 0;
    t_calls.push_back(&call);
    const LRESULT result = CallFrom(call, 0, code, wParam, lParam);
    t_calls.pop_back();
    return result;
}

}  // namespace

LRESULT CallCbtHooks(int code, WPARAM wParam, LPARAM lParam) { return CallHooks(WH_CBT, code, wParam, lParam); }

}  // namespace win32::detail

HHOOK SetWindowsHookExW(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD dwThreadId) {
    using namespace win32::detail;
    if (idHook != WH_CBT && idHook != WH_MSGFILTER) {
        SetLastError(ERROR_INVALID_HOOK_FILTER);
        return nullptr;
    }
    if (!lpfn) {
        SetLastError(ERROR_INVALID_FILTER_PROC);
        return nullptr;
    }
    std::lock_guard lock(TheTable().mutex);
    auto id = reinterpret_cast<HHOOK>(TheTable().nextId++);
    TheTable().hooks.push_back(Hook{idHook, id, lpfn, dwThreadId});
    return id;
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
    using namespace win32::detail;
    std::lock_guard lock(TheTable().mutex);
    auto& hooks = TheTable().hooks;
    auto it = std::find_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == hhk; });
    if (it == hooks.end()) {
        SetLastError(ERROR_INVALID_HOOK_HANDLE);
        return FALSE;
    }
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK, int nCode, WPARAM wParam, LPARAM lParam) {
    using namespace win32::detail;
    // The chain is the one this thread is calling; the handle is not needed to find it.
    if (t_calls.empty()) return 0;
    Call& call = *t_calls.back();
    return CallFrom(call, call.position + 1, nCode, wParam, lParam);
}

BOOL CallMsgFilterW(LPMSG lpMsg, int nCode) {
    if (!lpMsg) return FALSE;
    return win32::detail::CallHooks(WH_MSGFILTER, nCode, 0, reinterpret_cast<LPARAM>(lpMsg)) != 0 ? TRUE : FALSE;
}
