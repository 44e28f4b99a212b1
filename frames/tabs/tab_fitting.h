// Text fitting: the longest tab texts are shortened one character at a time until the tabs fit
// the available width or no tab has more than three characters; then the full texts come back.
// A tab whose lines cannot be shortened any further (tab_text.h) does not count as longest.
//
// The step that is taken is the one of the plain rule (the tab with the most characters, the
// later one on a tie), but the tabs are not scanned at each step: a heap orders them by
// characters and index, and the total width is kept as the steps change it. When no state the
// tabs can reach would fit (every tab is at least its fixed margins wide), the outcome is known
// without a step.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace qv::tabs {

// The tabs as fitting sees them. Widths are those the strip sums: a tab's width plus the slant.
class TabFitModel {
public:
    virtual ~TabFitModel() = default;
    virtual int Count() const = 0;
    // The characters of tab i without its marks: the more of its two lines.
    virtual int NumChars(int i) const = 0;
    // Whether a line of tab i can still be shortened.
    virtual bool CanShorten(int i) const = 0;
    // Shortens tab i by one character and measures it again; false when nothing could change.
    virtual bool Shorten(int i) = 0;
    // The strip's total width as it stands.
    virtual long long TotalWidth() const = 0;
    // A total that no shortening can go below.
    virtual long long WidthFloor() const = 0;
    // Every tab back to its full text, measured.
    virtual void RestoreAll() = 0;
};

enum class FitOutcome {
    AlreadyFits,  // nothing changed
    Shortened,    // texts were shortened until the tabs fit
    Restored,     // they could not fit: the full texts are back
    GaveUp,       // the model stopped changing before that: the full texts are back as well
};

// Fits the tabs into `available` pixels. `shortened` becomes true when a step is taken and false
// when the full texts are restored; it keeps its value when everything fits from the start.
FitOutcome FitTabTexts(TabFitModel& model, long long available, bool& shortened);

// A tab of the plain model below: its full text and its two lines as they stand.
struct FitTab {
    std::u16string full;
    std::u16string first;
    std::u16string second;
    int width = 0;  // the tab's own width, without the slant added between tabs
};

// Tabs held in a vector and measured by a function (tests, the fuzzer and the benchmarks use
// it; the beam measures with its fonts). The measure answers a tab's width from its two lines.
class VectorTabFitModel : public TabFitModel {
public:
    using Measure = std::function<int(int index, const std::u16string& first, const std::u16string& second)>;
    // `minWidth` is what the measure answers at least for any text.
    VectorTabFitModel(std::vector<std::u16string> texts, int slant, int minWidth, Measure measure);

    int Count() const override { return static_cast<int>(tabs_.size()); }
    int NumChars(int i) const override;
    bool CanShorten(int i) const override;
    bool Shorten(int i) override;
    long long TotalWidth() const override { return total_; }
    long long WidthFloor() const override;
    void RestoreAll() override;

    const std::vector<FitTab>& Tabs() const { return tabs_; }
    int Shortenings() const { return shortenings_; }

private:
    void SetWidth(int i, int width);

    std::vector<FitTab> tabs_;
    int slant_;
    int minWidth_;
    Measure measure_;
    long long total_ = 0;
    int shortenings_ = 0;
};

}  // namespace qv::tabs
