// TabbedTextOutW and GetTabbedTextExtentW layout: runs between tabs, each tab moving the
// pen to the next stop after it.
#include <cstdlib>

#include "text_cells.h"

namespace win32::detail {
namespace {

constexpr int kDefaultTabChars = 8;

long long FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

struct TabStops {
    std::span<const INT> stops;
    long long interval = 0;  // used without stops, with one, and past the last of several
    long long origin = 0;

    long long Next(long long pen) const {
        if (stops.size() > 1) {
            for (INT stop : stops) {
                const long long at = origin + std::llabs(static_cast<long long>(stop));
                if (at > pen) return at;
            }
        }
        if (interval <= 0) return pen;
        return origin + (FloorDiv(pen - origin, interval) + 1) * interval;
    }
};

TabStops MakeStops(std::span<const INT> tabStops, int tabOrigin, const TextMeasurer& measurer) {
    TabStops rule;
    rule.origin = tabOrigin;
    const long long average = static_cast<long long>(kDefaultTabChars) * std::max(0, measurer.AverageCharWidth());
    if (tabStops.empty()) {
        rule.interval = average;
    } else {
        rule.interval = std::llabs(static_cast<long long>(tabStops.back()));
        if (rule.interval == 0) rule.interval = average;
        if (tabStops.size() > 1) rule.stops = tabStops;
    }
    return rule;
}

}  // namespace

TabbedTextLayout LayoutTabbedText(std::u16string_view text, int x, int y, std::span<const INT> tabStops,
                                  int tabOrigin, const TextMeasurer& measurer) {
    TabbedTextLayout out;
    const TabStops rule = MakeStops(tabStops, tabOrigin, measurer);
    std::vector<int> advances(text.size(), 0);
    measurer.Advances(text, advances);
    long long pen = x;
    long long runStart = pen;
    TextRun run;
    auto flush = [&] {
        if (!run.text.empty()) {
            run.x = text::Clamp32(runStart);
            run.y = y;
            run.width = text::Clamp32(pen - runStart);
            out.runs.push_back(std::move(run));
        }
        run = TextRun{};
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\t') {
            flush();
            pen = rule.Next(pen);
            runStart = pen;
            continue;
        }
        run.text += text[i];
        pen += std::clamp(advances[i], 0, 0xFFFF);
    }
    flush();
    out.extent = SIZE{text::Clamp32(pen - x), std::max(0, measurer.Height())};
    return out;
}

SIZE TabbedTextExtent(std::u16string_view text, std::span<const INT> tabStops, const TextMeasurer& measurer) {
    return LayoutTabbedText(text, 0, 0, tabStops, 0, measurer).extent;
}

}  // namespace win32::detail
