// Find and replace on the text of a fixed-line-length edit: routine lines wrapped at 80 columns
// with soft breaks, 1,000 and 10,000 wrapped lines. Every operation takes the breaks out and puts
// them back; both are one pass over the text, so the time per line must not grow with the count.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "foundation/soft_break_string.h"

namespace {

using SoftString = QV_CSearchableStringWithSoftLineBreaks;

// Rung texts of a routine: instructions and tag operands, about 80 units per wrapped line.
std::u16string RoutineText(int lines) {
    static const char16_t* const kInstructions[] = {u"XIC", u"XIO", u"OTE", u"OTL", u"OTU", u"MOV", u"ADD", u"TON", u"CTU", u"EQU"};
    static const char16_t* const kTags[] = {u"Conveyor", u"Motor", u"Valve", u"Pump", u"Station", u"Alarm", u"Timer", u"Counter"};
    std::u16string text;
    std::uint32_t seed = 2024;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const std::size_t units = static_cast<std::size_t>(lines) * 76;
    while (text.size() < units) {
        text += kInstructions[next() % 10];
        text += u'(';
        text += kTags[next() % 8];
        text += u'_';
        text += std::u16string(1, static_cast<char16_t>(u'0' + next() % 10)) + static_cast<char16_t>(u'0' + next() % 10);
        text += next() % 4 == 0 ? u".DN" : u"";
        text += u") ";
    }
    return text;
}

SoftString Wrapped(int lines) {
    const std::u16string raw = RoutineText(lines);
    SoftString s(CString(raw.data(), static_cast<int>(raw.size())));
    s.WordWrapText(80);
    return s;
}

void Report(benchmark::State& state, SoftString& s) {
    state.counters["breaks"] = s.GetNumberOfSoftLineBreaks(s.GetLength() + 1);
    state.counters["ns_per_line"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RemoveAndReInsert(benchmark::State& state) {
    SoftString s = Wrapped(static_cast<int>(state.range(0)));
    s.SetSelection(s.GetLength() / 2, s.GetLength() / 2 + 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.RemoveSoftLineBreaks());
        benchmark::DoNotOptimize(s.ReInsertSoftLineBreaks());
    }
    Report(state, s);
}

// A whole-word find of a tag that occurs once, near the end.
void BM_FindWholeWord(benchmark::State& state) {
    SoftString s = Wrapped(static_cast<int>(state.range(0)));
    s.InsertAt(s.GetLength() - 40, u" Target_99 ");
    for (auto _ : state) benchmark::DoNotOptimize(s.Find(u"Target_99", 0, TRUE));
    Report(state, s);
}

// Replaces the first occurrence after the last break and back again: the selection is mapped
// through every break both ways.
void BM_FindReplaceFirst(benchmark::State& state) {
    SoftString s = Wrapped(static_cast<int>(state.range(0)));
    s.InsertAt(s.GetLength() - 40, u" Target_99 ");
    bool forth = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forth ? s.FindReplace(u"Target_99", u"Target_100", FALSE, FALSE)
                                       : s.FindReplace(u"Target_100", u"Target_99", FALSE, FALSE));
        forth = !forth;
    }
    Report(state, s);
}

// Replaces every occurrence of a frequent tag name and back again; the breaks follow.
void BM_FindReplaceAll(benchmark::State& state) {
    SoftString s = Wrapped(static_cast<int>(state.range(0)));
    bool forth = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forth ? s.FindReplace(u"Motor_", u"Drive_", TRUE, 0)
                                       : s.FindReplace(u"Drive_", u"Motor_", TRUE, 0));
        forth = !forth;
    }
    Report(state, s);
}

// A regular-expression replace-all of the done bits of one tag kind.
void BM_RegularExpReplaceAll(benchmark::State& state) {
    SoftString s = Wrapped(static_cast<int>(state.range(0)));
    bool forth = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(forth ? s.FindReplaceRegularExp(u"Timer_([0-9]*)\\.DN", u"Timer_\\1.EN", TRUE)
                                       : s.FindReplaceRegularExp(u"Timer_([0-9]*)\\.EN", u"Timer_\\1.DN", TRUE));
        forth = !forth;
    }
    Report(state, s);
}

BENCHMARK(BM_RemoveAndReInsert)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindWholeWord)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindReplaceFirst)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindReplaceAll)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RegularExpReplaceAll)->ArgName("lines")->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
