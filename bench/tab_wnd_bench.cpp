// A workbook of 20 or 200 tag views in a tab window of a frame, switched from each pane to the
// next round the tabs: per switch the old pane is hidden and the new one shown, becomes the
// frame's active view and takes the focus, the children are placed in one deferred pass, and the
// two posted messages (deactivated, activated) are delivered. The figures are the time per
// switch and how it grows from 20 to 200 panes (the switch itself should not grow with them).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "frames/tabs/tab_wnd.h"
#include "mfc/frame_wnd.h"
#include "mfc/view.h"
#include "qvtest/clock.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"

namespace {

class TagView : public CView {
public:
    int activations = 0;
    void OnDraw(CDC*) override {}

protected:
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_QV_TABWND_ACTIVATED) ++activations;
        return CView::WindowProc(message, wParam, lParam);
    }
};

struct Workbook {
    CFrameWnd frame;
    Qv_CTabWnd wnd;
    std::vector<std::unique_ptr<TagView>> panes;

    explicit Workbook(int count) {
        qvtest::ResetPlatform();
        qvtest::InstallManualClock(0);
        frame.Create(nullptr, u"Tags", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1024, 700));
        wnd.Create(&frame, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, 100);
        wnd.SetWindowPos(nullptr, 0, 0, 1024, 700, SWP_NOZORDER | SWP_NOACTIVATE);
        for (int i = 0; i < count; ++i) {
            auto pane = std::make_unique<TagView>();
            pane->CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), &wnd, 0xE900);
            const std::u16string title = u"Program:Station_" + std::u16string(1, u'A' + i % 26) + u"_Tags";
            wnd.AttachWnd(pane.get(), title.c_str());
            panes.push_back(std::move(pane));
        }
        qvtest::PumpUntilIdle();
    }
    ~Workbook() {
        wnd.DestroyWindow();
        frame.DestroyWindow();
    }
};

// Delivers the two messages a switch posts and nothing else. Painting stays pending: each
// switch invalidates the same places, so the update regions do not grow.
void DeliverPosted() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, WM_QV_TABWND_ACTIVATED, WM_QV_TABWND_DEACTIVATED, PM_REMOVE))
        ::DispatchMessageW(&msg);
}

void Switch(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Workbook book(count);
    int next = 1;
    for (auto _ : state) {
        book.wnd.SwitchTab(book.panes[static_cast<size_t>(next)].get());
        DeliverPosted();
        next = (next + 1) % count;
    }
    long long activations = 0;
    for (auto& pane : book.panes) activations += pane->activations;
    if (activations != static_cast<long long>(state.iterations())) state.SkipWithError("a switch was lost");
    state.SetItemsProcessed(static_cast<long long>(state.iterations()));
    state.counters["panes"] = count;
}
BENCHMARK(Switch)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
