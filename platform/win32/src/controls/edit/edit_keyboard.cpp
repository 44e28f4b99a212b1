// Keys and characters: caret movement and selection with Shift, words with Ctrl, deleting,
// and the clipboard and undo shortcuts, which the control sends itself as messages so a
// subclass sees them as it sees them from a menu.
#include <unicode/uchar.h>

#include "edit_state.h"
#include "win32/beep.h"
#include "win32/dialog_codes.h"
#include "win32/edit_control.h"
#include "win32/messages.h"
#include "win32/virtual_keys.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

// GetKeyState sets the high bit of its SHORT while the key is down, which makes it negative.
bool Held(int vk) { return GetKeyState(vk) < 0; }

bool IsLowSurrogate(char16_t ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

// One character back or forward, keeping "\r\n" and surrogate pairs whole.
int PreviousBoundary(const State& s, int i) {
    if (i <= 0) return 0;
    const std::u16string& t = s.text;
    // With "ab\r\n" and i = 4, units 3 and 2 are the break, so the result is 2 and the caret never
    // lands between them.
    if (i >= 2 && t[static_cast<size_t>(i - 1)] == u'\n' && t[static_cast<size_t>(i - 2)] == u'\r') return i - 2;
    if (i >= 2 && IsLowSurrogate(t[static_cast<size_t>(i - 1)]) && t[static_cast<size_t>(i - 2)] >= 0xD800 &&
        t[static_cast<size_t>(i - 2)] <= 0xDBFF)
        return i - 2;
    return i - 1;
}

int NextBoundary(const State& s, int i) {
    int n = s.Length();
    if (i >= n) return n;
    const std::u16string& t = s.text;
    if (i + 1 < n && t[static_cast<size_t>(i)] == u'\r' && t[static_cast<size_t>(i + 1)] == u'\n') return i + 2;
    if (i + 1 < n && t[static_cast<size_t>(i)] >= 0xD800 && t[static_cast<size_t>(i)] <= 0xDBFF &&
        IsLowSurrogate(t[static_cast<size_t>(i + 1)]))
        return i + 2;
    // A lone '\r' or an unpaired surrogate is stepped over as a single unit.
    return i + 1;
}

// Keeping the anchor extends the selection; otherwise anchor and caret meet at the index.
// SetSelection returns early when nothing changes, but the scrolling below still runs, so a key
// that cannot move the caret still brings it into view.
void MoveCaret(State& s, int index, bool extend) {
    SetSelection(s, extend ? s.anchor : index, index);
    if (ScrollCaretIntoView(s)) {
        UpdateScrollBars(s);
        Invalidate(s);
    }
    // Placed again because SetSelection placed it before the scroll.
    PlaceCaret(s);
}

// The index on another line nearest to the caret's horizontal position.
int IndexOnLine(const State& s, int line) {
    POINT caret = PositionOf(s, s.caret);
    RECT r = FormatRect(s);
    int y = static_cast<int>(r.top) + (line - s.firstLine) * s.lineHeight;
    return IndexFromPoint(s, POINT{caret.x, y});
}

void DeleteRange(State& s, int from, int to) {
    // Tested before read-only, so Backspace at the start or Delete at the end stays silent.
    if (from == to) return;
    if (ReadOnly(s)) {
        MessageBeep(MB_OK);
        return;
    }
    // ReplaceSelection works on the selection, so the range is selected first. The undo step
    // records that selection too, so undoing brings the text back selected.
    SetSelection(s, from, to);
    ReplaceSelection(s, u"", Source::Delete, true);
}

void Arrow(State& s, UINT vk, bool shift, bool ctrl) {
    // Up and Down come here only from a single-line control, where they act as Left and Right.
    bool back = vk == VK_LEFT || vk == VK_UP;
    if (!shift && s.HasSelection() && !ctrl) {
        // An arrow first collapses the selection to its end on that side.
        if (!Multiline(s) || vk == VK_LEFT || vk == VK_RIGHT) {
            MoveCaret(s, back ? s.SelStart() : s.SelEnd(), false);
            return;
        }
    }
    int target;
    if (ctrl)
        target = back ? PreviousWordStart(s.text, s.caret) : NextWordStart(s.text, s.caret);
    else
        target = back ? PreviousBoundary(s, s.caret) : NextBoundary(s, s.caret);
    MoveCaret(s, target, shift);
}

void Vertical(State& s, int lines, bool shift) {
    int line = std::clamp(LineOf(s, s.caret) + lines, 0, static_cast<int>(s.lines.size()) - 1);
    MoveCaret(s, IndexOnLine(s, line), shift);
}

}  // namespace

