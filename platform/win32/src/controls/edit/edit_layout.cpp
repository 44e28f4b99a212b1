#include "edit_layout.h"

#include <algorithm>

namespace win32::detail::edit {
namespace {

bool IsBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

// The most characters from pos (at least one) whose run fits the width.
int FittingLength(std::u16string_view text, int pos, int end, int width, const WidthOf& measure) {
    int lo = 1;
    int hi = end - pos;
    while (lo < hi) {
        int mid = lo + (hi - lo + 1) / 2;
        if (measure(text.substr(static_cast<size_t>(pos), static_cast<size_t>(mid))) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

// Appends the lines of one paragraph [pos, end), the last of them with the given break.
void WrapParagraph(std::u16string_view text, int pos, int end, int breakLength, bool wrap, int width,
                   const WidthOf& measure, std::vector<Line>& out) {
    while (wrap && end - pos > 0 &&
           measure(text.substr(static_cast<size_t>(pos), static_cast<size_t>(end - pos))) > width) {
        int n = FittingLength(text, pos, end, width, measure);
        int cut = pos + n;
        if (cut >= end) break;
        if (IsBlank(text[static_cast<size_t>(cut)])) {
            // Blanks after a fitting word stay at the end of its line.
            while (cut < end && IsBlank(text[static_cast<size_t>(cut)])) ++cut;
        } else {
            int space = cut - 1;
            while (space > pos && !IsBlank(text[static_cast<size_t>(space)])) --space;
            if (IsBlank(text[static_cast<size_t>(space)])) cut = space + 1;  // else a word wider than the line
        }
        if (cut >= end) break;
        out.push_back(Line{pos, cut - pos, 0});
        pos = cut;
    }
    out.push_back(Line{pos, end - pos, breakLength});
}

}  // namespace

std::vector<Line> LayoutLines(std::u16string_view text, bool wrap, int width, const WidthOf& measure) {
    wrap = wrap && width > 0 && measure;
    std::vector<Line> lines;
    int n = static_cast<int>(text.size());
    int start = 0;
    for (int i = 0; i < n; ++i) {
        if (text[static_cast<size_t>(i)] != u'\n') continue;
        bool crlf = i > start && text[static_cast<size_t>(i - 1)] == u'\r';
        // "\r\r\n" is a soft line break (as EM_FMTLINES writes them): three units, none shown.
        bool soft = crlf && i - 1 > start && text[static_cast<size_t>(i - 2)] == u'\r';
        int end = soft ? i - 2 : crlf ? i - 1 : i;
        WrapParagraph(text, start, end, soft ? 3 : crlf ? 2 : 1, wrap, width, measure, lines);
        start = i + 1;
    }
    WrapParagraph(text, start, n, 0, wrap, width, measure, lines);
    return lines;
}

int LineOfIndex(const std::vector<Line>& lines, int index) {
    // The first line starting after the index, minus one; a soft break's position belongs to the next line.
    auto it = std::upper_bound(lines.begin(), lines.end(), index, [](int i, const Line& l) { return i < l.start; });
    int line = static_cast<int>(it - lines.begin()) - 1;
    return std::clamp(line, 0, std::max(0, static_cast<int>(lines.size()) - 1));
}

bool IsWordBreakChar(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n'; }

int PreviousWordStart(std::u16string_view text, int index) {
    int i = std::clamp(index, 0, static_cast<int>(text.size()));
    while (i > 0 && IsWordBreakChar(text[static_cast<size_t>(i - 1)])) --i;
    while (i > 0 && !IsWordBreakChar(text[static_cast<size_t>(i - 1)])) --i;
    return i;
}

int NextWordStart(std::u16string_view text, int index) {
    int n = static_cast<int>(text.size());
    int i = std::clamp(index, 0, n);
    while (i < n && !IsWordBreakChar(text[static_cast<size_t>(i)])) ++i;
    while (i < n && IsWordBreakChar(text[static_cast<size_t>(i)])) ++i;
    return i;
}

std::pair<int, int> WordAround(std::u16string_view text, int index) {
    int n = static_cast<int>(text.size());
    if (n == 0) return {0, 0};
    int i = std::clamp(index, 0, n - 1);
    bool blank = IsWordBreakChar(text[static_cast<size_t>(i)]);
    int start = i;
    int end = i;
    while (start > 0 && IsWordBreakChar(text[static_cast<size_t>(start - 1)]) == blank) --start;
    while (end < n && IsWordBreakChar(text[static_cast<size_t>(end)]) == blank) ++end;
    return {start, end};
}

}  // namespace win32::detail::edit
