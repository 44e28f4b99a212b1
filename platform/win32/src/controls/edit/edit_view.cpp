// Measuring, the formatting rectangle, character positions and scrolling of an edit control.
#include <algorithm>
#include <vector>

#include "edit_state.h"
#include "win32/caret.h"
#include "win32/device_context.h"
#include "win32/edit_control.h"
#include "win32/gdi_objects.h"
#include "win32/painting.h"
#include "win32/scroll_bars.h"
#include "win32/text_output.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::edit {
namespace {

// A memory context with the control's font, for the duration of a measurement.
class Measurer {
public:
    // With no font the system font is used, the same fallback as in PaintEdit, so measured and
    // painted widths agree. If no context can be created, dc_ stays null and widths come out as 0.
    explicit Measurer(HFONT font) : dc_(CreateCompatibleDC(nullptr)) {
        if (dc_) old_ = SelectObject(dc_, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
    }
    ~Measurer() {
        if (!dc_) return;
        // The original font goes back first, so the control's font is no longer selected in a
        // context when that context is deleted.
        if (old_) SelectObject(dc_, old_);
        DeleteDC(dc_);
    }
    // A copy would delete the same context a second time.
    Measurer(const Measurer&) = delete;
    Measurer& operator=(const Measurer&) = delete;

    int Width(std::u16string_view text) const {
        if (!dc_ || text.empty()) return 0;
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc_, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    }
    // extents[i] is the width of the first i + 1 characters.
    std::vector<int> Extents(std::u16string_view text) const {
        // The result has one entry per character even when measuring is impossible, so callers may
        // index it by character without checking.
        std::vector<int> extents(text.size(), 0);
        if (!dc_ || text.empty()) return extents;
        SIZE size{0, 0};
        // With a null fit pointer the maximum width of 0 is ignored, and an extent is filled in
        // for each character.
        GetTextExtentExPointW(dc_, text.data(), static_cast<int>(text.size()), 0, nullptr, extents.data(), &size);
        return extents;
    }
    HDC Dc() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_ = nullptr;
};

// Lines wrap only in a multi-line control that can't scroll sideways. A single-line control yields
// false and so scrolls horizontally.
bool Wraps(const State& s) {
    DWORD style = Style(s);
    return (style & ES_MULTILINE) && !(style & (ES_AUTOHSCROLL | WS_HSCROLL));
}

// The reference points into s.lines and holds only until the next Relayout; an index out of range
// gives a shared empty line.
const Line& LineAt(const State& s, int line) {
    static const Line empty;
    if (line < 0 || line >= static_cast<int>(s.lines.size())) return empty;
    return s.lines[static_cast<size_t>(line)];
}

// Where a line's text starts, after scrolling and alignment.
int LineX(const State& s, int line) {
    RECT r = FormatRect(s);
    int x = static_cast<int>(r.left) - s.xOffset;
    DWORD align = Style(s) & (ES_CENTER | ES_RIGHT);
    if (align == 0) return x;
    const Line& l = LineAt(s, line);
    // Slack is the room left beside the text: in a rectangle 200 wide, text of 120 leaves 80, so
    // right alignment adds 80 and centring 40. Text that fills or overflows the rectangle starts
    // at the left, where scrolling expects it.
    int slack = static_cast<int>(r.right - r.left) - TextWidth(s, l.start, l.length);
    if (slack <= 0) return x;
    return x + ((align & ES_RIGHT) ? slack : slack / 2);
}

// Measures every line again, each normally with its own device context, so the cost grows with the
// line count.
int WidestLine(const State& s) {
    int widest = 0;
    for (const Line& l : s.lines) widest = std::max(widest, TextWidth(s, l.start, l.length));
    return widest;
}

}  // namespace

// The style is read from the window at each call, so a change made there takes effect without
// being copied into the state.
DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongW(s.hwnd, GWL_STYLE)); }
bool Multiline(const State& s) { return (Style(s) & ES_MULTILINE) != 0; }
bool ReadOnly(const State& s) { return (Style(s) & ES_READONLY) != 0; }
bool Enabled(const State& s) { return IsWindowEnabled(s.hwnd) != FALSE; }

