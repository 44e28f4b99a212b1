// TTF_SUBCLASS: the control puts its own procedure in front of the tool's window and relays
// that window's mouse messages to itself, so the owner need not send TTM_RELAYEVENT.
#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "tooltip_state.h"
#include "win32/detail/platform_state.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

// One window's record: the procedure that was in place before SubclassProc, and the tooltips to
// relay to. A tooltip with two tools on the window is listed twice, so removing one tool leaves
// the other's entry working.
struct Subclassed {
    WNDPROC previous = nullptr;
    std::vector<HWND> tips;  // one entry per subclassing tool
};

struct Table {
    std::mutex mutex;
    std::unordered_map<HWND, Subclassed> windows;
};

Table& TheTable() {
    static Table table;
    return table;
}

void ResetTable() {
    std::lock_guard lock(TheTable().mutex);
    TheTable().windows.clear();
}

ResetRegistration g_reset(reset_order::Windows, &ResetTable);

bool IsMouseMessage(UINT msg) {
    // The wheel messages are numbered above WM_MBUTTONUP, so they are not relayed.
    return (msg >= WM_MOUSEFIRST && msg <= WM_MBUTTONUP) || msg == WM_NCMOUSEMOVE ||
           (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONUP);
}

// Works from a copy of the record and holds no lock while it sends. A tooltip or the previous
// procedure may come back into Subclass or Unsubclass, which take the same non-recursive mutex.
LRESULT SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    WNDPROC previous = nullptr;
    std::vector<HWND> tips;
    {
        std::lock_guard lock(TheTable().mutex);
        auto it = TheTable().windows.find(hwnd);
        if (it != TheTable().windows.end()) {
            previous = it->second.previous;
            tips = it->second.tips;
            // The record ends with the window, so a later window given the same handle value
            // starts afresh. The copy in `previous` still serves this last message.
            if (msg == WM_NCDESTROY) TheTable().windows.erase(it);
        }
    }
    if (msg == WM_NCDESTROY && previous) SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    if (IsMouseMessage(msg)) {
        // The position comes as two signed 16-bit halves in screen coordinates. The SHORT casts
        // keep points left of or above the primary monitor negative: 0xFFF6 is -10, not 65526.
        const DWORD pos = GetMessagePos();
        MSG relayed{hwnd, msg, wParam, lParam, static_cast<DWORD>(GetMessageTime()),
                    POINT{static_cast<SHORT>(LOWORD(pos)), static_cast<SHORT>(HIWORD(pos))}};
        // Sorting brings repeated handles together for std::unique, so a tooltip with several
        // tools on this window gets each message once.
        std::sort(tips.begin(), tips.end());
        tips.erase(std::unique(tips.begin(), tips.end()), tips.end());
        for (HWND tip : tips)
            if (IsWindow(tip)) SendMessageW(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
    }
    return previous ? CallWindowProcW(previous, hwnd, msg, wParam, lParam) : DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

void Subclass(State& s, const Tool& tool) {
    const HWND window = tool.Window();
    if (!window || !IsWindow(window)) return;
    std::unique_lock lock(TheTable().mutex);
    // Only the window's first tool swaps the procedure. A second swap would read back SubclassProc
    // as the previous procedure, and it would then call itself without end.
    auto [it, added] = TheTable().windows.try_emplace(window);
    it->second.tips.push_back(s.hwnd);
    if (!added) return;
    lock.unlock();
    auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    lock.lock();
    // The record is looked up again because it may have been erased while the lock was off.
    if (auto again = TheTable().windows.find(window); again != TheTable().windows.end())
        again->second.previous = previous;
}

void Unsubclass(State& s, const Tool& tool) {
    const HWND window = tool.Window();
    WNDPROC restore = nullptr;
    {
        std::lock_guard lock(TheTable().mutex);
        auto it = TheTable().windows.find(window);
        if (it == TheTable().windows.end()) return;
        auto& tips = it->second.tips;
        // Takes out one entry, not all that match: the same tooltip may have other tools on this
        // window.
        if (auto t = std::find(tips.begin(), tips.end(), s.hwnd); t != tips.end()) tips.erase(t);
        if (!tips.empty()) return;
        // Only a procedure still first in line can be taken out; otherwise it stays and
        // passes everything on.
        if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&SubclassProc)) return;
        restore = it->second.previous;
        TheTable().windows.erase(it);
    }
    if (restore) SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(restore));
}

}  // namespace win32::detail::tooltip
