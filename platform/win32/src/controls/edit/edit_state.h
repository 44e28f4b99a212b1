// The state of one edit control window and the functions its window procedure is built from.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit_layout.h"
#include "win32/base_types.h"

namespace win32::detail::edit {

// What the user may type before EM_LIMITTEXT is sent.
inline constexpr UINT kDefaultLimit = 32767;
// The limits EM_LIMITTEXT 0 sets.
inline constexpr UINT kMaxSingleLineLimit = 0x7FFFFFFE;
inline constexpr UINT kMaxMultiLineLimit = 0xFFFFFFFF;
inline constexpr WCHAR kDefaultPasswordChar = u'*';

// One level of undo: the text and selection before the last change. Undoing swaps them
// with the current ones, so a second undo redoes.
struct UndoStep {
    bool available = false;
    std::u16string text;
    int anchor = 0;
    int caret = 0;
    // Characters typed one after another at the caret join one step.
    bool typing = false;
    int typingAt = -1;
};

struct State {
    HWND hwnd = nullptr;
    std::u16string text;
    int anchor = 0;  // the fixed end of the selection
    int caret = 0;   // the active end, where the caret shows
    UINT limit = kDefaultLimit;
    bool modified = false;
    HFONT font = nullptr;
    int leftMargin = 0;
    int rightMargin = 0;
    bool customRect = false;
    RECT rect{};  // the formatting rectangle set by EM_SETRECT
    int firstLine = 0;  // the top visible line of a multi-line control
    int xOffset = 0;    // pixels scrolled to the left
    WCHAR passwordChar = 0;
    UndoStep undo;
    bool focused = false;
    bool tracking = false;  // the left button went down in the control and is held
    int lineHeight = 16;
    int aveCharWidth = 7;
    int wheelCarry = 0;
    std::vector<Line> lines{Line{}};  // never empty: an empty text has one line
    // The last width measured while a change is laid out: scrolling to the caret and placing
    // it measure the same run of text, which is the whole text after a paste at its end.
    struct WidthMemo {
        bool active = false;  // only between a change and its layout's end
        int start = -1;
        int length = -1;
        int width = 0;
    };
    mutable WidthMemo widthMemo;
    std::u16string pasteBuffer;  // the clipboard's text is read into it, its memory kept

    int Length() const { return static_cast<int>(text.size()); }
    int SelStart() const { return std::min(anchor, caret); }
    int SelEnd() const { return std::max(anchor, caret); }
    bool HasSelection() const { return anchor != caret; }
};
using StatePtr = std::shared_ptr<State>;

// ---- style (edit_view.cpp) ----
DWORD Style(const State& s);
bool Multiline(const State& s);
bool ReadOnly(const State& s);
bool Enabled(const State& s);

// ---- geometry, measuring and scrolling (edit_view.cpp) ----
// The text as shown: password characters for a password control.
std::u16string DisplayText(const State& s, int start, int length);
// The width of part of a line as shown, in the control's font.
int TextWidth(const State& s, int start, int length);
void UpdateFontMetrics(State& s);
// Lays the text out again after a change of text, size, font or formatting rectangle.
void Relayout(State& s);
RECT FormatRect(const State& s);
int VisibleLines(const State& s);
int LineOf(const State& s, int index);
// Client coordinates of the top-left corner of a character (index may be the length).
POINT PositionOf(const State& s, int index);
// The character boundary nearest to a client point, and its line.
int IndexFromPoint(const State& s, POINT pt, int* line = nullptr);
// Scrolls so the caret is visible; returns whether anything moved.
bool ScrollCaretIntoView(State& s);
bool ScrollLines(State& s, int lines);
bool ScrollHorizontally(State& s, long long pixels);
void PlaceCaret(State& s);
void Invalidate(State& s);
void UpdateScrollBars(State& s);
// The index of the first character a single-line control shows.
int FirstVisibleChar(const State& s);

// ---- changing the text (edit_editing.cpp) ----
enum class Source { Replace, Typing, Paste, Delete, Undo };
// WM_COMMAND to the parent.
void Notify(State& s, int code);
// Replaces the selection within the limits; sends EN_MAXTEXT, EN_UPDATE and EN_CHANGE.
// Returns whether the text changed.
bool ReplaceSelection(State& s, std::u16string_view insert, Source source, bool canUndo);
// WM_SETTEXT: no limit, no undo, the modify flag cleared.
void SetText(State& s, std::u16string_view text);
bool Undo(State& s);
// Clamps both ends; neither scrolls nor notifies.
void SetSelection(State& s, int anchor, int caret);
// Delivers the text to the window manager too, for windows of other threads that read it.
void MirrorWindowText(State& s);

// ---- the clipboard (edit_clipboard.cpp) ----
void Copy(State& s);
void Cut(State& s);
void Paste(State& s);
void Clear(State& s);
bool ClipboardHasText();

// ---- input (edit_keyboard.cpp, edit_mouse.cpp) ----
void KeyDown(State& s, UINT vk);
void Char(State& s, WCHAR ch);
void ButtonDown(State& s, WPARAM keys, POINT pt);
void DoubleClick(State& s, POINT pt);
void MouseMove(State& s, WPARAM keys, POINT pt);
void ButtonUp(State& s);
void ContextMenu(State& s, LPARAM screenPoint);
LRESULT DialogCode(const State& s, LPARAM msg);

// ---- painting (edit_paint.cpp) ----
// The brush the parent answers for the control's colours, with the colours set in hdc.
HBRUSH ControlBrush(State& s, HDC hdc);
void PaintEdit(State& s, HDC hdc, const RECT& update);

// ---- the EM_* messages (edit_messages.cpp) ----
std::optional<LRESULT> EditMessage(State& s, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32::detail::edit
