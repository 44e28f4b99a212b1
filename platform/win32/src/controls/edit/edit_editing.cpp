// Changing the text: limits, case conversion, undo, the modify flag and the notifications
// the parent receives, sent synchronously from inside the message that made the change.
#include <unicode/uchar.h>

#include "edit_state.h"
#include "win32/edit_control.h"
#include "win32/messages.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

bool IsHighSurrogate(char16_t ch) { return ch >= 0xD800 && ch <= 0xDBFF; }

// At most n units of text, never half a surrogate pair or of a line break.
std::u16string_view Prefix(std::u16string_view text, size_t n) {
    if (n >= text.size()) return text;
    if (n > 0 && (IsHighSurrogate(text[n - 1]) || (text[n - 1] == u'\r' && text[n] == u'\n'))) --n;
    return text.substr(0, n);
}

std::u16string ConvertCase(std::u16string_view text, DWORD style) {
    std::u16string out(text);
    if (!(style & (ES_UPPERCASE | ES_LOWERCASE))) return out;
    for (char16_t& ch : out)
        ch = static_cast<char16_t>((style & ES_UPPERCASE) ? u_toupper(ch) : u_tolower(ch));
    return out;
}

// The text after replacing the selection.
std::u16string Spliced(const State& s, std::u16string_view insert) {
    std::u16string t;
    t.reserve(s.text.size() - static_cast<size_t>(s.SelEnd() - s.SelStart()) + insert.size());
    t.append(s.text, 0, static_cast<size_t>(s.SelStart()));
    t.append(insert);
    t.append(s.text, static_cast<size_t>(s.SelEnd()), std::u16string::npos);
    return t;
}

// The longest prefix of insert that keeps the text within what the control can show: the
// width of a single-line control without ES_AUTOHSCROLL, the visible lines of a multi-line
// one without ES_AUTOVSCROLL.
size_t FittingInsert(const State& s, std::u16string_view insert) {
    DWORD style = Style(s);
    bool multi = (style & ES_MULTILINE) != 0;
    bool bounded = multi ? !(style & (ES_AUTOVSCROLL | WS_VSCROLL)) : !(style & ES_AUTOHSCROLL);
    if (!bounded || insert.empty()) return insert.size();
    auto fits = [&](size_t n) {
        // What layout needs of the control, with the text as it would be.
        State trial;
        trial.hwnd = s.hwnd;
        trial.font = s.font;
        trial.leftMargin = s.leftMargin;
        trial.rightMargin = s.rightMargin;
        trial.customRect = s.customRect;
        trial.rect = s.rect;
        trial.passwordChar = s.passwordChar;
        trial.lineHeight = s.lineHeight;
        trial.text = Spliced(s, Prefix(insert, n));
        Relayout(trial);
        if (multi) return static_cast<int>(trial.lines.size()) <= VisibleLines(trial);
        RECT r = FormatRect(trial);
        return TextWidth(trial, 0, trial.Length()) <= static_cast<int>(r.right - r.left);
    };
    if (fits(insert.size())) return insert.size();
    size_t lo = 0;
    size_t hi = insert.size();
    while (lo + 1 < hi) {
        size_t mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

void RecordUndo(State& s, Source source) {
    bool joins = source == Source::Typing && s.undo.available && s.undo.typing && !s.HasSelection() &&
                 s.undo.typingAt == s.caret;
    if (joins) return;
    s.undo.available = true;
    s.undo.text = s.text;
    s.undo.anchor = s.anchor;
    s.undo.caret = s.caret;
    s.undo.typing = source == Source::Typing;
}

// What every change ends with: layout, scrolling, the caret, then the parent hears of it.
void Changed(State& s, bool sendChange) {
    // Widths are remembered while the text stays as it is now, until the parent hears of
    // the change (it may change the text again).
    s.widthMemo = State::WidthMemo{true};
    Relayout(s);
    ScrollCaretIntoView(s);
    UpdateScrollBars(s);
    PlaceCaret(s);
    s.widthMemo = State::WidthMemo{};
    MirrorWindowText(s);
    Invalidate(s);
    Notify(s, EN_UPDATE);
    if (sendChange) Notify(s, EN_CHANGE);
}

}  // namespace

void Notify(State& s, int code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    WORD id = static_cast<WORD>(GetDlgCtrlID(s.hwnd));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(s.hwnd));
}

bool ReplaceSelection(State& s, std::u16string_view insert, Source source, bool canUndo) {
    DWORD style = Style(s);
    // Converted in a copy only when the style asks for it.
    std::u16string converted;
    std::u16string_view text = insert;
    if ((source == Source::Typing || source == Source::Paste) && (style & (ES_UPPERCASE | ES_LOWERCASE))) {
        converted = ConvertCase(insert, style);
        text = converted;
    }
    bool truncated = false;
    if (source != Source::Undo) {
        // The limit counts what stays of the old text plus what comes in.
        size_t kept = s.text.size() - static_cast<size_t>(s.SelEnd() - s.SelStart());
        size_t room = kept >= s.limit ? 0 : s.limit - kept;
        if (text.size() > room) {
            text = Prefix(text, room);
            truncated = true;
        }
        size_t fitting = FittingInsert(s, text);
        if (fitting < text.size()) {
            text = Prefix(text, fitting);
            truncated = true;
        }
    }
    if (truncated) Notify(s, EN_MAXTEXT);
    if (text.empty() && !s.HasSelection()) return false;
    if (canUndo)
        RecordUndo(s, source);
    int at = s.SelStart();
    // In place: the text keeps its buffer, so a large paste into a control emptied before
    // reuses the memory the last one had.
    s.text.replace(static_cast<size_t>(at), static_cast<size_t>(s.SelEnd() - at), text);
    s.anchor = s.caret = at + static_cast<int>(text.size());
    if (!canUndo) s.undo = UndoStep{};
    if (source == Source::Typing) s.undo.typingAt = s.caret;
    s.modified = true;
    Changed(s, true);
    return true;
}

void SetText(State& s, std::u16string_view text) {
    s.text.assign(text);
    s.anchor = s.caret = 0;
    s.xOffset = 0;
    s.firstLine = 0;
    s.undo = UndoStep{};
    s.modified = false;
    // A multi-line control does not send EN_CHANGE for WM_SETTEXT.
    Changed(s, !Multiline(s));
}

bool Undo(State& s) {
    if (!s.undo.available) return false;
    std::swap(s.text, s.undo.text);
    std::swap(s.anchor, s.undo.anchor);
    std::swap(s.caret, s.undo.caret);
    s.undo.typing = false;
    s.anchor = std::clamp(s.anchor, 0, s.Length());
    s.caret = std::clamp(s.caret, 0, s.Length());
    s.modified = true;
    Changed(s, true);
    return true;
}

void SetSelection(State& s, int anchor, int caret) {
    anchor = std::clamp(anchor, 0, s.Length());
    caret = std::clamp(caret, 0, s.Length());
    if (anchor == s.anchor && caret == s.caret) return;
    s.anchor = anchor;
    s.caret = caret;
    s.undo.typingAt = -1;  // typing elsewhere starts a new undo step
    PlaceCaret(s);
    Invalidate(s);
}

void MirrorWindowText(State& s) { DefWindowProcW(s.hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str())); }

}  // namespace win32::detail::edit
