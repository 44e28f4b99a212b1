// The window procedure of the EDIT class.
#include <algorithm>
#include <cstring>

#include "../common/state_window_proc.h"
#include "edit_state.h"
#include "win32/caret.h"
#include "win32/cursors.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/coordinates.h"
#include "win32/detail/edit_class.h"
#include "win32/edit_control.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"
#include "win32/scroll_bars.h"
#include "win32/system_metrics.h"
#include "win32/virtual_keys.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

// Font metrics come before the layout and the layout before the scroll bars, since each step reads
// what the previous one stored. The text goes straight into the state, so creating a control
// records no undo step and sends no notification here.
void Create(State& s, const CREATESTRUCTW& cs) {
    DWORD style = static_cast<DWORD>(cs.style);
    if ((style & ES_PASSWORD) && !(style & ES_MULTILINE)) s.passwordChar = kDefaultPasswordChar;
    // A name whose value fits in 16 bits is a resource ordinal, not a pointer, and must not be
    // read as a string.
    if (cs.lpszName && !IS_INTRESOURCE(cs.lpszName)) s.text = cs.lpszName;
    UpdateFontMetrics(s);
    Relayout(s);
    UpdateScrollBars(s);
}

// A new font changes both line height and text widths, so the metrics, the line breaks, the scroll
// position and the scroll bars are redone in that order. A null handle is stored as it is;
// measuring and painting then select the system font.
void SetFont(State& s, WPARAM wParam, LPARAM lParam) {
    s.font = reinterpret_cast<HFONT>(wParam);
    UpdateFontMetrics(s);
    Relayout(s);
    ScrollCaretIntoView(s);
    UpdateScrollBars(s);
    if (s.focused) {
        // The caret takes the height of the new font.
        DestroyCaret();
        // A caret's size is fixed at creation and a new caret starts hidden, so it has to be
        // placed and shown again.
        CreateCaret(s.hwnd, nullptr, 1, s.lineHeight);
        PlaceCaret(s);
        ShowCaret(s.hwnd);
    }
    // The low word of lParam is the sender's redraw flag.
    if (LOWORD(static_cast<DWORD_PTR>(lParam))) Invalidate(s);
}

// The flag is set before anything else because PlaceCaret does nothing while s.focused is false.
// The caret lives only as long as the focus, since a thread's message queue has just one to share
// between its windows.
void Focus(State& s, bool gained) {
    s.focused = gained;
    if (gained) {
        CreateCaret(s.hwnd, nullptr, 1, s.lineHeight);
        PlaceCaret(s);
        ShowCaret(s.hwnd);
    } else {
        // A drag ends with the focus, so later mouse moves no longer extend the selection.
        s.tracking = false;
        HideCaret(s.hwnd);
        DestroyCaret();
    }
    // The selection shows only with the focus, unless ES_NOHIDESEL.
    if (s.HasSelection() && !(Style(s) & ES_NOHIDESEL)) Invalidate(s);
    Notify(s, gained ? EN_SETFOCUS : EN_KILLFOCUS);
}

void Paint(State& s, WPARAM wParam) {
    // A nonzero wParam is a device context supplied by the sender, as with WM_PRINTCLIENT. The
    // whole client area is drawn into it and BeginPaint is skipped.
    if (wParam) {
        RECT client{};
        GetClientRect(s.hwnd, &client);
        PaintEdit(s, reinterpret_cast<HDC>(wParam), client);
        return;
    }
    // BeginPaint validates the update region; without it WM_PAINT would keep arriving.
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(s.hwnd, &ps);
    if (hdc) PaintEdit(s, hdc, ps.rcPaint);
    EndPaint(s.hwnd, &ps);
}

