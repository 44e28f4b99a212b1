// Tab text fitting of arbitrary texts at arbitrary widths. Input: a slant byte, a 2-byte
// available width (little-endian, signed), a byte choosing the pixel widths of the units, then
// UTF-16 text; unit 0x001F separates the tabs.
//
// Fitting ends, and ends where the plain rule (every tab scanned at every step) ends. Each step
// removes whole code points before the marks of a line and keeps its end: it counts fewer
// characters than before, loses at most a pair, gains at most the "..." it adds, and never
// splits a surrogate pair.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frames/tabs/tab_fitting.h"
#include "frames/tabs/tab_text.h"

namespace {

using namespace qv::tabs;

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int LoneSurrogates(const std::u16string& s) {
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsHigh(s[i]) && i + 1 < s.size() && IsLow(s[i + 1])) {
            ++i;
            continue;
        }
        n += IsHigh(s[i]) || IsLow(s[i]);
    }
    return n;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

// Shortens a line until it cannot be shortened, checking every step.
void ShrinkAll(std::u16string line) {
    const size_t bound = 3 * line.size() + 16;
    for (size_t step = 0;; ++step) {
        Check(step <= bound);
        std::u16string before = line;
        bool changed = ShrinkTabText(line);
        Check(changed == CanShrinkTabText(before));
        if (!changed) {
            Check(line == before);
            return;
        }
        long long delta = static_cast<long long>(line.size()) - static_cast<long long>(before.size());
        Check(delta >= -2 && delta <= 3 && delta != 0);
        Check(LoneSurrogates(line) <= LoneSurrogates(before));
        Check(CountTabChars(line) < CountTabChars(before));
    }
}

// The plain rule, with a bound on its steps.
void PlainFit(VectorTabFitModel& m, long long available, bool& shortened, long long bound) {
    while (m.TotalWidth() > available) {
        Check(bound-- > 0);
        int most = -1, longest = 0;
        for (int i = 0; i < m.Count(); ++i)
            if (m.CanShorten(i) && m.NumChars(i) >= most) {
                most = m.NumChars(i);
                longest = i;
            }
        if (most <= 3) {
            m.RestoreAll();
            shortened = false;
            return;
        }
        Check(m.Shorten(longest));
        shortened = true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int slant = data[0] % 16;
    const long long available = static_cast<std::int16_t>(data[1] | (data[2] << 8));
    const std::uint8_t scheme = data[3];
    std::vector<std::u16string> texts(1);
    for (std::size_t i = 4; i + 1 < size && texts.size() <= 64; i += 2) {
        char16_t unit = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (unit == 0x001F)
            texts.emplace_back();
        else
            texts.back() += unit;
    }
    long long bound = 0;
    for (const std::u16string& t : texts) {
        std::u16string first, second;
        SplitTabText(t, first, second);
        ShrinkAll(first);
        ShrinkAll(second);
        bound += 8 * static_cast<long long>(t.size()) + 64;
    }
    // Widths of 0 to 15 pixels a unit, by the unit and the scheme.
    auto width = [scheme](const std::u16string& s) {
        int w = 0;
        for (char16_t c : s) w += (c * (scheme | 1) + scheme) % 16;
        return w;
    };
    const int margin = 10 + slant;
    auto measure = [&](int, const std::u16string& first, const std::u16string& second) {
        return std::max(width(first), scheme & 0x80 ? width(second) : 0) + margin;
    };
    VectorTabFitModel quick(texts, slant, margin, measure), plain(texts, slant, margin, measure);
    bool a = scheme & 1, b = a;
    FitOutcome outcome = FitTabTexts(quick, available, a);
    Check(outcome != FitOutcome::GaveUp);
    PlainFit(plain, available, b, bound);
    Check(a == b);
    Check(quick.TotalWidth() == plain.TotalWidth());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Check(quick.Tabs()[i].first == plain.Tabs()[i].first);
        Check(quick.Tabs()[i].second == plain.Tabs()[i].second);
    }
    return 0;
}
