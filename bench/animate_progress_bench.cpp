// The progress window on its own thread, on the real clock. A cycle starts the thread, waits
// for its dialog (template, animation clip, controls), and stops it: the thread destroys the
// dialog and ends. No cycle may wait out the 3000 ms time-outs: the longest start and stop are
// reported beside the mean. A text update from the host's thread reaches the dialog through
// sent messages; its longest time is reported as a share of one animation frame (1/7 s).
// The peer is the least a threaded window costs: a std::thread that is handed a request,
// answers it and is joined.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "controls/indicators/animate_progress.h"
#include "foundation/library.h"
#include "mfc/win_app.h"
#include "qvtest/reset.h"
#include "resources/resource.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Host {
    CWinApp app{u"Bench"};
    CWnd window;
    Host() {
        qvtest::ResetPlatform();
        QvLibInitialize();
        window.CreateEx(0, nullptr, u"Host", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr);
    }
    ~Host() { window.DestroyWindow(); }
};

void BM_AnimateProgressStartStop(benchmark::State& state) {
    Host host;
    double longestStart = 0, longestStop = 0, failures = 0;
    for (auto _ : state) {
        QV_CAnimateProgress progress(&host.window);
        const auto t0 = Clock::now();
        const BOOL started = progress.CreateOnThread(&host.window);
        const auto t1 = Clock::now();
        const BOOL stopped = progress.DestroyWindow();
        const auto t2 = Clock::now();
        if (!started || !stopped) ++failures;
        longestStart = std::max(longestStart, Ms(t1 - t0));
        longestStop = std::max(longestStop, Ms(t2 - t1));
    }
    state.counters["longest_start_ms"] = longestStart;
    state.counters["longest_stop_ms"] = longestStop;
    state.counters["failures"] = failures;
}
BENCHMARK(BM_AnimateProgressStartStop)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_AnimateProgressStartStop_BareThread(benchmark::State& state) {
    for (auto _ : state) {
        std::mutex m;
        std::condition_variable cv;
        bool asked = false, answered = false;
        std::thread worker([&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return asked; });
            answered = true;
            cv.notify_all();
        });
        {
            std::unique_lock lock(m);
            asked = true;
            cv.notify_all();
            cv.wait(lock, [&] { return answered; });
        }
        worker.join();
    }
}
BENCHMARK(BM_AnimateProgressStartStop_BareThread)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_AnimateProgressTextUpdate(benchmark::State& state) {
    Host host;
    QV_CAnimateProgress progress(&host.window);
    if (!progress.CreateOnThread(&host.window)) {
        state.SkipWithError("the dialog did not start");
        return;
    }
    double longest = 0;
    long long n = 0, wrong = 0;
    WCHAR shown[128]{};
    for (auto _ : state) {
        CString text;
        text.Format(u"Downloading Packaging_Line_3... routine %lld", ++n % 40);
        const auto t0 = Clock::now();
        progress.UpdateProgressText(text);
        const auto t1 = Clock::now();
        longest = std::max(longest, Ms(t1 - t0));
        ::GetDlgItemTextW(progress.m_hWnd, IDC_ANIMATE_PROGRESS_TEXT, shown, 128);
        if (text != CString(shown)) ++wrong;
    }
    progress.DestroyWindow();
    state.counters["longest_ms"] = longest;
    state.counters["longest_share_of_frame"] = longest / (1000.0 / 7.0);
    state.counters["not_landed"] = static_cast<double>(wrong);
}
BENCHMARK(BM_AnimateProgressTextUpdate)->Unit(benchmark::kMicrosecond);

}  // namespace
