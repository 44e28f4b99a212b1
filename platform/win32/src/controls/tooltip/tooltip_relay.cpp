// The pointer as relayed mouse messages report it, and the delays on the platform clock:
// a tip appears once the pointer has rested on a tool for the initial delay (the reshow
// delay when it comes straight from another tool's tip), stays for the autopop delay, and
// goes when the pointer leaves the tool or a button is pressed.
#include "tooltip_state.h"
#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/timers.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

bool IsButton(UINT msg) {
    switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONUP:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONUP: return true;
    default: return false;
    }
}

bool IsNonClient(UINT msg) { return msg == WM_NCMOUSEMOVE || (msg >= WM_NCLBUTTONDOWN && msg <= WM_NCMBUTTONDBLCLK); }

HWND RootOf(HWND hwnd) { return hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr; }

// Without TTS_ALWAYSTIP a tip shows only while its owner's window is active.
bool MayShow(const State& s, const Tool& tool) {
    if (!s.active) return false;
    if (s.Style() & TTS_ALWAYSTIP) return true;
    const HWND active = GetActiveWindow();
    if (!active) return false;
    const HWND owner = GetWindow(s.hwnd, GW_OWNER);
    return active == owner || active == RootOf(owner) || active == RootOf(tool.hwnd) ||
           active == RootOf(tool.Window());
}

void StartShowTimer(State& s, UINT delay) {
    s.pending = true;
    SetTimer(s.hwnd, kShowTimer, delay, nullptr);
}

void StopShowTimer(State& s) {
    s.pending = false;
    KillTimer(s.hwnd, kShowTimer);
}

// The pointer is on another tool (or none).
void ChangeTool(State& s, Tool* tool) {
    const bool wasShowing = s.showing;
    Hide(s);
    StopShowTimer(s);
    s.suppressed = false;
    if (!tool) {
        s.current.reset();
        return;
    }
    s.current = tool->Key();
    if (MayShow(s, *tool)) StartShowTimer(s, wasShowing ? ReshowDelay(s) : InitialDelay(s));
}

void ShowNow(State& s) {
    StopShowTimer(s);
    Tool* tool = s.Current();
    if (!tool || s.suppressed || !MayShow(s, *tool)) return;
    Show(s, *tool);
    if (!s.showing) return;
    SetTimer(s.hwnd, kAutoPopTimer, AutoPopDelay(s), nullptr);
    SetTimer(s.hwnd, kLeaveTimer, kLeaveCheckMs, nullptr);
}

// Whether the pointer, moved since the last relayed message, is still on the current tool.
bool PointerStillOnTool(State& s) {
    POINT cursor{};
    GetCursorPos(&cursor);
    if (cursor.x == s.cursorAtRelay.x && cursor.y == s.cursorAtRelay.y) return true;
    Tool* tool = s.Current();
    if (!tool) return false;
    const HWND under = WindowFromPoint(cursor);
    // Over the tip itself its own mouse handling decides.
    if (under == s.hwnd) return true;
    if (under != tool->Window()) return false;
    if (tool->flags & TTF_IDISHWND) return true;
    POINT client = cursor;
    ScreenToClient(tool->hwnd, &client);
    return client.x >= tool->rect.left && client.x < tool->rect.right && client.y >= tool->rect.top &&
           client.y < tool->rect.bottom;
}

UINT Delay(const std::optional<UINT>& set, UINT fallback) { return set ? *set : fallback; }

}  // namespace

UINT InitialDelay(const State& s) { return Delay(s.initialDelay, GetDoubleClickTime()); }
UINT AutoPopDelay(const State& s) { return Delay(s.autoPopDelay, GetDoubleClickTime() * 10); }
UINT ReshowDelay(const State& s) { return Delay(s.reshowDelay, GetDoubleClickTime() / 5); }

