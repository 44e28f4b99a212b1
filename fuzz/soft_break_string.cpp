// The soft-line-break string on arbitrary text. Input: an operation byte, a selection (two
// 16-bit little-endian values, taken modulo the text length plus one), an argument byte, then
// text as FuzzUnitReader units (bytes below 0x80 are units of their own, so "\r\r\n" is common).
//
// Invariants: the breaks counted are the occurrences of "\r\r\n"; taking them out removes exactly
// those and putting them back gives the text again, also after replacing them with other text;
// a selection maps to the same units both ways, and back to itself wherever it does not stand
// inside a break (or, for a start, right after one, which re-insertion puts in front of the
// break) and no bound became -1; after any operation, taking the breaks out and putting them back changes nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/soft_break_string.h"
#include "unit_reader.h"

namespace {

using SoftString = QV_CSearchableStringWithSoftLineBreaks;

std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<int> BreaksOf(std::u16string_view text) {
    std::vector<int> breaks;
    for (std::size_t at = text.find(u"\r\r\n"); at != std::u16string_view::npos; at = text.find(u"\r\r\n", at + 3)) {
        breaks.push_back(static_cast<int>(at));
    }
    return breaks;
}

std::u16string WithoutBreaks(const std::u16string& text, const std::vector<int>& breaks) {
    std::u16string out;
    std::size_t copied = 0;
    for (int at : breaks) {
        out.append(text, copied, static_cast<std::size_t>(at) - copied);
        copied = static_cast<std::size_t>(at) + 3;
    }
    out.append(text, copied, std::u16string::npos);
    return out;
}

bool InBreak(int pos, const std::vector<int>& breaks, int from, int to) {
    for (int at : breaks) {
        if (pos >= at + from && pos <= at + to) return true;
    }
    return false;
}

std::pair<int, int> SelectionOf(const SoftString& s) {
    std::pair<int, int> sel;
    s.GetSelection(sel.first, sel.second);
    return sel;
}

void CheckSelectionMapping(const std::u16string& with, const std::u16string& without, const std::vector<int>& breaks,
                           int start, int end) {
    const CString text(with.data(), static_cast<int>(with.size()));
    SoftString s(text, start, end);
    s.RemoveSoftLineBreaks();
    const auto removed = SelectionOf(s);
    const int length = static_cast<int>(with.size());
    // A bound on a unit outside the breaks is on the same unit without them.
    if (start < length && !InBreak(start, breaks, 0, 2)) {
        Check(removed.first >= 0 && removed.first < static_cast<int>(without.size()));
        Check(without[static_cast<std::size_t>(removed.first)] == with[static_cast<std::size_t>(start)]);
    }
    if (end < length && !InBreak(end, breaks, 0, 2)) {
        Check(removed.second >= 0 && removed.second < static_cast<int>(without.size()));
        Check(without[static_cast<std::size_t>(removed.second)] == with[static_cast<std::size_t>(end)]);
    }
    s.ReInsertSoftLineBreaks();
    Check(Str(s) == with);
    // An end that went to -1 (before a break at 0) leaves the selection unmoved from then on.
    const auto back = SelectionOf(s);
    const bool moves = removed.first != -1 && removed.second != -1;
    if (moves && !InBreak(start, breaks, 1, 3)) Check(back.first == start);
    if (moves && !InBreak(end, breaks, 0, 2)) Check(back.second == end);

    // Without breaks to with them and back is the identity for every selection.
    SoftString w(text);
    w.RemoveSoftLineBreaks();
    const int wl = static_cast<int>(without.size()) + 1;
    const int ws = start % wl;
    const int we = end % wl;
    w.SetSelection(ws, we);
    w.ReInsertSoftLineBreaks();
    const auto put = SelectionOf(w);
    if (ws < wl - 1 && put.first < length) Check(with[static_cast<std::size_t>(put.first)] == without[static_cast<std::size_t>(ws)] ||
                                                InBreak(put.first, breaks, 0, 0));
    w.RemoveSoftLineBreaks();
    Check(SelectionOf(w) == std::make_pair(ws, we));
}

void RunOperation(SoftString& s, std::uint8_t op, std::uint8_t arg) {
    static const char16_t* const kPatterns[] = {u"a*", u"[a-c]+", u"^.", u"b|$", u"(a)(b)?", u"\r\n?", u"x*$"};
    static const char16_t* const kTexts[] = {u"", u"a", u"ab", u"\r", u"\r\r\n", u"xyz"};
    const char16_t* text = kTexts[arg % 6];
    const int pos = arg % (s.GetLength() + 2) - 1;
    switch (op % 12) {
        case 0: s.Find(text, pos < 0 ? 0 : pos, arg & 1); break;
        case 1: s.ReverseFindNoCase(text, pos, arg & 1); break;
        case 2: s.FindReplace(text, kTexts[(arg / 6) % 6], arg & 0x40, arg & 1); break;
        case 3: s.FindReplaceNoCase(text, kTexts[(arg / 6) % 6], arg & 0x40, arg & 1); break;
        case 4: s.FindReplaceRegularExp(kPatterns[arg % 7], u"<&\\1>", arg & 0x40); break;
        case 5: s.FindRegularExp(kPatterns[arg % 7], pos < 0 ? 0 : pos); break;
        case 6: s.InsertAt(pos, text); break;
        case 7: s.DeleteAt(pos, arg % 5 - 1); break;
        case 8: s.ReplaceAt(pos, arg % 5 - 1, text); break;
        case 9: s.ReplaceSelectionWith(CString(text)); break;
        case 10: s.WordWrapText(arg % 20); break;
        default: s.FindN(u'\r', pos < 0 ? 0 : pos, pos + arg % 7, arg & 1); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader reader(data, size);
    const std::uint8_t op = reader.Byte();
    const int startSeed = reader.Byte() | (reader.Byte() << 8);
    const int endSeed = reader.Byte() | (reader.Byte() << 8);
    const std::uint8_t arg = reader.Byte();
    const AF_GString units = reader.Units(4096);
    const std::u16string with(units.begin(), units.end());
    const std::vector<int> breaks = BreaksOf(with);
    const std::u16string without = WithoutBreaks(with, breaks);
    const CString text(with.data(), static_cast<int>(with.size()));

    SoftString s(text);
    Check(s.GetNumberOfSoftLineBreaks(static_cast<int>(with.size()) + 1) == static_cast<int>(breaks.size()));
    Check(s.RemoveSoftLineBreaks() == static_cast<int>(breaks.size()));
    Check(Str(s) == without);
    Check(s.ReInsertSoftLineBreaks() == static_cast<int>(breaks.size()));
    Check(Str(s) == with);
    Check(s.ReplaceSoftLineBreaksWith(CString(u"\u2028")) == static_cast<int>(breaks.size()));
    s.ReInsertSoftLineBreaks();
    Check(Str(s) == with);

    const int modulus = static_cast<int>(with.size()) + 1;
    CheckSelectionMapping(with, without, breaks, startSeed % modulus, endSeed % modulus);

    s.SetSelection(startSeed % modulus, endSeed % modulus);
    RunOperation(s, op, arg);
    const std::u16string after = Str(s);
    s.RemoveSoftLineBreaks();
    s.ReInsertSoftLineBreaks();
    Check(Str(s) == after);
    return 0;
}
