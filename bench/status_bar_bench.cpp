// The status bar's clock tick beside Qt 6's QStatusBar, each pair in the same run: a bar of
// 24 panes (the message pane, 21 text panes, a tray and the clock) whose tray holds 10 or 100
// animated icons. One tick sets the clock's text, steps every icon and repaints what changed.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/qt_status_peer.h"
#include "foundation/library.h"
#include "frames/statusbar/status_bar.h"
#include "frames/statusbar/tray_pane.h"
#include "mfc/frame_wnd.h"
#include "qvtest/clock.h"
#include "qvtest/reset.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"

namespace {

// Indicators are numbered from 0: the message pane is 0, the text panes 1 to 21, the tray 22 and
// the clock 23.
constexpr int kTextPanes = 21;

struct Ours {
    // Declared before the bar, so the bar is destroyed first, while its parent still exists.
    CFrameWnd frame;
    AF_CStatusBar bar;

    explicit Ours(int icons) {
        qvtest::ResetPlatform();
        QvLibInitialize();
        qvtest::InstallManualClock(0);
        frame.Create(nullptr, u"Bench", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1270, 60));
        bar.CreateEx(&frame);
        AF_CPaneItemArray items;
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_SEPARATOR));
        for (int i = 0; i < kTextPanes; ++i) items.AddIndicator(new AF_CStatusBarPaneItem(IDS_CHECK_INCLUDED));
        AF_CStatusBarTrayPane tray(IDS_CHECK_NOT_INCLUDED);
        for (int i = 0; i < icons; ++i)
            tray.AddSubIndicator(static_cast<UINT>(i + 1), 0, 0, IDB_TREE_EXPAND_BOXES, CSize(16, 16));
        // The local tray ends with this constructor, so the array is given a clone.
        items.AddIndicator(tray.Clone());
        items.AddIndicator(new AF_CStatusBarPaneItem(ID_INDICATOR_TIME));
        bar.SetIndicators(items);
        for (int i = 1; i <= kTextPanes; ++i) bar.SetPaneWidth(i, 20);
        // 18 pixels an icon, at most 600: 10 icons get 180, while 100 would need 1,800 and are cut
        // to 600.
        bar.SetPaneWidth(kTextPanes + 1, icons * 18 > 600 ? 600 : icons * 18);
        // With seconds in the format, each one-second tick changes the text.
        CString format(u"%H:%M:%S");
        bar.SetClockFormat(format);
        // Handles the work left by the setup here, so the first measured tick does not pay for it.
        qvtest::PumpUntilIdle();
    }
    void Tick() {
        qvtest::AdvanceClock(1000);
        qvtest::PumpUntilIdle();
    }
};

void BM_StatusBarTick(benchmark::State& state) {
    Ours ours(static_cast<int>(state.range(0)));
    for (auto _ : state) ours.Tick();
    // Checked once, after the loop: the clock pane must hold text and no part of the bar may still
    // await painting.
    if (ours.bar.GetPaneText(kTextPanes + 2).IsEmpty() || ::GetUpdateRect(ours.bar.GetSafeHwnd(), nullptr, FALSE))
        state.SkipWithError("the clock did not tick and repaint");
}
BENCHMARK(BM_StatusBarTick)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_StatusBarTick_QtStatusBar(benchmark::State& state) {
    qt_peer::StatusBar qt(kTextPanes, static_cast<int>(state.range(0)));
    int second = 0;
    // Read after construction, so only paints made by the ticks count; there must be at least one
    // per iteration.
    const int before = qt.ClockPaints();
    for (auto _ : state) qt.Tick(++second);
    if (qt.ClockPaints() - before < static_cast<int>(state.iterations())) state.SkipWithError("Qt did not repaint");
}
BENCHMARK(BM_StatusBarTick_QtStatusBar)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