LRESULT SetDelayTime(State& s, WPARAM kind, LPARAM value) {
    // The low word is the time; -1 (or any negative time) restores the default.
    const int time = static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(value)));
    const std::optional<UINT> set = time < 0 ? std::nullopt : std::optional<UINT>(static_cast<UINT>(time));
    switch (kind) {
    case TTDT_AUTOPOP: s.autoPopDelay = set; break;
    case TTDT_INITIAL: s.initialDelay = set; break;
    case TTDT_RESHOW: s.reshowDelay = set; break;
    case TTDT_AUTOMATIC:
        if (!set) {
            s.initialDelay = s.autoPopDelay = s.reshowDelay = std::nullopt;
        } else {
            s.initialDelay = *set;
            s.autoPopDelay = *set * 10;
            s.reshowDelay = *set / 5;
        }
        break;
    default: break;
    }
    return 0;
}

LRESULT GetDelayTime(const State& s, WPARAM kind) {
    switch (kind) {
    case TTDT_AUTOPOP: return AutoPopDelay(s);
    case TTDT_RESHOW: return ReshowDelay(s);
    case TTDT_INITIAL:
    case TTDT_AUTOMATIC: return InitialDelay(s);
    default: return -1;
    }
}

void Relay(State& s, const MSG* msg) {
    if (!msg || !msg->hwnd) return;
    const UINT m = msg->message;
    if (m != WM_MOUSEMOVE && m != WM_NCMOUSEMOVE && !IsButton(m)) return;
    POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
    POINT screen = point;
    if (IsNonClient(m))
        ScreenToClient(msg->hwnd, &point);
    else
        ClientToScreen(msg->hwnd, &screen);
    const bool moved = msg->hwnd != s.relayWindow || point.x != s.relayPoint.x || point.y != s.relayPoint.y;
    s.relayWindow = msg->hwnd;
    s.relayPoint = point;
    s.relayScreen = screen;
    GetCursorPos(&s.cursorAtRelay);
    if (!s.active) return;

    Tool* tool = ToolAt(s, msg->hwnd, point);
    const std::optional<ToolKey> key = tool ? std::optional<ToolKey>(tool->Key()) : std::nullopt;
    const bool changed = key != s.current;
    if (changed) ChangeTool(s, tool);
    if (!tool) return;

    if (IsButton(m)) {
        // A click puts the tip away until the pointer moves to another tool.
        Hide(s);
        StopShowTimer(s);
        s.suppressed = true;
        return;
    }
    if (changed || s.showing || s.suppressed) return;
    // The pointer must rest: every move restarts the wait.
    if ((!s.pending || moved) && MayShow(s, *tool)) StartShowTimer(s, InitialDelay(s));
}

void Timer(State& s, UINT_PTR id) {
    switch (id) {
    case kShowTimer: ShowNow(s); break;
    case kAutoPopTimer:
        if (s.tracked && s.current == s.tracked) {
            KillTimer(s.hwnd, kAutoPopTimer);
            break;
        }
        Hide(s);
        s.suppressed = true;
        break;
    case kLeaveTimer:
        if (s.tracked && s.current == s.tracked) {
            KillTimer(s.hwnd, kLeaveTimer);
            break;
        }
        if (!PointerStillOnTool(s)) ChangeTool(s, nullptr);
        break;
    default: break;
    }
}

void Activate(State& s, bool on) {
    s.active = on;
    if (on) return;
    Hide(s);
    StopShowTimer(s);
}

void PopUp(State& s) {
    // Shows the tip of the tool under the last relayed point at once.
    Tool* tool = ToolAt(s, s.relayWindow, s.relayPoint);
    if (!tool || !s.active) return;
    const ToolKey key = tool->Key();
    if (s.current != key) ChangeTool(s, tool);
    s.suppressed = false;
    if (Tool* t = s.Current()) {
        StopShowTimer(s);
        Show(s, *t);
        if (s.showing) {
            SetTimer(s.hwnd, kAutoPopTimer, AutoPopDelay(s), nullptr);
            SetTimer(s.hwnd, kLeaveTimer, kLeaveCheckMs, nullptr);
        }
    }
}

void ToolRemoved(State& s, const ToolKey& key) {
    if (s.tracked == key) s.tracked.reset();
    if (s.current != key) return;
    Hide(s);
    StopShowTimer(s);
    s.current.reset();
}

}  // namespace win32::detail::tooltip
