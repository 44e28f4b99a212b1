// The platform as a host with many windows, timers, keys and queued messages drives it.
// Each point runs at two counts ten times apart; what counts is the time per operation (or
// per child, where the operation is over every child), which must stay flat as the count
// grows. The program ends by printing each point's growth from the small count to the large.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "qvtest/clock.h"
#include "qvtest/reset.h"
#include "win32/registry.h"
#include "win32/window_dcs.h"
#include "win32/user.h"

namespace {

constexpr LPCWSTR kClass = u"QvLoadWindow";

LRESULT CALLBACK QuietProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TIMER) return 0;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void FreshPlatform() {
    qvtest::ResetPlatform();
    WNDCLASSW wc{};
    wc.lpfnWndProc = &QuietProc;
    wc.lpszClassName = kClass;
    RegisterClassW(&wc);
}

HWND Make(DWORD style, int x, int y, int cx, int cy, HWND parent = nullptr, LONG_PTR id = 0) {
    return CreateWindowExW(0, kClass, u"", style, x, y, cx, cy, parent, reinterpret_cast<HMENU>(id), nullptr, nullptr);
}

// One top-level window made and destroyed while `count` others stay alive.
void TopLevelCreateDestroy(benchmark::State& state) {
    FreshPlatform();
    for (int i = 0; i < state.range(0); ++i) Make(WS_POPUP, 0, 0, 10, 10);
    for (auto _ : state) DestroyWindow(Make(WS_POPUP, 0, 0, 10, 10));
    qvtest::ResetPlatform();
}
BENCHMARK(TopLevelCreateDestroy)->Arg(2000)->Arg(20000);

// Destroying a parent: the time per child.
void DestroyParent(benchmark::State& state) {
    FreshPlatform();
    const int children = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        HWND parent = Make(WS_POPUP, 0, 0, 100, 100);
        for (int i = 0; i < children; ++i) Make(WS_CHILD, 0, 0, 5, 5, parent, i + 1);
        state.ResumeTiming();
        DestroyWindow(parent);
    }
    state.SetItemsProcessed(state.iterations() * children);
    qvtest::ResetPlatform();
}
BENCHMARK(DestroyParent)->Arg(100)->Arg(1000);

// GetDC on a WS_CLIPCHILDREN parent whose visible children stand in a grid: the time per child.
void ClipChildrenDC(benchmark::State& state) {
    FreshPlatform();
    const int children = static_cast<int>(state.range(0));
    HWND parent = Make(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 1000, 1000);
    for (int i = 0; i < children; ++i) Make(WS_CHILD | WS_VISIBLE, (i % 40) * 25, (i / 40) * 25, 20, 20, parent, i + 1);
    for (auto _ : state) {
        HDC hdc = GetDC(parent);
        benchmark::DoNotOptimize(hdc);
        ReleaseDC(parent, hdc);
    }
    state.SetItemsProcessed(state.iterations() * children);
    qvtest::ResetPlatform();
}
BENCHMARK(ClipChildrenDC)->Arg(100)->Arg(1000);

// One WM_TIMER retrieved while `count` timers of the window are running and due.
void TimerFiring(benchmark::State& state) {
    FreshPlatform();
    qvtest::InstallManualClock(0);
    const int timers = static_cast<int>(state.range(0));
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    for (int i = 0; i < timers; ++i) SetTimer(w, static_cast<UINT_PTR>(i + 1), 100, nullptr);
    qvtest::AdvanceClock(100);
    int fired = 0;
    MSG m;
    for (auto _ : state) {
        if (++fired > timers) {
            state.PauseTiming();
            qvtest::AdvanceClock(100);
            fired = 1;
            state.ResumeTiming();
        }
        PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE);
        benchmark::DoNotOptimize(m.wParam);
    }
    qvtest::ResetPlatform();
}
BENCHMARK(TimerFiring)->Arg(1000)->Arg(10000);

// SetTimer and KillTimer of one id beside `count` running timers.
void TimerSetKill(benchmark::State& state) {
    FreshPlatform();
    qvtest::InstallManualClock(0);
    const int timers = static_cast<int>(state.range(0));
    HWND w = Make(WS_POPUP, 0, 0, 10, 10);
    for (int i = 0; i < timers; ++i) SetTimer(w, static_cast<UINT_PTR>(i + 1), 100 + i % 50, nullptr);
    UINT_PTR id = static_cast<UINT_PTR>(timers / 2);
    for (auto _ : state) {
        KillTimer(w, id);
        SetTimer(w, id, 75, nullptr);
    }
    qvtest::ResetPlatform();
}
BENCHMARK(TimerSetKill)->Arg(1000)->Arg(10000);