// The capacity counts the terminator, while the returned length does not. With ten characters of
// text and a capacity of 5, four are copied, a zero follows and 4 is returned.
LRESULT GetText(const State& s, WPARAM capacity, LPARAM lParam) {
    auto* buffer = reinterpret_cast<WCHAR*>(lParam);
    // The zero check also keeps capacity - 1 from wrapping round to a huge value.
    if (!buffer || IS_INTRESOURCE(buffer) || capacity == 0) return 0;
    size_t n = std::min<size_t>(s.text.size(), capacity - 1);
    std::memcpy(buffer, s.text.data(), n * sizeof(WCHAR));
    buffer[n] = 0;
    return static_cast<LRESULT>(n);
}

// Serves size and style changes alike, as both can alter where lines break. The layout must be
// current before the caret is scrolled to, and the scroll position final before the bars and the
// caret are set from it.
void Resized(State& s) {
    Relayout(s);
    ScrollCaretIntoView(s);
    UpdateScrollBars(s);
    PlaceCaret(s);
    Invalidate(s);
}

// Each request becomes a relative distance for ScrollLines or ScrollHorizontally, which clamp it
// and report whether the view moved. A request at the end of the range therefore sends no
// notification and causes no repaint.
void ScrollBar(State& s, bool vertical, WORD request, WORD position) {
    bool moved = false;
    if (vertical) {
        int page = VisibleLines(s);
        switch (request) {
        case SB_LINEUP: moved = ScrollLines(s, -1); break;
        case SB_LINEDOWN: moved = ScrollLines(s, 1); break;
        case SB_PAGEUP: moved = ScrollLines(s, -page); break;
        case SB_PAGEDOWN: moved = ScrollLines(s, page); break;
        case SB_TOP: moved = ScrollLines(s, -s.firstLine); break;
        // The line count is deliberately more than enough: ScrollLines stops at the last line.
        case SB_BOTTOM: moved = ScrollLines(s, static_cast<int>(s.lines.size())); break;
        case SB_THUMBPOSITION:
        // The thumb position is absolute, so the current first line is subtracted to get a
        // distance.
        case SB_THUMBTRACK: moved = ScrollLines(s, position - s.firstLine); break;
        default: break;
        }
    } else {
        int step = s.aveCharWidth;
        switch (request) {
        case SB_LINELEFT: moved = ScrollHorizontally(s, -step); break;
        case SB_LINERIGHT: moved = ScrollHorizontally(s, step); break;
        case SB_PAGELEFT: moved = ScrollHorizontally(s, -step * 8); break;
        case SB_PAGERIGHT: moved = ScrollHorizontally(s, step * 8); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: moved = ScrollHorizontally(s, position - s.xOffset); break;
        default: break;
        }
    }
    if (!moved) return;
    Notify(s, vertical ? EN_VSCROLL : EN_HSCROLL);
    UpdateScrollBars(s);
    PlaceCaret(s);
    Invalidate(s);
}

// Movements smaller than a notch are collected in wheelCarry, so fine-grained wheels scroll too. A
// positive delta scrolls towards the start of the text, hence the negated notch count below.
void Wheel(State& s, int delta) {
    if (!Multiline(s)) return;
    // Three lines remain in force if the system setting can't be read.
    UINT perNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    s.wheelCarry += delta;
    // With a WHEEL_DELTA of 120, three movements of 50 bring the carry to 150: one notch is taken
    // and 30 stays. Division truncates towards zero, so negative movements behave the same way.
    int notches = s.wheelCarry / WHEEL_DELTA;
    s.wheelCarry -= notches * WHEEL_DELTA;
    // WHEEL_PAGESCROLL (all bits set) and anything larger than a page scroll a page a notch.
    int lines = static_cast<int>(std::min<UINT>(perNotch, static_cast<UINT>(VisibleLines(s))));
    if (notches == 0 || !ScrollLines(s, -notches * lines)) return;
    Notify(s, EN_VSCROLL);
    UpdateScrollBars(s);
    PlaceCaret(s);
    Invalidate(s);
}

