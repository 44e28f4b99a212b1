// The window procedure of the tooltip class.
#include <optional>

#include "../common/state_window_proc.h"
#include "tooltip_state.h"
#include "win32/detail/tooltip_class.h"
#include "win32/hit_testing.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/timers.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::tooltip {
namespace {

// A tooltip is always a bordered pop-up tool window, whatever it was created with.
void ForceStyles(HWND hwnd) {
    // The styles are read, changed and written back so that the creator's other bits survive, such
    // as TTS_ALWAYSTIP, which MayShow tests later. WS_CHILD has to go because it excludes
    // WS_POPUP. TextInsets reads the same two style words, so the forced border also counts in the
    // tip's size.
    auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    style = (style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(style));
    auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(exStyle | WS_EX_TOOLWINDOW));
}

// BeginPaint also validates the update region; without it the system would keep sending WM_PAINT.
void Paint(State& s) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintTip(s, hdc);
    EndPaint(s.hwnd, &ps);
}

// The handle is only stored: the destructor deletes ownFont alone, so this font stays the caller's
// and must outlive its use here. A null handle makes Font() fall back to ownFont. The window keeps
// its size until the next Show measures the text again.
LRESULT SetFont(State& s, WPARAM wParam, LPARAM lParam) {
    s.font = reinterpret_cast<HFONT>(wParam);
    if (LOWORD(static_cast<DWORD_PTR>(lParam))) InvalidateRect(s.hwnd, nullptr, TRUE);
    return 0;
}

LRESULT HitTestSelf(State& s, WPARAM wParam, LPARAM lParam) {
    // A transparent tool's tip lets the pointer through to the window beneath it.
    if (Tool* tool = s.Current(); tool && (tool->flags & TTF_TRANSPARENT)) return HTTRANSPARENT;
    return DefWindowProcW(s.hwnd, WM_NCHITTEST, wParam, lParam);
}

// The pointer on a tip that is not transparent puts it away.
void PointerOnTip(State& s) {
    // Once the tip is hidden, further moves end here. The suppressed flag then keeps ShowNow from
    // bringing the tip back until ChangeTool or PopUp clears it.
    if (!s.showing) return;
    Hide(s);
    s.suppressed = true;
}

// Returns the previous width. Every negative value is stored as -1, meaning no limit and a single
// line: -5 becomes -1. From 0 up, TextFormat switches to word wrapping.
LRESULT SetMaxTipWidth(State& s, LPARAM lParam) {
    const int old = s.maxWidth;
    s.maxWidth = static_cast<int>(lParam);
    if (s.maxWidth < -1) s.maxWidth = -1;
    return old;
}

LRESULT GetMargin(const State& s, LPARAM lParam) {
    if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = s.margin;
    return 0;
}

// PaintTip and TextInsets both add these margins, so drawing and measuring agree. A visible tip is
// neither resized nor repainted here.
LRESULT SetMargin(State& s, LPARAM lParam) {
    if (auto* r = reinterpret_cast<const RECT*>(lParam)) s.margin = *r;
    return 0;
}