void KeyDown(State& s, UINT vk) {
    bool shift = Held(VK_SHIFT);
    bool ctrl = Held(VK_CONTROL);
    bool multi = Multiline(s);
    switch (vk) {
    case VK_LEFT:
    case VK_RIGHT: Arrow(s, vk, shift, ctrl); break;
    case VK_UP:
    case VK_DOWN:
        // A single line moves along itself.
        if (!multi)
            Arrow(s, vk, shift, ctrl);
        else
            Vertical(s, vk == VK_UP ? -1 : 1, shift);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        if (multi) Vertical(s, (vk == VK_PRIOR ? -1 : 1) * VisibleLines(s), shift);
        break;
    case VK_HOME: {
        // A line here is a laid-out one, so in wrapped text Home goes to the start of the row, not
        // of the paragraph.
        const Line& l = s.lines[static_cast<size_t>(LineOf(s, s.caret))];
        MoveCaret(s, ctrl ? 0 : l.start, shift);
        break;
    }
    case VK_END: {
        const Line& l = s.lines[static_cast<size_t>(LineOf(s, s.caret))];
        // The length leaves out the break, so End stops before "\r\n".
        MoveCaret(s, ctrl ? s.Length() : l.start + l.length, shift);
        break;
    }
    case VK_DELETE:
        if (shift)
            SendMessageW(s.hwnd, WM_CUT, 0, 0);
        else if (s.HasSelection())
            DeleteRange(s, s.SelStart(), s.SelEnd());
        else
            DeleteRange(s, s.caret, ctrl ? NextWordStart(s.text, s.caret) : NextBoundary(s, s.caret));
        break;
    case VK_INSERT:
        if (shift) SendMessageW(s.hwnd, WM_PASTE, 0, 0);
        else if (ctrl) SendMessageW(s.hwnd, WM_COPY, 0, 0);
        break;
    default: break;
    }
}

// Shortcuts and deletions return from the switch; only text to be inserted reaches the checks
// below it. Those checks come after the characters the control ignores, so ignored ones do not
// beep.
void Char(State& s, WCHAR ch) {
    bool multi = Multiline(s);
    switch (ch) {
    case 0x01: SetSelection(s, 0, s.Length()); return;  // Ctrl+A
    case 0x03: SendMessageW(s.hwnd, WM_COPY, 0, 0); return;
    case 0x16: SendMessageW(s.hwnd, WM_PASTE, 0, 0); return;
    case 0x18: SendMessageW(s.hwnd, WM_CUT, 0, 0); return;
    case 0x1A: SendMessageW(s.hwnd, WM_UNDO, 0, 0); return;
    case 0x08:
        if (s.HasSelection())
            DeleteRange(s, s.SelStart(), s.SelEnd());
        else
            DeleteRange(s, PreviousBoundary(s, s.caret), s.caret);
        return;
    case 0x7F:  // Ctrl+Backspace
        if (s.HasSelection())
            DeleteRange(s, s.SelStart(), s.SelEnd());
        else
            DeleteRange(s, PreviousWordStart(s.text, s.caret), s.caret);
        return;
    default: break;
    }
    std::u16string insert;
    if (ch == u'\r' || ch == u'\n') {
        if (!multi) return;
        // Either character becomes the full break, which the boundary functions then treat as one:
        // a single Backspace removes both units.
        insert = u"\r\n";
    } else if (ch == u'\t') {
        if (!multi) return;  // a single line leaves Tab to the dialog
        insert = u"\t";
    } else if (ch < 0x20) {
        return;
    } else {
        // A character outside the basic plane arrives as two calls, one surrogate each. The second
        // continues the typing run at the caret and so shares the first one's undo step.
        insert.assign(1, ch);
    }
    if (ReadOnly(s)) {
        MessageBeep(MB_OK);
        return;
    }
    // u_isdigit accepts the decimal digits of other scripts as well as 0 to 9.
    if ((Style(s) & ES_NUMBER) && !u_isdigit(ch)) {
        MessageBeep(MB_OK);
        return;
    }
    ReplaceSelection(s, insert, Source::Typing, true);
}

LRESULT DialogCode(const State& s, LPARAM lParam) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (!Multiline(s)) return code;
    code |= DLGC_WANTALLKEYS;
    // A multi-line control leaves Escape, Tab (without Ctrl) and Enter (without
    // ES_WANTRETURN) to the dialog.
    if (const auto* msg = reinterpret_cast<const MSG*>(lParam); msg && msg->message == WM_KEYDOWN) {
        WPARAM vk = msg->wParam;
        bool leave = vk == VK_ESCAPE || (vk == VK_TAB && !Held(VK_CONTROL)) ||
                     (vk == VK_RETURN && !(Style(s) & ES_WANTRETURN));
        if (leave) code &= ~DLGC_WANTALLKEYS;
    }
    return code;
}

}  // namespace win32::detail::edit
