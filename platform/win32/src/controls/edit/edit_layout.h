// The lines of an edit control's text: hard breaks ("\r\n" or a lone "\n") and, in a
// wrapping multi-line control, soft breaks at word boundaries. Plain functions over the
// text and a width measure, so they can be tested without windows.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace win32::detail::edit {

struct Line {
    int start = 0;
    int length = 0;       // without the break
    int breakLength = 0;  // 3 for "\r\r\n", 2 for "\r\n", 1 for "\n", 0 for a wrap or the last line
};

// The width in pixels of a run of text.
using WidthOf = std::function<int(std::u16string_view)>;

// width <= 0 or a null measure lays out without wrapping.
std::vector<Line> LayoutLines(std::u16string_view text, bool wrap, int width, const WidthOf& measure);

// The line holding a character index (the last line for indices past the end).
int LineOfIndex(const std::vector<Line>& lines, int index);

// Word boundaries, as Ctrl+arrows and double clicks see them.
bool IsWordBreakChar(char16_t ch);
int PreviousWordStart(std::u16string_view text, int index);
int NextWordStart(std::u16string_view text, int index);
// The word (or run of blanks) around a character index: [start, end).
std::pair<int, int> WordAround(std::u16string_view text, int index);

}  // namespace win32::detail::edit