// The key carries serial 0, so the first tool with this window and id is measured. The width goes
// in the low word and the height in the high word: 120 by 20 gives 0x00140078. An unknown tool
// gives 0.
LRESULT BubbleSize(State& s, const TOOLINFOW* info) {
    if (!ValidInfo(info)) return 0;
    Tool* tool = s.Find(ToolKey{info->hwnd, info->uId});
    if (!tool) return 0;
    const SIZE size = TipSize(s, DisplayText(s, ResolveText(s, *tool)));
    return MAKELONG(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

LRESULT Adjust(const State& s, WPARAM larger, LPARAM lParam) {
    auto* r = reinterpret_cast<RECT*>(lParam);
    if (!r) return FALSE;
    AdjustRect(s, *r, larger != 0);
    return TRUE;
}

template <class T>
T* Ptr(LPARAM lParam) {
    return reinterpret_cast<T*>(lParam);
}

// An empty result means the message was not answered here, which differs from an answer of 0.
std::optional<LRESULT> ToolTipMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case TTM_ACTIVATE: Activate(s, wParam != 0); return 0;
    case TTM_SETDELAYTIME: return SetDelayTime(s, wParam, lParam);
    case TTM_GETDELAYTIME: return GetDelayTime(s, wParam);
    case TTM_RELAYEVENT: Relay(s, Ptr<const MSG>(lParam)); return 0;
    case TTM_ADDTOOLW: return AddTool(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_DELTOOLW: return DelTool(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_NEWTOOLRECTW: return NewToolRect(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_GETTOOLINFOW: return GetToolInfo(s, Ptr<TOOLINFOW>(lParam));
    case TTM_SETTOOLINFOW: return SetToolInfo(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_HITTESTW: return HitTest(s, Ptr<TTHITTESTINFOW>(lParam));
    case TTM_GETTEXTW: return GetText(s, wParam, Ptr<TOOLINFOW>(lParam));
    case TTM_UPDATETIPTEXTW: return UpdateTipText(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(s.tools.size());
    case TTM_ENUMTOOLSW: return EnumTools(s, wParam, Ptr<TOOLINFOW>(lParam));
    case TTM_GETCURRENTTOOLW: return GetCurrentTool(s, Ptr<TOOLINFOW>(lParam));
    case TTM_WINDOWFROMPOINT: {
        const POINT* p = Ptr<const POINT>(lParam);
        return p ? reinterpret_cast<LRESULT>(WindowFromPoint(*p)) : 0;
    }
    case TTM_TRACKACTIVATE: return TrackActivate(s, wParam != 0, Ptr<const TOOLINFOW>(lParam));
    case TTM_TRACKPOSITION: return TrackPosition(s, lParam);
    // The colour is an optional, so black (0) counts as set and does not fall back to the system
    // colour.
    case TTM_SETTIPBKCOLOR: s.background = static_cast<COLORREF>(wParam); return 0;
    case TTM_SETTIPTEXTCOLOR: s.textColor = static_cast<COLORREF>(wParam); return 0;
    case TTM_GETTIPBKCOLOR: return Background(s);
    case TTM_GETTIPTEXTCOLOR: return TextColor(s);
    case TTM_SETMAXTIPWIDTH: return SetMaxTipWidth(s, lParam);
    case TTM_GETMAXTIPWIDTH: return s.maxWidth;
    case TTM_SETMARGIN: return SetMargin(s, lParam);
    case TTM_GETMARGIN: return GetMargin(s, lParam);
    // Unlike a click on the tip, this leaves suppressed alone, so the next relayed move over the
    // same tool can start the wait again.
    case TTM_POP:
        Hide(s);
        return 0;
    case TTM_UPDATE:
        if (s.showing) InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case TTM_GETBUBBLESIZE: return BubbleSize(s, Ptr<const TOOLINFOW>(lParam));
    case TTM_ADJUSTRECT: return Adjust(s, wParam, lParam);
    case TTM_POPUP: PopUp(s); return 0;
    default: return std::nullopt;
    }
}

std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: s.ownFont = DefaultFont(); return 0;
    case WM_DESTROY:
        // Tools added with TTF_SUBCLASS have their windows released while the tooltip's handle
        // still exists.
        for (const Tool& tool : s.tools)
            if (tool.flags & TTF_SUBCLASS) Unsubclass(s, tool);
        return std::nullopt;
    case WM_NCHITTEST: return HitTestSelf(s, wParam, lParam);
    // A click must not take activation from the owner: MayShow compares the active window unless
    // TTS_ALWAYSTIP is set. The button message still arrives and hides the tip.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: PointerOnTip(s); return 0;
    case WM_TIMER: Timer(s, wParam); return 0;
    case WM_ERASEBKGND: return 1;  // WM_PAINT fills the whole client area
    case WM_PAINT:
        // A nonzero wParam is a device context supplied by the sender, so BeginPaint and EndPaint
        // are skipped.
        if (wParam)
            PaintTip(s, reinterpret_cast<HDC>(wParam));
        else
            Paint(s);
        return 0;
    case WM_PRINTCLIENT: PaintTip(s, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_SETFONT: return SetFont(s, wParam, lParam);
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.Font());
    default: return ToolTipMessage(s, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace win32::detail::tooltip

namespace win32::detail {

LRESULT ToolTipWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<tooltip::State>(hwnd, msg, wParam, lParam, &tooltip::WindowMessage,
                                           [](tooltip::State& s) { tooltip::ForceStyles(s.hwnd); });
}

}  // namespace win32::detail
