// The text rules of a tab: its two lines, the characters it counts without its marks ("..." of
// a shortened text, "*" of a modified one), and shortening by one character that keeps the
// marks at the end. Plain functions over UTF-16 text, so that fitting can be driven without a
// window.
#pragma once

#include <string>
#include <string_view>

namespace qv::tabs {

inline constexpr std::u16string_view kEllipsis = u"...";
inline constexpr std::u16string_view kModifiedMark = u"*";

// The text up to the first "\n" and the text after it (further "\n" stay in the second).
void SplitTabText(std::u16string_view full, std::u16string& first, std::u16string& second);

// The characters of a text without its marks: its length, less 3 when it contains "...", less
// 1 when it contains "*"; 0 for an empty text. The marks are looked for anywhere in the text.
int CountTabChars(std::u16string_view text);

// Removes one character before the marks and keeps the marks at the end:
//   no marks:    "Routine"    -> "Routin..."
//   "..." only:  "Routin..."  -> "Routi..."
//   "*" only:    "Routine*"   -> "Routin...*"
//   both:        "Routin...*" -> "Routi...*"
// The marks are looked for anywhere; the cut is made at the end. A character is a whole code
// point: a surrogate pair goes as one, and the kept end never starts inside a pair. Every step
// leaves fewer characters than before (so shortening always ends): a text with no character
// before its marks, or one whose marks inside it would make the cut count more characters
// (breaking the only "..." inside "a...b", say), is left as it is and the answer is false.
bool ShrinkTabText(std::u16string& text);
// Whether ShrinkTabText would change the text.
bool CanShrinkTabText(std::u16string_view text);

// Which line of a tab one shortening step takes: the longer by raw length, the second when
// both are equally long; a line that cannot be shortened gives way to the other. 0 for the
// first line, 1 for the second, -1 when neither can be shortened.
int LineToShorten(std::u16string_view first, std::u16string_view second);

}  // namespace qv::tabs
