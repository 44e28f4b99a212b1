// The set and substring operations on 100 KB and 1 MB texts: each must stay one linear pass,
// so the 1 MB figures are about ten times the 100 KB ones. The texts are dense in matches
// (the worst case for erase-and-search-again loops).
#include <benchmark/benchmark.h>

#include "foundation/gstring.h"

namespace {

AF_GString Text(const char16_t* literal) {
    return AF_GString(reinterpret_cast<const unsigned short*>(literal));
}

// bytes / 2 units of XML-like text in which about one unit in four is a member of "&<> ".
AF_GString MakeText(size_t bytes) {
    const AF_GString piece = Text(u"a&b <tag>&x ab,ab ");
    AF_GString s;
    while (s.size() < bytes / 2) s += piece;
    s.resize(bytes / 2);
    return s;
}

template <typename Op>
void RunOnText(benchmark::State& state, Op op) {
    const AF_GString text = MakeText(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        AF_GString s = text;
        op(s);
        benchmark::DoNotOptimize(s.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The peer: copying the text alone, the floor under every figure below.
void BM_CopyPeer(benchmark::State& state) {
    RunOnText(state, [](AF_GString&) {});
}

void BM_Filter(benchmark::State& state) {
    const AF_GString set = Text(u"abx");
    RunOnText(state, [&](AF_GString& s) { s.filter(set); });
}

void BM_Remove(benchmark::State& state) {
    const AF_GString set = Text(u"&<> ");
    RunOnText(state, [&](AF_GString& s) { s.remove(set); });
}

void BM_RemoveSubstr(benchmark::State& state) {
    const AF_GString sub = Text(u"ab");
    RunOnText(state, [&](AF_GString& s) { s.remove_substr(sub); });
}

void BM_Convert(benchmark::State& state) {
    const AF_GString from = Text(u"&");
    const AF_GString to = Text(u"&amp;");
    RunOnText(state, [&](AF_GString& s) { s.convert(from, to); });
}

}  // namespace

BENCHMARK(BM_CopyPeer)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_Filter)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_Remove)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_RemoveSubstr)->Arg(100 << 10)->Arg(1 << 20);
BENCHMARK(BM_Convert)->Arg(100 << 10)->Arg(1 << 20);
