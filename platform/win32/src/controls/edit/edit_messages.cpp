// The EM_* messages.
#include <cstring>

#include "edit_state.h"
#include "win32/edit_control.h"
#include "win32/fonts.h"
#include "win32/messages.h"
#include "win32/scroll_bars.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

// Through LONG, so that a -1 passed as 32 bits is still -1 when the upper half of a 64-bit
// parameter is zero: 0x00000000FFFFFFFF gives -1.
int Int(WPARAM w) { return static_cast<int>(static_cast<LONG>(w)); }
int Int(LPARAM l) { return static_cast<int>(static_cast<LONG>(l)); }

// Out-of-range lines go to the nearest one. The lines must not be empty, or the clamp has no valid
// range.
const Line& LineAt(const State& s, int line) { return s.lines[static_cast<size_t>(std::clamp(line, 0, static_cast<int>(s.lines.size()) - 1))]; }

// For use after the layout or the scroll position has changed: the bars and the caret follow from
// both.
void Rescrolled(State& s) {
    UpdateScrollBars(s);
    PlaceCaret(s);
    Invalidate(s);
}

LRESULT GetSel(const State& s, WPARAM wParam, LPARAM lParam) {
    DWORD start = static_cast<DWORD>(s.SelStart());
    DWORD end = static_cast<DWORD>(s.SelEnd());
    if (auto* p = reinterpret_cast<DWORD*>(wParam)) *p = start;
    if (auto* p = reinterpret_cast<DWORD*>(lParam)) *p = end;
    // The packed result has 16 bits for each position, so a selection ending at 70000 returns -1.
    // The pointers have already received the full values by then.
    if (start > 0xFFFF || end > 0xFFFF) return -1;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
}

// start -1 removes the selection; 0 and -1 select everything; a negative end is the end.
void SetSel(State& s, WPARAM wParam, LPARAM lParam) {
    int start = Int(wParam);
    int end = Int(lParam);
    // Tested before the end is looked at, so any end will do. The caret stays where it is.
    if (start == -1) {
        SetSelection(s, s.caret, s.caret);
        return;
    }
    if (end < 0) end = s.Length();
    // Only values below -1 get here, since -1 has returned above.
    if (start < 0) start = s.Length();
    // The start becomes the anchor and the end the caret, so a start above the end puts the caret
    // at the lower side. Positions past the text are clamped by SetSelection.
    SetSelection(s, start, end);
}

LRESULT ReplaceSel(State& s, WPARAM wParam, LPARAM lParam) {
    auto* text = reinterpret_cast<LPCWSTR>(lParam);
    std::u16string_view insert = text ? std::u16string_view(text) : std::u16string_view();
    // A null text counts as empty and deletes the selection. Source::Replace skips the case
    // conversion but not the text limit. With wParam zero, a replacement that goes through also
    // empties the undo step.
    ReplaceSelection(s, insert, Source::Replace, wParam != 0);
    return 0;
}

// The first word of the buffer holds its size in characters; the line is copied without a terminator.
LRESULT GetLine(const State& s, WPARAM wParam, LPARAM lParam) {
    auto* buffer = reinterpret_cast<WCHAR*>(lParam);
    if (!buffer) return 0;
    int line = Multiline(s) ? Int(wParam) : 0;
    WORD capacity = 0;
    // Read before the copy below overwrites it, and through memcpy because the buffer is typed as
    // characters.
    std::memcpy(&capacity, buffer, sizeof(capacity));
    if (line < 0 || line >= static_cast<int>(s.lines.size()) || capacity == 0) return 0;
    const Line& l = s.lines[static_cast<size_t>(line)];
    // A line of 10 characters with a capacity of 4 copies 4. The returned count is the caller's
    // only sign of where the text ends.
    int n = std::min<int>(l.length, capacity);
    std::memcpy(buffer, s.text.data() + l.start, static_cast<size_t>(n) * sizeof(WCHAR));
    return n;
}

LRESULT LineIndex(const State& s, WPARAM wParam) {
    int line = Int(wParam);
    if (line == -1) line = LineOf(s, s.caret);
    // Unlike LineAt, this does not clamp: a line that does not exist is reported as -1.
    if (line < 0 || line >= static_cast<int>(s.lines.size())) return -1;
    return s.lines[static_cast<size_t>(line)].start;
}