// WM_PAINT retrieved and validated, one window after another, while `count` top-level
// windows need painting (all of them again once every one was painted).
void PaintRetrieval(benchmark::State& state) {
    FreshPlatform();
    const int windows = static_cast<int>(state.range(0));
    std::vector<HWND> all;
    for (int i = 0; i < windows; ++i) all.push_back(Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10));
    // Nothing owed from showing them: no frames, no erasing.
    for (HWND w : all) RedrawWindow(w, nullptr, nullptr, RDW_VALIDATE | RDW_NOFRAME | RDW_NOERASE | RDW_NOINTERNALPAINT);
    MSG m;
    int left = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            for (HWND w : all) InvalidateRect(w, nullptr, FALSE);
            left = windows;
            state.ResumeTiming();
        }
        if (!PeekMessageW(&m, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) {
            state.SkipWithError("no WM_PAINT where one was due");
            break;
        }
        ValidateRect(m.hwnd, nullptr);
        --left;
    }
    qvtest::ResetPlatform();
}
BENCHMARK(PaintRetrieval)->Arg(300)->Arg(3000);

std::u16string Numbered(const char16_t* prefix, int n) {
    std::string digits = std::to_string(n);
    std::u16string out(prefix);
    out.append(6 - std::min<std::size_t>(digits.size(), 6), u'0');
    for (char c : digits) out.push_back(static_cast<char16_t>(c));
    return out;
}

HKEY BenchKey() {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\QvLoad", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
}

// A key made at the front of `count` sibling keys (descending order), then deleted.
void RegistryKeyCreateDelete(benchmark::State& state) {
    FreshPlatform();
    const int keys = static_cast<int>(state.range(0));
    HKEY base = BenchKey();
    for (int i = keys; i > 0; --i) {
        HKEY k;
        RegCreateKeyExW(base, Numbered(u"Key", i).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        RegCloseKey(k);
    }
    for (auto _ : state) {
        HKEY k;
        RegCreateKeyExW(base, u"Key0", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
        RegCloseKey(k);
        RegDeleteKeyW(base, u"Key0");
    }
    RegCloseKey(base);
    qvtest::ResetPlatform();
}
BENCHMARK(RegistryKeyCreateDelete)->Arg(10000)->Arg(100000);

// RegDeleteTree on an open key of `count` sub-keys: the time per key.
void RegistryDeleteTree(benchmark::State& state) {
    FreshPlatform();
    const int keys = static_cast<int>(state.range(0));
    HKEY base = BenchKey();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < keys; ++i) {
            HKEY k;
            RegCreateKeyExW(base, Numbered(u"Key", i).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr);
            RegCloseKey(k);
        }
        state.ResumeTiming();
        RegDeleteTreeW(base, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * keys);
    RegCloseKey(base);
    qvtest::ResetPlatform();
}
BENCHMARK(RegistryDeleteTree)->Arg(10000)->Arg(100000)->Iterations(1);

// Setting and reading one value of a key that holds `count` values.
void RegistryValueSetQuery(benchmark::State& state) {
    FreshPlatform();
    const int values = static_cast<int>(state.range(0));
    HKEY base = BenchKey();
    DWORD data = 7;
    for (int i = 0; i < values; ++i)
        RegSetValueExW(base, Numbered(u"Value", i).c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), 4);
    std::u16string name = Numbered(u"VALUE", values / 2);
    for (auto _ : state) {
        RegSetValueExW(base, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), 4);
        DWORD out = 0, size = sizeof out;
        RegQueryValueExW(base, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&out), &size);
        benchmark::DoNotOptimize(out);
    }
    RegCloseKey(base);
    qvtest::ResetPlatform();
}
BENCHMARK(RegistryValueSetQuery)->Arg(10000)->Arg(100000);

// A message posted to one window and taken with PeekMessage filtered to it while `count`
// messages for another window wait ahead of it.
void PeekFilteredByWindow(benchmark::State& state) {
    FreshPlatform();
    HWND busy = Make(WS_POPUP, 0, 0, 10, 10);
    HWND quiet = Make(WS_POPUP, 0, 0, 10, 10);
    for (int i = 0; i < state.range(0); ++i) PostMessageW(busy, WM_USER, static_cast<WPARAM>(i), 0);
    MSG m;
    for (auto _ : state) {
        PostMessageW(quiet, WM_USER + 1, 0, 0);
        PeekMessageW(&m, quiet, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(m.message);
    }
    qvtest::ResetPlatform();
}
BENCHMARK(PeekFilteredByWindow)->Arg(100000)->Arg(1000000);

// Collects each run's time per operation (per item where a run counts items) to print the
// growth of every point at the end.
class GrowthReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            // CPU time: the machines that run this are shared.
            double perOp = run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            auto items = run.counters.find("items_per_second");
            if (items != run.counters.end() && items->second.value > 0) perOp = 1e9 / items->second.value;
            std::string name = run.run_name.function_name;
            points_[name].push_back(perOp);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nGrowth of the CPU time per operation for ten times the count (at most 1.5 wanted):\n");
        for (const auto& [name, times] : points_)
            if (times.size() >= 2 && times.front() > 0)
                std::printf("  %-24s %10.1f ns -> %10.1f ns   x%.2f\n", name.c_str(), times.front(), times.back(),
                            times.back() / times.front());
    }

private:
    std::map<std::string, std::vector<double>> points_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
