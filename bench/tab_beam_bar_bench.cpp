// The tab beam bar's splitter dragged by 500 moves of 2 pixels (250 right, 250 back) over a
// 1,280-pixel bar of 2,000 and 20,000 routine tabs, beside Qt 6's QSplitter holding a QTabBar
// (eliding) and a QScrollBar moved by the same steps, in one run. Each of our moves lays the
// three children out, writes the profile and fits the texts again; the "Painted" pair also
// paints what changed (Qt elides its texts only when it paints). Qt's side runs at 500 and
// 2,000 tabs: a 20,000-tab QTabBar takes some twenty minutes to fill. The figures that count
// are each pair's ratio at 2,000 tabs, and how ours grows from 2,000 to 20,000.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/qt_splitter_peer.h"
#include "bench/routine_names.h"
#include "frames/tabs/tab_beam_bar.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kMoves = 500;
constexpr int kStart = 400;

std::vector<std::u16string> Names(int count) {
    return std::vector<std::u16string>(bench_data::RoutineNames().begin(), bench_data::RoutineNames().begin() + count);
}

class BenchBar : public AF_CTabBeamBar {
public:
    HWND Splitter() const { return m_wndSplitter.m_hWnd; }
    int SplitterPos() const { return m_wndSplitter.GetSplitterPos(); }
};

CFrameWnd& Frame() {
    static CFrameWnd* frame = [] {
        qvtest::ResetPlatform();
        static CWinApp app(u"Tab Beam Bar Bench");
        app.SetRegistryKey(u"QvBench");
        auto* f = new CFrameWnd;
        f->Create(nullptr, u"Routine", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, 200));
        return f;
    }();
    return *frame;
}

// The bars live until the process ends, as the frame does.
BenchBar& Bar(int count) {
    static std::map<int, BenchBar*> bars;
    BenchBar*& bar = bars[count];
    if (!bar) {
        CFrameWnd& frame = Frame();  // makes the application, whose profile the bar uses
        CWinApp* app = AfxGetApp();
        app->WriteProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, kStart);
        bar = new BenchBar;
        bar->Create(0, CRect(0, 0, kWidth, 20), &frame, AFX_IDW_CONTROLBAR_FIRST + 4);
        bar->SetResize();
        for (const std::u16string& n : Names(count))
            bar->InsertTab(FALSE, n.c_str(), nullptr, FALSE, -1, nullptr, nullptr);
        bar->SetCurSel(count / 2);
        Frame().RecalcLayout();
        qvtest::PumpUntilIdle();
    }
    // Every bar but this one out of the way, so that only its children are laid out and painted.
    for (auto& [n, b] : bars)
        if (b) b->ShowWindow(n == count ? SW_SHOWNA : SW_HIDE);
    Frame().RecalcLayout();
    return *bar;
}

// One drag: the press, 250 moves of 2 pixels right and 250 back, the release.
void Drag(BenchBar& bar, bool paint) {
    HWND splitter = bar.Splitter();
    ::SendMessageW(splitter, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 10));
    for (int k = 0; k < kMoves; ++k) {
        ::SendMessageW(splitter, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(k < kMoves / 2 ? 7 : 3, 10));
        if (paint) qvtest::PumpUntilIdle();
    }
    ::SendMessageW(splitter, WM_LBUTTONUP, 0, MAKELPARAM(5, 10));
    if (bar.SplitterPos() != kStart) std::abort();
}

void DragMoves(benchmark::State& state) {
    BenchBar& bar = Bar(static_cast<int>(state.range(0)));
    for (auto _ : state) Drag(bar, false);
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void DragMovesPainted(benchmark::State& state) {
    BenchBar& bar = Bar(static_cast<int>(state.range(0)));
    for (auto _ : state) Drag(bar, true);
    state.SetItemsProcessed(state.iterations() * kMoves);
}

qt_peer::SplitterBar& QtBar(int count) {
    // Kept to the end of the process: Qt's own state is gone by the time statics are destroyed.
    static auto& bars = *new std::map<int, std::unique_ptr<qt_peer::SplitterBar>>;
    auto& bar = bars[count];
    if (!bar) bar = std::make_unique<qt_peer::SplitterBar>(Names(count));
    return *bar;
}

void QtDrag(qt_peer::SplitterBar& bar, bool paint) {
    int x = kStart;
    for (int k = 0; k < kMoves; ++k) {
        x += k < kMoves / 2 ? 2 : -2;
        bar.MoveHandle(x);
        if (paint) bar.RenderTabs();
    }
    if (bar.TabBarWidth() != kStart) std::abort();
}

void QtDragMoves(benchmark::State& state) {
    qt_peer::SplitterBar& bar = QtBar(static_cast<int>(state.range(0)));
    bar.MoveHandle(kStart);
    for (auto _ : state) QtDrag(bar, false);
    state.SetItemsProcessed(state.iterations() * kMoves);
}

void QtDragMovesPainted(benchmark::State& state) {
    qt_peer::SplitterBar& bar = QtBar(static_cast<int>(state.range(0)));
    bar.MoveHandle(kStart);
    for (auto _ : state) QtDrag(bar, true);
    state.SetItemsProcessed(state.iterations() * kMoves);
}

BENCHMARK(DragMoves)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDragMoves)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(DragMovesPainted)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDragMovesPainted)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
