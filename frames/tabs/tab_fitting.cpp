#include "frames/tabs/tab_fitting.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "frames/tabs/tab_text.h"

namespace qv::tabs {

FitOutcome FitTabTexts(TabFitModel& model, long long available, bool& shortened) {
    if (model.TotalWidth() <= available) return FitOutcome::AlreadyFits;
    const int count = model.Count();
    if (model.WidthFloor() > available) {
        // Every step would be taken down to three characters a tab and the full texts come
        // back: the same end, without the steps.
        model.RestoreAll();
        shortened = false;
        return FitOutcome::Restored;
    }
    // Largest characters first, the later tab on a tie; entries whose count is out of date
    // are dropped when they come to the top.
    using Entry = std::pair<int, int>;  // characters, index
    std::vector<int> chars(static_cast<size_t>(count));
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        chars[static_cast<size_t>(i)] = model.NumChars(i);
        entries.emplace_back(chars[static_cast<size_t>(i)], i);
    }
    std::priority_queue<Entry> heap(std::less<Entry>(), std::move(entries));
    // Each step takes at least one character off a line: the bound only guards against a
    // model that does not keep to that.
    long long guard = 0;
    for (int i = 0; i < count; ++i) guard += 4LL * (model.NumChars(i) + 8);
    while (model.TotalWidth() > available) {
        // Out of date, or done with for good: a tab that cannot be shortened stays so.
        while (!heap.empty() && (chars[static_cast<size_t>(heap.top().second)] != heap.top().first ||
                                 !model.CanShorten(heap.top().second)))
            heap.pop();
        if (heap.empty() || heap.top().first <= 3) {
            model.RestoreAll();
            shortened = false;
            return FitOutcome::Restored;
        }
        int t = heap.top().second;
        if (guard-- <= 0 || !model.Shorten(t)) {
            model.RestoreAll();
            shortened = false;
            return FitOutcome::GaveUp;
        }
        shortened = true;
        int now = model.NumChars(t);
        if (now != chars[static_cast<size_t>(t)]) {
            chars[static_cast<size_t>(t)] = now;
            heap.emplace(now, t);
        }
    }
    return FitOutcome::Shortened;
}

VectorTabFitModel::VectorTabFitModel(std::vector<std::u16string> texts, int slant, int minWidth, Measure measure)
    : slant_(slant), minWidth_(minWidth), measure_(std::move(measure)) {
    tabs_.resize(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) tabs_[i].full = std::move(texts[i]);
    RestoreAll();
}

bool VectorTabFitModel::CanShorten(int i) const {
    const FitTab& t = tabs_[static_cast<size_t>(i)];
    return LineToShorten(t.first, t.second) >= 0;
}

int VectorTabFitModel::NumChars(int i) const {
    const FitTab& t = tabs_[static_cast<size_t>(i)];
    return std::max(CountTabChars(t.first), CountTabChars(t.second));
}

void VectorTabFitModel::SetWidth(int i, int width) {
    FitTab& t = tabs_[static_cast<size_t>(i)];
    total_ += static_cast<long long>(width) - t.width;
    t.width = width;
}

bool VectorTabFitModel::Shorten(int i) {
    FitTab& t = tabs_[static_cast<size_t>(i)];
    int line = LineToShorten(t.first, t.second);
    if (line < 0) return false;
    ShrinkTabText(line == 0 ? t.first : t.second);
    ++shortenings_;
    SetWidth(i, measure_(i, t.first, t.second));
    return true;
}

long long VectorTabFitModel::WidthFloor() const {
    long long floor = 0;
    for (const FitTab& t : tabs_) floor += std::min(t.width, minWidth_) + slant_;
    return floor;
}

void VectorTabFitModel::RestoreAll() {
    total_ = 0;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        FitTab& t = tabs_[i];
        SplitTabText(t.full, t.first, t.second);
        t.width = measure_(static_cast<int>(i), t.first, t.second);
        total_ += t.width + slant_;
    }
}

}  // namespace qv::tabs
