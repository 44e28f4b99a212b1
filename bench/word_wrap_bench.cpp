// Word wrapping at 80 columns of 100 KB and 1 MB texts: prose with blanks, tabs and hard
// breaks, words thousands of units long, and one word without any blank. The time per unit
// must not grow with the size.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "foundation/word_wrap.h"

namespace {

enum Shape { kProse = 0, kLongWords = 1, kOneWord = 2 };

std::u16string MakeText(Shape shape, std::size_t units) {
    std::u16string text;
    text.reserve(units);
    std::uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    while (text.size() < units) {
        std::size_t word = shape == kProse ? 1 + next() % 12 : shape == kLongWords ? 2000 + next() % 3000 : units;
        for (std::size_t i = 0; i < word && text.size() < units; ++i) text += static_cast<char16_t>(u'a' + next() % 26);
        if (shape == kProse && next() % 40 == 0) {
            text += u"\r\n";
        } else if (shape == kProse && next() % 30 == 0) {
            text += u'\t';
        } else {
            text += u' ';
        }
    }
    text.resize(units);
    return text;
}

void BM_WordWrap(benchmark::State& state) {
    const auto shape = static_cast<Shape>(state.range(0));
    const std::u16string raw = MakeText(shape, static_cast<std::size_t>(state.range(1)));
    const CString text(raw.data(), static_cast<int>(raw.size()));
    int lines = 0;
    for (auto _ : state) {
        QV_CWordWrappedString wrapped(text, 80);
        lines = wrapped.GetNumLines();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(1));
}

BENCHMARK(BM_WordWrap)
    ->ArgNames({"shape", "units"})
    ->ArgsProduct({{kProse, kLongWords, kOneWord}, {100 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

void BM_JoinedText(benchmark::State& state) {
    const std::u16string raw = MakeText(kProse, static_cast<std::size_t>(state.range(0)));
    const QV_CWordWrappedString wrapped(CString(raw.data(), static_cast<int>(raw.size())), 80);
    for (auto _ : state) benchmark::DoNotOptimize(wrapped.GetFullString(true, false));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

BENCHMARK(BM_JoinedText)->Arg(100 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
