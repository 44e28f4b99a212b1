// Showing and hiding the tip: its size from the text, its default place near the pointer,
// and the owner's chance to place it itself (TTN_SHOW).
#include <algorithm>

#include "tooltip_state.h"
#include "win32/coordinates.h"
#include "win32/detail/non_client.h"
#include "win32/device_context.h"
#include "win32/messages.h"
#include "win32/monitors.h"
#include "win32/text_output.h"
#include "win32/painting.h"
#include "win32/timers.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

// Everything between the window's edge and its text, on each side.
FrameInsets TextInsets(const State& s) {
    const auto style = static_cast<DWORD>(GetWindowLongW(s.hwnd, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(s.hwnd, GWL_EXSTYLE));
    FrameInsets in = NonClientInsets(style, exStyle);
    in.left += kTextInsetX + s.margin.left;
    in.top += kTextInsetY + s.margin.top;
    in.right += kTextInsetX + s.margin.right;
    in.bottom += kTextInsetY + s.margin.bottom;
    return in;
}

SIZE TextSize(const State& s, const std::u16string& text) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return SIZE{0, 0};
    HGDIOBJ old = SelectObject(dc, s.Font());
    // A maximum tip width turns on word wrapping within the width left for the text.
    const FrameInsets in = TextInsets(s);
    const LONG wrap = s.maxWidth >= 0 ? std::max<LONG>(1, s.maxWidth - in.left - in.right) : 0x7FFF;
    RECT r{0, 0, wrap, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, TextFormat(s) | DT_CALCRECT);
    SelectObject(dc, old);
    DeleteDC(dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

RECT ScreenRectOfTool(const Tool& tool) {
    RECT r{};
    if (tool.flags & TTF_IDISHWND) {
        GetWindowRect(tool.Window(), &r);
        return r;
    }
    r = tool.rect;
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ClientToScreen(tool.hwnd, &tl);
    ClientToScreen(tool.hwnd, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

// Keeps the tip on the monitor of its anchor; a tip that would run off the bottom goes
// above the anchor instead.
POINT KeepOnScreen(POINT pos, SIZE size, LONG anchorTop) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(MonitorFromPoint(pos, MONITOR_DEFAULTTONEAREST), &info)) return pos;
    const RECT& m = info.rcMonitor;
    if (pos.y + size.cy > m.bottom) pos.y = anchorTop - size.cy;
    if (pos.x + size.cx > m.right) pos.x = m.right - size.cx;
    pos.x = std::max(pos.x, m.left);
    pos.y = std::max(pos.y, m.top);
    return pos;
}

POINT DefaultPosition(const State& s, const Tool& tool, SIZE size) {
    if ((tool.flags & TTF_TRACK) && s.tracked == tool.Key()) {
        if (tool.flags & TTF_ABSOLUTE) return s.trackPosition;
        return KeepOnScreen(s.trackPosition, size, s.trackPosition.y);
    }
    if (tool.flags & TTF_CENTERTIP) {
        const RECT r = ScreenRectOfTool(tool);
        POINT pos{(r.left + r.right - size.cx) / 2, r.bottom};
        return KeepOnScreen(pos, size, r.top);
    }
    POINT pos{s.relayScreen.x, s.relayScreen.y + kCursorDrop};
    return KeepOnScreen(pos, size, s.relayScreen.y);
}

constexpr UINT kQuiet = SWP_NOACTIVATE | SWP_NOOWNERZORDER;

}  // namespace

void NotifyTool(State& s, const Tool& tool, UINT code, NMHDR* header, LRESULT* result) {
    const HWND target = tool.hwnd;
    header->hwndFrom = s.hwnd;
    header->idFrom = tool.id;
    header->code = code;
    // WM_NOTIFY's wParam is the sending control's id (a tooltip's is normally 0); the tool is
    // named in the header.
    const auto controlId = static_cast<WPARAM>(static_cast<UINT>(GetDlgCtrlID(s.hwnd)));
    LRESULT r = 0;
    if (target && IsWindow(target))
        r = SendMessageW(target, WM_NOTIFY, controlId, reinterpret_cast<LPARAM>(header));
    if (result) *result = r;
}

void AdjustRect(const State& s, RECT& rect, bool larger) {
    const FrameInsets in = TextInsets(s);
    const LONG sign = larger ? 1 : -1;
    rect.left -= sign * in.left;
    rect.top -= sign * in.top;
    rect.right += sign * in.right;
    rect.bottom += sign * in.bottom;
}

SIZE TipSize(const State& s, const std::u16string& text) {
    const SIZE t = TextSize(s, text);
    RECT r{0, 0, t.cx, t.cy};
    AdjustRect(s, r, true);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void Show(State& s, Tool& tool) {
    const ToolKey key = tool.Key();
    const HWND hwnd = s.hwnd;
    std::u16string text = DisplayText(s, ResolveText(s, tool));
    Tool* t = s.Find(key);
    if (!IsWindow(hwnd) || !t) return;
    // A tool without text has no tip.
    if (text.empty()) {
        Hide(s);
        return;
    }
    s.current = key;
    s.shownText = std::move(text);
    // The window text is the tip's text, as the original's: owners that paint the tip read it there.
    SetWindowTextW(hwnd, s.shownText.c_str());
    if (!IsWindow(hwnd) || !(t = s.Find(key))) return;
    const SIZE size = TipSize(s, s.shownText);
    const POINT pos = DefaultPosition(s, *t, size);
    SetWindowPos(hwnd, HWND_TOPMOST, pos.x, pos.y, size.cx, size.cy, kQuiet);

    // TRUE: the owner has placed the tip (with SetWindowPos) and the control leaves it there.
    NMHDR header{};
    LRESULT placed = 0;
    NotifyTool(s, *t, TTN_SHOW, &header, &placed);
    if (!IsWindow(hwnd) || !(t = s.Find(key))) return;
    if (!placed) SetWindowPos(hwnd, HWND_TOPMOST, pos.x, pos.y, 0, 0, kQuiet | SWP_NOSIZE);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, kQuiet | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    InvalidateRect(hwnd, nullptr, TRUE);
    s.showing = true;
}

void Hide(State& s) {
    if (!s.showing) return;
    s.showing = false;
    KillTimer(s.hwnd, kAutoPopTimer);
    KillTimer(s.hwnd, kLeaveTimer);
    const HWND hwnd = s.hwnd;
    if (Tool* tool = s.Current()) {
        NMHDR header{};
        NotifyTool(s, *tool, TTN_POP, &header);
    }
    if (IsWindow(hwnd))
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, kQuiet | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
}

LRESULT TrackActivate(State& s, bool on, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    const ToolKey key{info->hwnd, info->uId};
    if (!on) {
        if (s.tracked == key) {
            Hide(s);
            s.tracked.reset();
        }
        return 0;
    }
    Tool* tool = s.Find(key);
    if (!tool || !(tool->flags & TTF_TRACK) || !s.active) return 0;
    KillTimer(s.hwnd, kShowTimer);
    s.pending = false;
    if (s.showing && s.current != key) Hide(s);
    s.tracked = key;
    Show(s, *tool);
    return 0;
}

LRESULT TrackPosition(State& s, LPARAM position) {
    s.trackPosition = POINT{GET_X_LPARAM(position), GET_Y_LPARAM(position)};
    if (!s.tracked || !s.showing || s.current != s.tracked) return 0;
    Tool* tool = s.Find(*s.tracked);
    if (!tool) return 0;
    RECT r{};
    GetWindowRect(s.hwnd, &r);
    const POINT pos = DefaultPosition(s, *tool, SIZE{r.right - r.left, r.bottom - r.top});
    SetWindowPos(s.hwnd, HWND_TOPMOST, pos.x, pos.y, 0, 0, kQuiet | SWP_NOSIZE);
    return 0;
}

}  // namespace win32::detail::tooltip
