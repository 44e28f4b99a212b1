// A sizable dialog of 60 and 500 layout rows (a form of labels and edits, part of them keeping
// to the right edge or the bottom) dragged by its grip through 100 sizes: the
// move-size loop, the layout of every row and the repaint at each step. Each step is linear in
// the rows, so ten times the rows must cost about ten times as much (the figure that counts).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "template_bytes.h"
#include "foundation/library.h"
#include "frames/dialogs/sizable_dlg.h"
#include "qvtest/drag_drop.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "win32/global_memory.h"

namespace {

constexpr WORD kEdit = 0x0081, kStatic = 0x0082;
constexpr int kSteps = 100;

using Bytes = bench_data::TemplateBytes;

// A grid of 20 controls to a line (labels and edits by turns), 16 x 8 units in cells of
// 19 x 10, as the resource compiler lays out a DLGTEMPLATE.
constexpr int kColumns = 20;

std::vector<BYTE> FormTemplate(int rows) {
    Bytes w;
    w.U32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT), w.U32(0);
    w.U16(static_cast<WORD>(rows));
    w.U16(0), w.U16(0), w.U16(4 + kColumns * 19), w.U16(static_cast<WORD>(8 + (rows / kColumns) * 10));
    w.U16(0), w.U16(0), w.Str(u"Axis Properties");
    w.U16(8), w.Str(u"MS Sans Serif");
    for (int i = 0; i < rows; ++i) {
        const bool label = i % 2 == 0;
        w.Align4();
        w.U32(WS_CHILD | WS_VISIBLE | (label ? 0 : WS_BORDER)), w.U32(0);
        w.U16(static_cast<WORD>(4 + (i % kColumns) * 19)), w.U16(static_cast<WORD>(4 + (i / kColumns) * 10));
        w.U16(16), w.U16(8);
        w.U16(static_cast<WORD>(1000 + i));
        w.U16(0xFFFF), w.U16(label ? kStatic : kEdit);
        w.Str(label ? u"Gain:" : u"12.5");
        w.U16(0);
    }
    return w.b;
}

// The right half of the columns keeps to the right edge and the last fifth of the lines to the
// bottom: controls move together and never overlap, as in a real form.
class FormDialog : public AF_CSizableDlg {
public:
    explicit FormDialog(int rows) {
        const int lines = rows / kColumns;
        for (int i = 0; i < rows; ++i) {
            UINT flags = (i % kColumns) >= kColumns / 2 ? static_cast<UINT>(MoveX) : 0u;
            if (i / kColumns >= lines - lines / 5) flags |= MoveY;
            table_.emplace_back(static_cast<UINT>(1000 + i), CRect(), flags);
        }
        table_.emplace_back(0u, CRect(), 0u);
    }

protected:
    AF_CControlLayout* GetControlLayoutTable() override { return table_.data(); }

private:
    std::vector<AF_CControlLayout> table_;
};

void DragThroughSizes(benchmark::State& state) {
    qvtest::ResetPlatform();
    QvLibInitialize();
    const int rows = static_cast<int>(state.range(0));
    const std::vector<BYTE> bytes = FormTemplate(rows);
    HGLOBAL mem = GlobalAlloc(GMEM_FIXED, bytes.size());
    std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(GlobalLock(mem)));
    auto dialog = std::make_unique<FormDialog>(rows);
    if (!dialog->CreateIndirect(static_cast<LPCDLGTEMPLATEW>(GlobalLock(mem)), nullptr)) {
        state.SkipWithError("the dialog was not made");
        return;
    }
    HWND hwnd = dialog->GetSafeHwnd();
    ::ShowWindow(hwnd, SW_SHOW);
    qvtest::PumpUntilIdle();
    CRect first;
    ::GetWindowRect(hwnd, &first);
    for (auto _ : state) {
        RECT client{};
        ::GetClientRect(hwnd, &client);
        POINT corner{client.right - 2, client.bottom - 2};
        ::ClientToScreen(hwnd, &corner);
        qvtest::DragGesture gesture;
        for (int i = 1; i <= kSteps; ++i) gesture.MoveTo(corner.x + 3 * i, corner.y + 2 * i);
        gesture.Release();
        qvtest::QueueDragGesture(std::move(gesture));
        qvtest::MovePointer(corner.x, corner.y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        state.PauseTiming();
        ::SetWindowPos(hwnd, nullptr, 0, 0, first.Width(), first.Height(), SWP_NOMOVE | SWP_NOZORDER);
        qvtest::PumpUntilIdle();
        state.ResumeTiming();
    }
    CRect last;
    ::GetWindowRect(hwnd, &last);
    if (qvtest::TakeUnansweredDragLoops() != 0 || last.Width() != first.Width())
        state.SkipWithError("the drag did not run as scripted");
    state.SetItemsProcessed(state.iterations() * kSteps * rows);
    state.counters["rows"] = rows;
    dialog->DestroyWindow();
    dialog.reset();
    GlobalUnlock(mem);
    GlobalFree(mem);
    qvtest::ResetPlatform();
}

BENCHMARK(DragThroughSizes)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
