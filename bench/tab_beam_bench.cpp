// The tab beam beside Qt 6's QTabBar on 2,000 and 20,000 routine names of 20 to 40 characters
// in a 1,280-pixel strip (Qt on 1,000 and 2,000: its bar fills in quadratic time), in one run: inserting with resize
// tabs on, selecting a hundred tabs across the strip (each selection fits the texts again from the full texts),
// scrolling as far right as it goes and a repaint. The figures that count are each pair's
// ratio, ours over Qt's, and how each grows from 2,000 to 20,000 names.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/qt_tab_peer.h"
#include "bench/routine_names.h"
#include "frames/tabs/tab_beam.h"
#include "qvtest/reset.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kSelections = 100;

const std::vector<std::u16string>& Names(int) { return bench_data::RoutineNames(); }

CWnd& Owner() {
    static CWnd* owner = [] {
        qvtest::ResetPlatform();
        auto* w = new CWnd;
        w->CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, 100), nullptr, 0);
        return w;
    }();
    return *owner;
}

std::unique_ptr<Qv_CTabBeam> MakeBeam(int count) {
    auto beam = std::make_unique<Qv_CTabBeam>();
    beam->Create(WS_VISIBLE, CRect(0, 60, kWidth, 80), &Owner(), 1);
    beam->SetResizeTabs(TRUE);
    const std::vector<std::u16string>& names = Names(count);
    for (int i = 0; i < count; ++i)
        beam->InsertTab(FALSE, CString(names[static_cast<size_t>(i)].c_str()), nullptr, FALSE, -1, nullptr, nullptr);
    return beam;
}

void Insert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Owner();
    Names(count);
    for (auto _ : state) {
        auto beam = MakeBeam(count);
        benchmark::DoNotOptimize(beam->GetCount());
        state.PauseTiming();
        beam->DestroyWindow();
        beam.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void QtInsert(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<std::u16string>& names = Names(count);
    qt_peer::TabBar bar;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) bar.Add(names[static_cast<size_t>(i)]);
        bar.Layout();
        state.PauseTiming();
        bar.Clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// One filled bar per size for the whole run: filling a QTabBar is quadratic (every insertion
// lays out every tab again), so a bar is built once and shared.
qt_peer::TabBar& QtBar(int count) {
    // Kept to the end of the process: Qt's own state is gone by the time statics are destroyed.
    static auto& bars = *new std::map<int, std::unique_ptr<qt_peer::TabBar>>;
    std::unique_ptr<qt_peer::TabBar>& bar = bars[count];
    if (!bar) {
        bar = std::make_unique<qt_peer::TabBar>();
        for (int i = 0; i < count; ++i) bar->Add(Names(count)[static_cast<size_t>(i)]);
        bar->Layout();
    }
    return *bar;
}

void SelectAcross(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto beam = MakeBeam(count);
    for (auto _ : state)
        for (int k = 0; k < kSelections; ++k)
            beam->SetCurSel(static_cast<int>(static_cast<long long>(k) * (count - 1) / (kSelections - 1)));
    state.SetItemsProcessed(state.iterations() * kSelections);
    beam->DestroyWindow();
}

void QtSelectAcross(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    qt_peer::TabBar& bar = QtBar(count);
    for (auto _ : state)
        for (int k = 0; k < kSelections; ++k)
            bar.Select(static_cast<int>(static_cast<long long>(k) * (count - 1) / (kSelections - 1)));
    state.SetItemsProcessed(state.iterations() * kSelections);
}

void ScrollToEnd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto beam = MakeBeam(count);
    for (auto _ : state) {
        beam->Scroll(3);
        state.PauseTiming();
        if (beam->GetFirstVisibleTab() == 0) std::abort();
        beam->Scroll(0);
        state.ResumeTiming();
    }
    beam->DestroyWindow();
}

void QtScrollToEnd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    qt_peer::TabBar& bar = QtBar(count);
    for (auto _ : state) {
        bar.Select(count - 1);  // the bar scrolls its current tab into view
        state.PauseTiming();
        bar.Select(0);
        state.ResumeTiming();
    }
}

void Repaint(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto beam = MakeBeam(count);
    beam->SetCurSel(count / 2);
    for (auto _ : state) {
        ::InvalidateRect(beam->m_hWnd, nullptr, TRUE);
        ::UpdateWindow(beam->m_hWnd);
    }
    beam->DestroyWindow();
}

void QtRender(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    qt_peer::TabBar& bar = QtBar(count);
    bar.Select(count / 2);
    for (auto _ : state) bar.Render();
}

BENCHMARK(Insert)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
// Qt's side at 1,000 and 2,000 tabs only: a 20,000-tab QTabBar takes some twenty minutes to fill.
BENCHMARK(QtInsert)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAcross)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtSelectAcross)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(ScrollToEnd)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtScrollToEnd)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRender)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