namespace {

// The width of a run of the text as shown, measured.
int MeasureText(const State& s, int start, int length) {
    Measurer m(s.font);
    if (s.passwordChar && !Multiline(s)) return m.Width(DisplayText(s, start, length));
    // The text itself, without a copy: a caret at the end of a long line measures it all.
    start = std::clamp(start, 0, s.Length());
    // The length is limited after the start: in a text of 10, a start of 8 and a length of 5 give
    // a length of 2.
    length = std::clamp(length, 0, s.Length() - start);
    return m.Width(std::u16string_view(s.text).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

}  // namespace

std::u16string DisplayText(const State& s, int start, int length) {
    start = std::clamp(start, 0, s.Length());
    length = std::clamp(length, 0, s.Length() - start);
    if (s.passwordChar && !Multiline(s)) return std::u16string(static_cast<size_t>(length), s.passwordChar);
    return s.text.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

// The memo is keyed by start and length alone, so it can't notice a change of text or font. It may
// be active only while both stay the same.
int TextWidth(const State& s, int start, int length) {
    if (length <= 0) return 0;
    State::WidthMemo& memo = s.widthMemo;
    if (memo.active && memo.start == start && memo.length == length) return memo.width;
    const int width = MeasureText(s, start, length);
    if (memo.active) memo = State::WidthMemo{true, start, length, width};
    return width;
}

// Both values are kept at 1 or more because lineHeight is used as a divisor. If measuring fails,
// the previous metrics stay.
void UpdateFontMetrics(State& s) {
    Measurer m(s.font);
    TEXTMETRICW tm{};
    if (m.Dc() && GetTextMetricsW(m.Dc(), &tm)) {
        s.lineHeight = std::max<int>(1, static_cast<int>(tm.tmHeight));
        s.aveCharWidth = std::max<int>(1, static_cast<int>(tm.tmAveCharWidth));
    }
}

void Relayout(State& s) {
    if (!Multiline(s)) {
        // A single-line control is one line spanning the whole text, whatever characters it holds.
        s.lines = {Line{0, s.Length(), 0}};
        return;
    }
    RECT r = FormatRect(s);
    // One context serves the whole layout instead of a new one for each measurement. The lambda
    // refers to m, so it must not outlive this call.
    Measurer m(s.font);
    WidthOf measure = [&m](std::u16string_view t) { return m.Width(t); };
    s.lines = LayoutLines(s.text, Wraps(s), static_cast<int>(r.right - r.left), measure);
    // The text may have become shorter: a first line of 40 becomes 9 when only ten lines are left.
    s.firstLine = std::clamp(s.firstLine, 0, std::max(0, static_cast<int>(s.lines.size()) - 1));
}

// A rectangle set explicitly wins outright, and the margins then play no part. Otherwise the right
// edge is held at or beyond the left, so wide margins give a width of 0, not a negative one.
RECT FormatRect(const State& s) {
    if (s.customRect) return s.rect;
    RECT r{0, 0, 0, 0};
    GetClientRect(s.hwnd, &r);
    r.left += s.leftMargin;
    r.right = std::max(r.left, r.right - s.rightMargin);
    return r;
}

// Counts whole lines only: a height of 50 with lines of 16 gives 3. The result is at least 1, so
// paging moves even in a very low control.
int VisibleLines(const State& s) {
    RECT r = FormatRect(s);
    return std::max(1, static_cast<int>(r.bottom - r.top) / std::max(1, s.lineHeight));
}

int LineOf(const State& s, int index) { return LineOfIndex(s.lines, index); }

POINT PositionOf(const State& s, int index) {
    int line = LineOf(s, index);
    const Line& l = LineAt(s, line);
    int within = std::clamp(index - l.start, 0, l.length);
    RECT r = FormatRect(s);
    int y = static_cast<int>(r.top) + (Multiline(s) ? (line - s.firstLine) * s.lineHeight : 0);
    return POINT{LineX(s, line) + TextWidth(s, l.start, within), y};
}

int IndexFromPoint(const State& s, POINT pt, int* lineOut) {
    RECT r = FormatRect(s);
    int line = 0;
    if (Multiline(s)) {
        int row = static_cast<int>(pt.y - r.top);
        // Rounds down for points above the rectangle, where plain division would round towards
        // zero. With a height of 16, offsets -1 to -16 give row -1 and -17 gives -2, so dragging
        // above the top reaches earlier lines.
        row = row < 0 ? -1 - (-row - 1) / s.lineHeight : row / s.lineHeight;
        line = std::clamp(s.firstLine + row, 0, static_cast<int>(s.lines.size()) - 1);
    }
    const Line& l = LineAt(s, line);
    int x = static_cast<int>(pt.x) - LineX(s, line);
    std::vector<int> extents = Measurer(s.font).Extents(DisplayText(s, l.start, l.length));
    // The boundary nearest to x: past a character's middle belongs after it.
    int within = 0;
    while (within < l.length) {
        int left = within ? extents[static_cast<size_t>(within - 1)] : 0;
        int right = extents[static_cast<size_t>(within)];
        // For a character from 10 to 17 the limit is 10 + 8 / 2 = 14: x = 13 stays before it and x
        // = 14 goes after it.
        if (x < left + (right - left + 1) / 2) break;
        ++within;
    }
    if (lineOut) *lineOut = line;
    return l.start + within;
}

// Changes only the stored scroll position; the caller updates the scroll bars and repaints when
// this returns true.
bool ScrollCaretIntoView(State& s) {
    bool moved = false;
    if (Multiline(s)) {
        int line = LineOf(s, s.caret);
        int visible = VisibleLines(s);
        int first = s.firstLine;
        if (line < first) first = line;
        if (line >= first + visible) first = line - visible + 1;
        if (first != s.firstLine) {
            s.firstLine = first;
            moved = true;
        }
    }
    if (!Wraps(s)) {
        RECT r = FormatRect(s);
        int width = std::max(1, static_cast<int>(r.right - r.left));
        const Line& l = LineAt(s, LineOf(s, s.caret));
        int caretX = TextWidth(s, l.start, std::clamp(s.caret - l.start, 0, l.length));
        int offset = s.xOffset;
        // The text jumps by ten characters (less in a narrow control), so typing at the end
        // does not scroll at every key.
        int jump = std::clamp(10 * s.aveCharWidth, 1, std::max(1, width - 1));
        if (caretX < offset) offset = std::max(0, caretX - jump);
        // With a width of 200, a jump of 70 and the caret at 205, the offset becomes 75 and the
        // caret shows at 130. The jump's upper limit keeps the caret inside the rectangle
        // afterwards.
        if (caretX >= offset + width) offset = caretX - width + jump;
        if (offset != s.xOffset) {
            s.xOffset = offset;
            moved = true;
        }
    }
    return moved;
}

bool ScrollLines(State& s, int lines) {
    long long maxFirst = std::max(0, static_cast<int>(s.lines.size()) - 1);
    // The sum is formed in 64 bits so that a very large line count can't overflow before it is
    // clamped. The last line may scroll up to the top of the view.
    int first = static_cast<int>(std::clamp(static_cast<long long>(s.firstLine) + lines, 0LL, maxFirst));
    if (first == s.firstLine) return false;
    s.firstLine = first;
    return true;
}

bool ScrollHorizontally(State& s, long long pixels) {
    if (Wraps(s)) return false;
    // The offset runs from 0 to the width of the widest line, which is measured afresh on each
    // call.
    int offset = static_cast<int>(std::clamp(s.xOffset + pixels, 0LL, static_cast<long long>(std::max(0, WidestLine(s)))));
    if (offset == s.xOffset) return false;
    s.xOffset = offset;
    return true;
}

void PlaceCaret(State& s) {
    // Without the focus the caret may belong to another window of the thread, and setting its
    // position would move that one.
    if (!s.focused) return;
    POINT p = PositionOf(s, s.caret);
    SetCaretPos(static_cast<int>(p.x), static_cast<int>(p.y));
}

void Invalidate(State& s) { InvalidateRect(s.hwnd, nullptr, TRUE); }

void UpdateScrollBars(State& s) {
    DWORD style = Style(s);
    if (style & WS_VSCROLL) {
        // With 100 lines and 10 visible, the range is 0 to 99 with a page of 10, so the thumb
        // travels to 90.
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, static_cast<int>(s.lines.size()) - 1),
                      static_cast<UINT>(VisibleLines(s)), s.firstLine, 0};
        SetScrollInfo(s.hwnd, SB_VERT, &si, TRUE);
    }
    if (style & WS_HSCROLL) {
        RECT r = FormatRect(s);
        SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, WidestLine(s)),
                      static_cast<UINT>(std::max<LONG>(0, r.right - r.left)), s.xOffset, 0};
        SetScrollInfo(s.hwnd, SB_HORZ, &si, TRUE);
    }
}

int FirstVisibleChar(const State& s) {
    if (s.xOffset <= 0) return 0;
    std::vector<int> extents = Measurer(s.font).Extents(DisplayText(s, 0, s.Length()));
    // Finds the first character whose right edge lies beyond the offset. With extents 7, 14, 21
    // and an offset of 7 the search is for 8 and gives index 1; an offset past the text gives its
    // length.
    auto it = std::lower_bound(extents.begin(), extents.end(), s.xOffset + 1);
    return static_cast<int>(it - extents.begin());
}

}  // namespace win32::detail::edit