LRESULT LineLength(const State& s, WPARAM wParam) {
    if (!Multiline(s)) return s.Length();
    int index = Int(wParam);
    if (index == -1) {
        // The unselected characters on the lines the selection touches.
        const Line& first = LineAt(s, LineOf(s, s.SelStart()));
        const Line& last = LineAt(s, LineOf(s, s.SelEnd()));
        // For a line starting at 10 with length 20 and a selection from 14 to 25 this is 4 + 5 =
        // 9. A selection that ends inside the line break would make the second part negative,
        // hence the max.
        return (s.SelStart() - first.start) + std::max(0, last.start + last.length - s.SelEnd());
    }
    // An index equal to the length is valid: it is the caret's place after the last character.
    if (index < 0 || index > s.Length()) return 0;
    return LineAt(s, LineOf(s, index)).length;
}

LRESULT LineFromChar(const State& s, WPARAM wParam) {
    int index = Int(wParam);
    if (index == -1) index = s.HasSelection() ? s.SelStart() : s.caret;
    // Clamped, so an index past the end gives the last line.
    return LineOf(s, std::clamp(index, 0, s.Length()));
}

LRESULT PosFromChar(const State& s, WPARAM wParam) {
    int index = Int(wParam);
    if (index < 0 || index >= s.Length()) return -1;
    POINT p = PositionOf(s, index);
    // Coordinates can be negative when the character is scrolled out of view; each keeps its low
    // 16 bits, so -5 is sent as 0xFFFB and has to be read as signed.
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
}

LRESULT CharFromPos(const State& s, LPARAM lParam) {
    // These macros extend the sign, so points left of or above the control stay negative.
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    int line = 0;
    int index = IndexFromPoint(s, pt, &line);
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(index), static_cast<WORD>(line)));
}

void SetLimit(State& s, WPARAM wParam) {
    UINT limit = static_cast<UINT>(wParam);
    // Zero asks for the largest limit of the control's kind.
    if (limit == 0) limit = Multiline(s) ? kMaxMultiLineLimit : kMaxSingleLineLimit;
    if (!Multiline(s)) limit = std::min(limit, kMaxSingleLineLimit);
    // Text already longer than the limit is kept. With 8 characters and a limit of 5,
    // ReplaceSelection finds no room and only deletions or shorter replacements of the selection
    // get through.
    s.limit = limit;
}

// A narrow margin from the font, as EC_USEFONTINFO asks.
int FontMargin(const State& s) { return std::max(1, s.aveCharWidth / 3); }

void SetMargins(State& s, WPARAM flags, LPARAM lParam) {
    // Tested before the single flags, because this value has their bits set as well and would
    // otherwise be taken for a request to set both margins from lParam.
    bool fromFont = LOWORD(static_cast<DWORD_PTR>(flags)) == LOWORD(EC_USEFONTINFO);
    if (fromFont) {
        s.leftMargin = s.rightMargin = FontMargin(s);
    } else {
        if (flags & EC_LEFTMARGIN) s.leftMargin = LOWORD(static_cast<DWORD_PTR>(lParam));
        if (flags & EC_RIGHTMARGIN) s.rightMargin = HIWORD(static_cast<DWORD_PTR>(lParam));
    }
    // The margins change the width available to the text, so the lines come first, then the scroll
    // position that depends on them.
    Relayout(s);
    ScrollCaretIntoView(s);
    Rescrolled(s);
}

void SetRect(State& s, LPARAM lParam, bool redraw) {
    if (const auto* r = reinterpret_cast<const RECT*>(lParam)) {
        s.customRect = true;
        s.rect = *r;
    } else {
        // A null rectangle drops the custom one.
        s.customRect = false;
    }
    Relayout(s);
    ScrollCaretIntoView(s);
    UpdateScrollBars(s);
    PlaceCaret(s);
    // Without redraw the layout, bars and caret are still brought up to date; only the repaint is
    // left to the sender.
    if (redraw) Invalidate(s);
}

LRESULT LineScroll(State& s, WPARAM wParam, LPARAM lParam) {
    if (!Multiline(s)) return FALSE;
    // wParam counts characters, turned into pixels by the average width: 3 at a width of 7 is 21.
    bool moved = ScrollHorizontally(s, Int(wParam) * s.aveCharWidth);
    // The call stands before the || so that it also runs when the horizontal scroll has already
    // moved.
    moved = ScrollLines(s, Int(lParam)) || moved;
    if (moved) Rescrolled(s);
    return TRUE;
}

LRESULT Scroll(State& s, WPARAM wParam) {
    if (!Multiline(s)) return FALSE;
    int page = VisibleLines(s);
    int lines = 0;
    switch (LOWORD(wParam)) {
    case SB_LINEUP: lines = -1; break;
    case SB_LINEDOWN: lines = 1; break;
    case SB_PAGEUP: lines = -page; break;
    case SB_PAGEDOWN: lines = page; break;
    default: return FALSE;
    }
    int before = s.firstLine;
    if (ScrollLines(s, lines)) Rescrolled(s);
    // Measured rather than taken from the request, since the view may move by fewer lines than
    // asked. A move of -3 travels in the low word as 0xFFFD.
    int moved = s.firstLine - before;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(static_cast<SHORT>(moved)), TRUE));
}

