// Word wrapping of arbitrary text at arbitrary lengths. Input: a 2-byte signed line length
// (little-endian; -1 is no limit, other values below 1 wrap at 1), then UTF-16 text.
//
// Wrapping never drops or adds a unit: blanks at a break stay at the end of their line and hard
// breaks ("\r\n") stay at the end of theirs, so the lines laid end to end are the text. The only
// units GetFullString adds are the breaks after lines that do not already end with "\r\n".
// A line holds at most the length in columns (a tab counts as eight), not counting one blank or
// one "\r\n" at its end, with one exception: a tab that is wider than the limit stands alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "foundation/word_wrap.h"

namespace {

std::u16string Str(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

bool EndsWith(std::u16string_view s, std::u16string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::int64_t Columns(std::u16string_view s) {
    std::int64_t columns = 0;
    for (char16_t ch : s) columns += ch == u'\t' ? 8 : 1;
    return columns;
}

void CheckLineBound(std::u16string_view line, std::int64_t max) {
    if (line.empty()) std::abort();
    std::u16string_view body = line;
    if (EndsWith(body, u"\r\n")) {
        body.remove_suffix(2);
    } else if (EndsWith(body, u" ")) {
        body.remove_suffix(1);
    }
    if (body.find(u"\r\n") != std::u16string_view::npos) std::abort();
    if (Columns(body) > max && !(body == u"\t" && max < 8)) std::abort();
}

// The joined text with the added breaks taken out must be the text again.
void CheckJoined(const QV_CWordWrappedString& wrapped, bool hardBreaks, const std::u16string& text) {
    const std::u16string joined = Str(wrapped.GetFullString(true, hardBreaks));
    const std::u16string_view added = hardBreaks ? u"\r\n" : u"\r\r\n";
    std::u16string_view rest = joined;
    std::u16string unjoined;
    for (int i = 0; i < wrapped.GetNumLines(); ++i) {
        const std::u16string line = Str(wrapped.GetLine(i));
        if (rest.substr(0, line.size()) != line) std::abort();
        rest.remove_prefix(line.size());
        unjoined += line;
        if (i + 1 < wrapped.GetNumLines() && !EndsWith(line, u"\r\n")) {
            if (rest.substr(0, added.size()) != added) std::abort();
            rest.remove_prefix(added.size());
        }
    }
    if (!rest.empty() || unjoined != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::int16_t length;
    const std::uint16_t raw = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
    std::memcpy(&length, &raw, sizeof length);
    std::u16string text;
    for (std::size_t i = 2; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));

    QV_CWordWrappedString wrapped(CString(text.data(), static_cast<int>(text.size())), length);
    const std::int64_t max = length == -1 ? QV_CWordWrappedString::kNoLimit : (length < 1 ? 1 : length);
    if (wrapped.GetMaxLineLength() != max) std::abort();
    if (Str(wrapped.GetFullString(false, false)) != text) std::abort();

    std::u16string concatenated;
    for (int i = 0; i < wrapped.GetNumLines(); ++i) {
        const std::u16string line = Str(wrapped.GetLine(i));
        CheckLineBound(line, max);
        concatenated += line;
    }
    if (concatenated != text) std::abort();
    CheckJoined(wrapped, false, text);
    CheckJoined(wrapped, true, text);

    auto it = wrapped.CreateIterator();
    int index = 0;
    for (it->First(); !it->IsDone(); it->Next(), ++index) {
        if (Str(it->GetCurrent()) != Str(wrapped.GetLine(index))) std::abort();
    }
    if (index != wrapped.GetNumLines() || it->Count() != static_cast<std::size_t>(index)) std::abort();
    return 0;
}
