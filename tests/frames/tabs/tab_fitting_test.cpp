// Text fitting without a window: the steps it takes, its end, and that the quick fitting ends
// where the plain rule (scan every tab at every step) ends.
#include "frames/tabs/tab_fitting.h"

#include <gtest/gtest.h>

#include <random>

#include "frames/tabs/tab_text.h"

namespace {

using namespace qv::tabs;

constexpr int kSlant = 7;
constexpr int kMargin = 10 + kSlant;  // a measured tab's width beyond its text

// 6 pixels a unit of both lines, the narrow dot 1: each step makes a tab narrower.
int TextWidth(const std::u16string& text) {
    int w = 0;
    for (char16_t c : text) w += c == u'.' ? 1 : 6;
    return w;
}
int Measure(int, const std::u16string& first, const std::u16string& second) {
    return TextWidth(first) + TextWidth(second) + kMargin;
}

VectorTabFitModel Model(std::vector<std::u16string> texts) {
    return VectorTabFitModel(std::move(texts), kSlant, kMargin, &Measure);
}

// The strip's total for tabs showing these lines.
long long TotalOf(const std::vector<std::pair<std::u16string, std::u16string>>& lines) {
    long long total = 0;
    for (const auto& [first, second] : lines) total += Measure(0, first, second) + kSlant;
    return total;
}

std::vector<std::u16string> FirstLines(const VectorTabFitModel& m) {
    std::vector<std::u16string> out;
    for (const FitTab& t : m.Tabs()) out.push_back(t.first);
    return out;
}

TEST(TabFittingTest, StepsShortenTheTabWithTheMostCharactersTheLaterOnATie) {
    // Alpha (5) and Beta* (4): Alpha first; then 4 and 4, the later; then Alph... again.
    struct Step {
        std::u16string_view alpha, beta;
    } steps[] = {
        {u"Alph...", u"Beta*"},
        {u"Alph...", u"Bet...*"},
        {u"Alp...", u"Bet...*"},
    };
    for (const Step& s : steps) {
        VectorTabFitModel m = Model({u"Alpha", u"Beta*"});
        bool shortened = false;
        long long available = TotalOf({{std::u16string(s.alpha), u""}, {std::u16string(s.beta), u""}});
        EXPECT_EQ(FitTabTexts(m, available, shortened), FitOutcome::Shortened);
        EXPECT_TRUE(shortened);
        EXPECT_EQ(FirstLines(m), (std::vector<std::u16string>{std::u16string(s.alpha), std::u16string(s.beta)}));
    }
    // Three characters each and still too wide: the full texts come back, the flag is cleared.
    VectorTabFitModel m = Model({u"Alpha", u"Beta*"});
    bool shortened = true;
    EXPECT_EQ(FitTabTexts(m, 40, shortened), FitOutcome::Restored);
    EXPECT_FALSE(shortened);
    EXPECT_EQ(FirstLines(m), (std::vector<std::u16string>{u"Alpha", u"Beta*"}));
    // What fits from the start is left alone, and so is the flag.
    shortened = true;
    EXPECT_EQ(FitTabTexts(m, 1000, shortened), FitOutcome::AlreadyFits);
    EXPECT_TRUE(shortened);
}

TEST(TabFittingTest, TwoLineTabsShortenTheirLongerLine) {
    VectorTabFitModel m = Model({u"Main\nRoutine", u"Prog\nRamp"});
    bool shortened = false;
    // One step: Routine has the most characters, on the second line.
    long long available = TotalOf({{u"Main", u"Routin..."}, {u"Prog", u"Ramp"}});
    FitTabTexts(m, available, shortened);
    EXPECT_EQ(m.Tabs()[0].first, u"Main");
    EXPECT_EQ(m.Tabs()[0].second, u"Routin...");
    // Equal lines: the second one goes.
    VectorTabFitModel equal = Model({u"Conv\nRamp"});
    FitTabTexts(equal, TotalOf({{u"Conv", u"Ram..."}}), shortened);
    EXPECT_EQ(equal.Tabs()[0].first, u"Conv");
    EXPECT_EQ(equal.Tabs()[0].second, u"Ram...");
}

TEST(TabFittingTest, NoStepWhenNoStateCouldFit) {
    std::vector<std::u16string> texts(500, u"Conveyor_MainRoutine");
    VectorTabFitModel m = Model(texts);
    bool shortened = true;
    EXPECT_EQ(FitTabTexts(m, 1280, shortened), FitOutcome::Restored);
    EXPECT_FALSE(shortened);
    EXPECT_EQ(m.Shortenings(), 0);
    EXPECT_EQ(m.Tabs()[0].first, u"Conveyor_MainRoutine");
}

// The plain rule: at each step every tab is scanned for the most characters.
void PlainFit(VectorTabFitModel& m, long long available, bool& shortened) {
    while (m.TotalWidth() > available) {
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
        m.Shorten(longest);
        shortened = true;
    }
}

TEST(TabFittingTest, EndsWhereThePlainRuleEnds) {
    std::mt19937 random(17);
    const std::u16string letters = u"abcdefghijklmnopqrstuvwxyz_";
    for (int round = 0; round < 300; ++round) {
        std::vector<std::u16string> texts(1 + random() % 12);
        for (std::u16string& t : texts) {
            size_t length = random() % 16;
            for (size_t i = 0; i < length; ++i) t += letters[random() % letters.size()];
            if (random() % 4 == 0) t += u"*";
            if (random() % 5 == 0) {
                const std::u16string head = t.substr(0, random() % (t.size() + 1));
                t += u'\n';
                t += head;
            }
        }
        long long available = static_cast<long long>(random() % 900);
        VectorTabFitModel quick = Model(texts), plain = Model(texts);
        bool a = false, b = false;
        FitTabTexts(quick, available, a);
        PlainFit(plain, available, b);
        ASSERT_EQ(a, b) << "round " << round;
        for (size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(quick.Tabs()[i].first, plain.Tabs()[i].first) << "round " << round << " tab " << i;
            ASSERT_EQ(quick.Tabs()[i].second, plain.Tabs()[i].second) << "round " << round << " tab " << i;
        }
        ASSERT_EQ(quick.TotalWidth(), plain.TotalWidth());
    }
}

}  // namespace
