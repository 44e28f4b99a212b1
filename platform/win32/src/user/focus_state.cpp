// The per-thread focus records.
#include "win32/detail/focus_state.h"

#include <map>

#include "win32/detail/activation.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"

namespace win32::detail {
namespace {

struct FocusTable {
    std::map<DWORD, ThreadFocus> threads;
    HWND foreground = nullptr;
};

FocusTable& Table() {
    static FocusTable table;
    return table;
}

void ResetFocus() {
    UserLock lock;
    Table() = FocusTable{};
}

ResetRegistration g_reset(reset_order::Windows, &ResetFocus);

}  // namespace

ThreadFocus& FocusOf(DWORD threadId) { return Table().threads[threadId]; }

HWND& ForegroundWindow() { return Table().foreground; }

void ForgetWindow(HWND hwnd) {
    UserLock lock;
    FocusTable& t = Table();
    for (auto& [id, f] : t.threads) {
        if (f.active == hwnd) f.active = nullptr;
        if (f.focus == hwnd) f.focus = nullptr;
        if (f.capture == hwnd) f.capture = nullptr;
    }
    if (t.foreground == hwnd) t.foreground = nullptr;
}

}  // namespace win32::detail
