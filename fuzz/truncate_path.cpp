// Path shortening of arbitrary texts at arbitrary widths. Input: a 2-byte signed room
// (little-endian), 16 bytes of character widths (a unit's width is entry unit % 16, 0 to 63),
// then the path as UTF-16.
//
// A path of neither form (drive, network) has no prefix and is never shortened. A path that fits
// is left alone. A shortened path is its prefix followed by a tail of the path that is empty or
// begins with a backslash; it fits the room unless it is the prefix alone, and no longer such
// tail would have fitted. The same input gives the same result.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "controls/combos/truncating_path_combo_box.h"

namespace {

constexpr int kMaxUnits = 4096;

struct Widths {
    std::uint8_t table[16];
    int operator()(const CString& text) const {
        int w = 0;
        for (int i = 0; i < text.GetLength(); ++i) w += table[text.GetAt(i) % 16];
        return w;
    }
};

bool IsSuffix(const CString& s, const CString& of) {
    return s.GetLength() <= of.GetLength() && of.Right(s.GetLength()) == s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 18) return 0;
    const int room = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[0] | (data[1] << 8)));
    Widths widths{};
    for (int i = 0; i < 16; ++i) widths.table[i] = static_cast<std::uint8_t>(data[2 + i] % 64);
    CString path;
    for (std::size_t i = 18; i + 1 < size && path.GetLength() < kMaxUnits; i += 2)
        path.AppendChar(static_cast<WCHAR>(data[i] | (data[i + 1] << 8)));

    CString prefix;
    if (!QvPathTruncationPrefix(path, prefix)) {
        if (!prefix.IsEmpty()) std::abort();
        const bool drive = path.GetLength() >= 2 && path.GetAt(1) == u':';
        const bool network = path.GetLength() >= 2 && path.GetAt(0) == u'\\' && path.GetAt(1) == u'\\';
        if (drive || network) std::abort();
        return 0;
    }
    const int kept = prefix.GetLength() - 3;
    if (kept < 0 || prefix.Mid(kept) != CString(u"...") || prefix.Left(kept) != path.Left(kept)) std::abort();

    const QvTextWidthMeasure measure = widths;
    CString shown = path;
    const BOOL shortened = QvTruncatePathToWidth(shown, prefix, room, measure);
    CString again = path;
    if (QvTruncatePathToWidth(again, prefix, room, measure) != shortened || again != shown) std::abort();

    if (!shortened) {
        if (shown != path || widths(path) > room) std::abort();
        return 0;
    }
    if (widths(path) <= room) std::abort();
    if (shown.Left(prefix.GetLength()) != prefix) std::abort();
    const CString tail = shown.Mid(prefix.GetLength());
    if (!tail.IsEmpty() && (tail.GetAt(0) != u'\\' || !IsSuffix(tail, path))) std::abort();
    if (widths(shown) > room && !tail.IsEmpty()) std::abort();
    // The next longer tail that begins with a backslash would not have fitted.
    const int start = path.GetLength() - tail.GetLength();
    for (int i = start - 1; i >= 0; --i) {
        if (path.GetAt(i) != u'\\') continue;
        if (widths(path.Mid(i)) <= room - widths(prefix)) std::abort();
        break;
    }
    return 0;
}
