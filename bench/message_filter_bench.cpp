// A message sent through filter chains of 1, 4 and 16 filters, beside the same message sent
// to an unfiltered window (the floor); and one filtered window among 100 and 10,000 others
// with chains of their own, which must cost the same per message.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "foundation/message_filter.h"
#include "qvtest/reset.h"
#include "win32/user.h"

namespace {

constexpr UINT kProbe = WM_USER + 77;

// The probe is answered here without DefWindowProcW, so the timed send costs the dispatch and one
// compare. Creation and destruction messages still get their default handling.
LRESULT BaseProc(HWND h, UINT m, WPARAM w, LPARAM l) { return m == kProbe ? 1 : DefWindowProcW(h, m, w, l); }

// A filter with almost no work of its own, a compare and an add, so what the time gains from 1 to
// 16 filters is the cost of the chain.
class Counter : public QV_CMessageFilter {
public:
    ~Counter() = default;
    long seen = 0;

protected:
    LRESULT OnMessage(UINT m, WPARAM, LPARAM) override {
        seen += m == kProbe;
        return 0;
    }
};

HWND MakeWindow() {
    // The initialiser of the static runs on the first call alone. Were it to run on each call, the
    // platform would be reset in the middle of a run that already has windows and filters alive.
    static bool registered = [] {
        qvtest::ResetPlatform();
        WNDCLASSW wc{};
        wc.lpfnWndProc = &BaseProc;
        wc.lpszClassName = u"QvBenchFilter";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return CreateWindowExW(0, u"QvBenchFilter", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

void BM_Unfiltered(benchmark::State& state) {
    HWND h = MakeWindow();
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, kProbe, 0, 0));
    DestroyWindow(h);
}
BENCHMARK(BM_Unfiltered);

void BM_Chain(benchmark::State& state) {
    HWND h = MakeWindow();
    std::vector<std::unique_ptr<Counter>> filters;
    for (int i = 0; i < state.range(0); ++i) {
        filters.push_back(std::make_unique<Counter>());
        filters.back()->ListenTo(h);
    }
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, kProbe, 0, 0));
    // The filters go while their window still exists, so none is left attached to a destroyed
    // handle.
    filters.clear();
    DestroyWindow(h);
}
BENCHMARK(BM_Chain)->Arg(1)->Arg(4)->Arg(16);

void BM_AmongOtherChains(benchmark::State& state) {
    std::vector<HWND> others;
    std::vector<std::unique_ptr<Counter>> filters;
    for (int i = 0; i < state.range(0); ++i) {
        others.push_back(MakeWindow());
        filters.push_back(std::make_unique<Counter>());
        filters.back()->ListenTo(others.back());
    }
    // This window gets a single filter, so its figure belongs beside BM_Chain at 1; the other
    // chains receive no probe.
    HWND h = MakeWindow();
    Counter mine;
    mine.ListenTo(h);
    for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, kProbe, 0, 0));
    // This filter lives on the stack until the function returns, after the window is gone, so it
    // is detached by hand first.
    mine.StopListening();
    filters.clear();
    DestroyWindow(h);
    for (HWND o : others) DestroyWindow(o);
}
BENCHMARK(BM_AmongOtherChains)->Arg(100)->Arg(10000);

}  // namespace
