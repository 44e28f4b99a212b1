#include "frames/tabs/tab_text.h"

#include <algorithm>

namespace qv::tabs {
namespace {

bool Contains(std::u16string_view text, std::u16string_view mark) {
    return text.find(mark) != std::u16string_view::npos;
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many units at the end of a text a shortening keeps, by the marks it contains.
size_t KeptTail(std::u16string_view text, bool& appendEllipsis) {
    bool ellipsis = Contains(text, kEllipsis);
    bool star = Contains(text, kModifiedMark);
    appendEllipsis = !ellipsis;
    size_t tail = 0;
    if (ellipsis && star)
        tail = 4;
    else if (ellipsis)
        tail = 3;
    else if (star)
        tail = 1;  // the last character stays after the new "..."
    if (star && !ellipsis && !text.empty() && IsLow(text.back()) && text.size() >= 2 && IsHigh(text[text.size() - 2]))
        tail = 2;  // the last character is a pair
    tail = std::min(tail, text.size());
    // The kept end never begins with the second half of a pair.
    size_t start = text.size() - tail;
    if (start > 0 && start < text.size() && IsLow(text[start]) && IsHigh(text[start - 1])) ++tail;
    return tail;
}

// Where the character that ends at `end` begins; `end` is greater than 0.
size_t CharacterStart(std::u16string_view text, size_t end) {
    if (end >= 2 && IsLow(text[end - 1]) && IsHigh(text[end - 2])) return end - 2;
    return end - 1;
}

}  // namespace

void SplitTabText(std::u16string_view full, std::u16string& first, std::u16string& second) {
    size_t nl = full.find(u'\n');
    if (nl == std::u16string_view::npos) {
        first.assign(full);
        second.clear();
        return;
    }
    first.assign(full.substr(0, nl));
    second.assign(full.substr(nl + 1));
}

int CountTabChars(std::u16string_view text) {
    if (text.empty()) return 0;
    int n = static_cast<int>(text.size());
    if (Contains(text, kEllipsis)) n -= 3;
    if (Contains(text, kModifiedMark)) n -= 1;
    return n;
}

namespace {

// The text one step makes of `text`; false when there is nothing before the marks.
bool Shrunk(std::u16string_view text, std::u16string& out) {
    bool append = false;
    size_t tail = KeptTail(text, append);
    if (tail >= text.size()) return false;
    size_t end = text.size() - tail;
    size_t start = CharacterStart(text, end);
    out.assign(text.substr(0, start));
    if (append) out += kEllipsis;
    out += text.substr(end);
    return true;
}

}  // namespace

bool CanShrinkTabText(std::u16string_view text) {
    std::u16string out;
    return Shrunk(text, out) && CountTabChars(out) < CountTabChars(text);
}

bool ShrinkTabText(std::u16string& text) {
    std::u16string out;
    if (!Shrunk(text, out) || CountTabChars(out) >= CountTabChars(text)) return false;
    text = std::move(out);
    return true;
}

int LineToShorten(std::u16string_view first, std::u16string_view second) {
    int preferred = first.size() > second.size() ? 0 : 1;
    std::u16string_view lines[2] = {first, second};
    if (CanShrinkTabText(lines[preferred])) return preferred;
    if (CanShrinkTabText(lines[1 - preferred])) return 1 - preferred;
    return -1;
}

}  // namespace qv::tabs
