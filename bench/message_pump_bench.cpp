// QvWaitForMessageQueue draining messages posted round-robin to 100 windows, beside Qt 6
// delivering as many posted events to 100 receivers, in the same run; per message the two
// should stay flat from 10,000 to 100,000.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/qt_event_peer.h"
#include "foundation/message_pump.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"

namespace {

constexpr int kWindows = 100;
long g_seen = 0;

// Only the counted message is answered here. The rest must reach DefWindowProcW: a 0 returned for
// WM_NCCREATE, for example, would make CreateWindowExW fail.
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 34) {
        ++g_seen;
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The class and the windows are made on the first call and kept for later runs, so their creation
// stays outside the timed loop.
const std::vector<HWND>& Windows() {
    static std::vector<HWND> windows = [] {
        qvtest::ResetPlatform();
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CountingProc;
        wc.lpszClassName = u"QvBenchPump";
        RegisterClassW(&wc);
        std::vector<HWND> out;
        for (int i = 0; i < kWindows; ++i)
            out.push_back(CreateWindowExW(0, u"QvBenchPump", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                          nullptr));
        // Takes out whatever creating the windows may have queued, so that the first timed pass
        // starts from an empty queue.
        QvWaitForMessageQueue();
        return out;
    }();
    return windows;
}

void Drain(benchmark::State& state) {
    const auto& windows = Windows();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Counting starts again on each pass, so the check below compares one pass with its own
        // messages. Posting is timed together with draining.
        g_seen = 0;
        // With 10,000 messages each window gets 100; message 205, for example, goes to window 5.
        for (int i = 0; i < count; ++i) PostMessageW(windows[i % kWindows], WM_USER + 34, i, 0);
        if (!QvWaitForMessageQueue() || g_seen != count) state.SkipWithError("messages lost");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void QtDrain(benchmark::State& state) {
    // Kept between runs, as the windows above are, so the receivers are not built again for the
    // larger count.
    static qt_peer::PostedEvents peer(kWindows);
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
        if (peer.PostAndDeliver(count) != count) state.SkipWithError("events lost");
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(Drain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtDrain)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