// The signed macros matter because during a capture the mouse can be left of or above the client
// area, giving negative coordinates.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// An empty optional means the message was not handled, which keeps it distinct from a handled
// message whose result is 0.
std::optional<LRESULT> WindowMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE: Create(s, *reinterpret_cast<const CREATESTRUCTW*>(lParam)); return 0;
    case WM_SETTEXT: {
        auto* text = reinterpret_cast<LPCWSTR>(lParam);
        SetText(s, text && !IS_INTRESOURCE(text) ? std::u16string_view(text) : std::u16string_view());
        return TRUE;
    }
    case WM_GETTEXT: return GetText(s, wParam, lParam);
    case WM_GETTEXTLENGTH: return s.Length();
    case WM_SETFONT: SetFont(s, wParam, lParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_SIZE: Resized(s); return 0;
    case WM_STYLECHANGED: Resized(s); return 0;
    case WM_ENABLE: Invalidate(s); return 0;
    case WM_SETFOCUS: Focus(s, true); return 0;
    case WM_KILLFOCUS: Focus(s, false); return 0;
    case WM_GETDLGCODE: return DialogCode(s, lParam);
    case WM_KEYDOWN: KeyDown(s, static_cast<UINT>(wParam)); return 0;
    case WM_CHAR: Char(s, static_cast<WCHAR>(wParam)); return 0;
    // Alt+Backspace undoes, as Ctrl+Z does.
    case WM_SYSKEYDOWN:
        // Bit 29 of lParam is set while Alt is held down.
        if (wParam == VK_BACK && (static_cast<DWORD>(lParam) & (1u << 29))) {
            SendMessageW(s.hwnd, WM_UNDO, 0, 0);
            return 0;
        }
        return std::nullopt;
    case WM_LBUTTONDOWN: ButtonDown(s, wParam, PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(s, PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: MouseMove(s, wParam, PointOf(lParam)); return 0;
    case WM_LBUTTONUP: ButtonUp(s); return 0;
    // Once the capture is lost the button's release may go elsewhere, so the drag is ended here.
    // ButtonUp's own ReleaseCapture also leads here, harmlessly, as it has already cleared the
    // flag.
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE: s.tracking = false; return 0;
    // The right button's release opens the context menu, as the default procedure does.
    case WM_RBUTTONUP: {
        POINT pt = PointOf(lParam);
        ClientToScreen(s.hwnd, &pt);
        // ContextMenu expects screen coordinates, so the point is converted first.
        SendMessageW(s.hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(s.hwnd), MAKELPARAM(pt.x, pt.y));
        return 0;
    }
    case WM_CONTEXTMENU: ContextMenu(s, lParam); return 0;
    // The cast to SHORT keeps the sign: a high word of 0xFF88 becomes -120.
    case WM_MOUSEWHEEL: Wheel(s, static_cast<SHORT>(HIWORD(wParam))); return 0;
    case WM_VSCROLL: ScrollBar(s, true, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_HSCROLL: ScrollBar(s, false, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CUT: Cut(s); return 0;
    case WM_COPY: Copy(s); return 0;
    case WM_PASTE: Paste(s); return 0;
    case WM_CLEAR: Clear(s); return 0;
    // A read-only control answers FALSE without calling Undo.
    case WM_UNDO: return !ReadOnly(s) && Undo(s) ? TRUE : FALSE;
    case WM_ERASEBKGND: return TRUE;  // painting fills the background with the parent's brush
    case WM_PRINTCLIENT:
    case WM_PAINT: Paint(s, wParam); return 0;
    case WM_SETCURSOR:
        // Only the client area gets the I-beam; borders and scroll bars are left to the default
        // handling.
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) == HTCLIENT) {
            // The parent decides first, as for any window; the I-beam otherwise.
            if (HWND parent = GetParent(s.hwnd); parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam))
                return TRUE;
            SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
            return TRUE;
        }
        return std::nullopt;
    default: return EditMessage(s, msg, wParam, lParam);
    }
}

}  // namespace
}  // namespace win32::detail::edit

namespace win32::detail {

LRESULT EditWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc(hwnd, msg, wParam, lParam, &edit::WindowMessage);
}

}  // namespace win32::detail
