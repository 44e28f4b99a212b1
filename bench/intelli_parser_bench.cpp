// ParseForKeyToken with the caret at the end of lines of 1,000, 10,000 and 100,000 units
// holding a quoted run every few words and the key token at the start, so that the whole
// line is walked. The linear walk must take at most 12 times as long for 10 times the text;
// the transcription beside it shows the quadratic cost it replaces (up to 10,000 units).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "fuzz/intelli_parse_reference.h"

namespace {

class KeyParser : public CIntelliTextParser {
public:
    KeyParser() : CIntelliTextParser(nullptr) {}

protected:
    BOOL IsKeyTokenText(const CString& upper) override { return upper == u"TON" ? TRUE : FALSE; }
};

CString Line(std::size_t units) {
    std::u16string text = u"TON ";
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    int word = 0;
    while (text.size() < units) {
        if (++word % 4 == 0) {
            text += u"\"quoted text here\" ";
            continue;
        }
        for (std::uint32_t i = 0, n = 2 + next() % 8; i < n; ++i) text += static_cast<char16_t>(u'a' + next() % 26);
        text += u' ';
    }
    text.resize(units);
    // An even number of quotes, so that the caret at the end is outside every run.
    int quotes = 0;
    for (char16_t c : text) quotes += c == u'"';
    if (quotes % 2) text.back() = u'"';
    return CString(text.data(), static_cast<int>(text.size()));
}

void BM_ParseForKeyToken(benchmark::State& state) {
    KeyParser parser;
    const CString line = Line(static_cast<std::size_t>(state.range(0)));
    int arg = 0;
    for (auto _ : state) {
        CIntelliTextParser::Result r = parser.ParseText(line, line.GetLength());
        arg = r.argIndex;
        benchmark::DoNotOptimize(r);
    }
    state.counters["argIndex"] = arg;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseForKeyToken)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ParseForKeyTokenTranscription(benchmark::State& state) {
    KeyParser parser;
    const CString line = Line(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(intelli_reference::Parse(parser, line, line.GetLength()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ParseForKeyTokenTranscription)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