LRESULT SetReadOnly(State& s, WPARAM wParam) {
    // The flag lives in the window's style, so whoever reads the style sees the change.
    LONG style = GetWindowLongW(s.hwnd, GWL_STYLE);
    style = wParam ? (style | static_cast<LONG>(ES_READONLY)) : (style & ~static_cast<LONG>(ES_READONLY));
    SetWindowLongW(s.hwnd, GWL_STYLE, style);
    Invalidate(s);
    return TRUE;
}

void SetPasswordChar(State& s, WPARAM wParam) {
    if (Multiline(s)) return;
    // The character and ES_PASSWORD are changed together; zero clears both. Copy and Cut refuse to
    // work while a character is set.
    s.passwordChar = static_cast<WCHAR>(wParam);
    LONG style = GetWindowLongW(s.hwnd, GWL_STYLE);
    style = s.passwordChar ? (style | static_cast<LONG>(ES_PASSWORD)) : (style & ~static_cast<LONG>(ES_PASSWORD));
    SetWindowLongW(s.hwnd, GWL_STYLE, style);
    // The mask changes the width of the text as drawn, so layout and scrolling are worked out
    // again.
    Relayout(s);
    ScrollCaretIntoView(s);
    Rescrolled(s);
}

}  // namespace

std::optional<LRESULT> EditMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case EM_GETSEL: return GetSel(s, wParam, lParam);
    case EM_SETSEL: SetSel(s, wParam, lParam); return 0;
    case EM_REPLACESEL: return ReplaceSel(s, wParam, lParam);
    case EM_GETLINE: return GetLine(s, wParam, lParam);
    case EM_GETLINECOUNT: return static_cast<LRESULT>(s.lines.size());
    case EM_LINEINDEX: return LineIndex(s, wParam);
    case EM_LINELENGTH: return LineLength(s, wParam);
    case EM_LINEFROMCHAR: return LineFromChar(s, wParam);
    case EM_POSFROMCHAR: return PosFromChar(s, wParam);
    case EM_CHARFROMPOS: return CharFromPos(s, lParam);
    // A line number in a multi-line control, but a character index in a single-line one.
    case EM_GETFIRSTVISIBLELINE: return Multiline(s) ? s.firstLine : FirstVisibleChar(s);
    case EM_SCROLLCARET:
        if (ScrollCaretIntoView(s)) Rescrolled(s);
        return TRUE;
    case EM_LINESCROLL: return LineScroll(s, wParam, lParam);
    case EM_SCROLL: return Scroll(s, wParam);
    case EM_GETMODIFY: return s.modified ? TRUE : FALSE;
    case EM_SETMODIFY: s.modified = wParam != 0; return 0;
    case EM_LIMITTEXT: SetLimit(s, wParam); return 0;
    case EM_GETLIMITTEXT: return static_cast<LRESULT>(s.limit);
    case EM_CANUNDO: return s.undo.available ? TRUE : FALSE;
    // Read-only is tested first, so such a control keeps its undo step untouched.
    case EM_UNDO: return !ReadOnly(s) && Undo(s) ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER: s.undo = UndoStep{}; return 0;
    case EM_SETREADONLY: return SetReadOnly(s, wParam);
    case EM_SETPASSWORDCHAR: SetPasswordChar(s, wParam); return 0;
    case EM_GETPASSWORDCHAR: return s.passwordChar;
    case EM_SETMARGINS: SetMargins(s, wParam, lParam); return 0;
    case EM_GETMARGINS:
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(s.leftMargin), static_cast<WORD>(s.rightMargin)));
    case EM_GETRECT:
        if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = FormatRect(s);
        return 0;
    case EM_SETRECT: SetRect(s, lParam, true); return 0;
    case EM_SETRECTNP: SetRect(s, lParam, false); return 0;
    // Local memory handles, tab stops, word-break procedures and soft line breaks are not kept.
    case EM_GETHANDLE:
    case EM_SETHANDLE:
    case EM_GETTHUMB:
    case EM_FMTLINES:
    case EM_SETTABSTOPS:
    case EM_SETWORDBREAKPROC:
    case EM_GETWORDBREAKPROC: return 0;
    // No value means the message is not one of these, which differs from a handled message that
    // returns 0.
    default: return std::nullopt;
    }
}

}  // namespace win32::detail::edit
