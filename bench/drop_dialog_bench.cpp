// The drop-down dialog control over 2,000 and 20,000 of the sample project's tags (its tag
// names, numbered copies of them up to the count): a click on the arrow to the painted pop-up
// (the dialog kept between drops), and the type-ahead at each keystroke through the dialog's
// Lookup, each beside Qt 6's QCompleter over the same names in the same run. Then a resize drag
// of 200 pointer steps on a 600 x 400 dialog: the time per step, and the paints of the dialog
// and of the window below it until the release (0 expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/qt_completer_peer.h"
#include "controls/buttons/bitmap_button.h"
#include "controls/combos/drop_dialog_ctrl.h"
#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_edit.h"
#include "gallery/sample_project.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"
#include "win32/edit_control.h"
#include "win32/listbox.h"

namespace {

std::vector<std::u16string> ProjectTags(int count) {
    std::vector<std::u16string> base;
    const gallery::Project& p = gallery::SampleProject();
    for (const auto& t : p.controllerTags) base.push_back(t.name);
    for (const auto& task : p.tasks)
        for (const auto& program : task.programs)
            for (const auto& t : program.tags) base.push_back(t.name);
    std::vector<std::u16string> names;
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; static_cast<int>(names.size()) < count; ++i) {
        std::string n = std::to_string(i / static_cast<int>(base.size()));
        names.push_back(base[static_cast<std::size_t>(i) % base.size()] + u"_" + std::u16string(n.begin(), n.end()));
    }
    return names;
}

std::u16string Folded(std::u16string s) {
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return s;
}

class TagDialog : public Qv_CDropDownDlg {
public:
    TagDialog(CWnd* parent, const std::vector<std::u16string>* names)
        : Qv_CDropDownDlg(parent, IDD_QV_DROPDOWN_DIALOG, TRUE, TRUE), m_names(names) {}
    BOOL OnInitDialog() override {
        Qv_CDropDownDlg::OnInitDialog();
        for (const auto& n : *m_names) m_sorted.emplace_back(Folded(n), n);
        std::sort(m_sorted.begin(), m_sorted.end());
        HWND list = ::GetDlgItem(m_hWnd, IDC_QV_DROPDOWN_LIST);
        ::SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        for (const auto& n : *m_names) ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(n.c_str()));
        ::SendMessageW(list, WM_SETREDRAW, TRUE, 0);
        return TRUE;
    }
    BOOL Lookup(CString& text) override {
        const std::u16string key = Folded(std::u16string(static_cast<LPCWSTR>(text), static_cast<std::size_t>(text.GetLength())));
        auto at = std::lower_bound(m_sorted.begin(), m_sorted.end(), key,
                                   [](const auto& e, const std::u16string& k) { return e.first < k; });
        if (key.empty() || at == m_sorted.end() || at->first.compare(0, key.size(), key) != 0) return FALSE;
        text = at->second.c_str();
        return TRUE;
    }
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) ++paints;
        return Qv_CDropDownDlg::WindowProc(message, wParam, lParam);
    }

private:
    const std::vector<std::u16string>* m_names;
    std::vector<std::pair<std::u16string, std::u16string>> m_sorted;
};

class TagField : public Qv_CDropDialogCtrl {
public:
    explicit TagField(const std::vector<std::u16string>* names) : m_names(names) {}
    CDialog* CreateDialogPtr() override { return new TagDialog(this, m_names); }
    TagDialog* Dialog() const { return static_cast<TagDialog*>(GetDialog()); }

private:
    const std::vector<std::u16string>* m_names;
};

class Parent : public CWnd {
public:
    int paints = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT) ++paints;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

struct Host {
    Parent parent;
    TagField field;
    POINT arrow{};

    explicit Host(const std::vector<std::u16string>* names) : field(names) {
        qvtest::ResetPlatform();
        qvtest::InstallManualClock(10000);
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Tags", WS_POPUP | WS_VISIBLE, CRect(0, 0, 700, 600), nullptr, 0);
        ::SetActiveWindow(parent.m_hWnd);
        field.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 200, 41), &parent, 41);
        RECT b{};
        ::GetWindowRect(field.GetButton()->m_hWnd, &b);
        arrow = POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        qvtest::PumpUntilIdle();
    }
    ~Host() {
        field.DestroyWindow();
        parent.DestroyWindow();
        qvtest::ResetPlatform();
    }
    void ClickArrow() {
        qvtest::ClickAt(arrow.x, arrow.y);
        qvtest::PumpUntilIdle();
        qvtest::AdvanceClock(1000);  // no double click
    }
};

void DropDialog(benchmark::State& state) {
    const auto names = ProjectTags(static_cast<int>(state.range(0)));
    Host host(&names);
    host.ClickArrow();  // made once and kept
    host.ClickArrow();
    for (auto _ : state) {
        host.ClickArrow();  // dropped and painted
        state.PauseTiming();
        if (!host.field.IsDropDownDialogDown()) state.SkipWithError("not dropped");
        host.ClickArrow();
        state.ResumeTiming();
    }
    state.counters["names"] = static_cast<double>(names.size());
}
BENCHMARK(DropDialog)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void QtCompleterPopup(benchmark::State& state) {
    const auto names = ProjectTags(static_cast<int>(state.range(0)));
    qt_peer::Completer completer(names);
    completer.ShowPopup();
    for (auto _ : state) completer.ShowPopup();
}
BENCHMARK(QtCompleterPopup)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// What an engineer types into the field: a tag name's first letters, one key at a time.
constexpr char16_t kTyped[] = u"line_speed_sp_1";

void TypeAhead(benchmark::State& state) {
    const auto names = ProjectTags(static_cast<int>(state.range(0)));
    Host host(&names);
    HWND edit = host.field.GetEditCtrl()->m_hWnd;
    ::SetFocus(edit);
    CString probe(u"l");
    host.field.Lookup(probe);  // the hidden dialog is made before timing
    ::SetFocus(edit);
    std::size_t at = 0;
    int completed = 0;
    for (auto _ : state) {
        if (at == std::size(kTyped) - 1) {
            state.PauseTiming();
            ::SetWindowTextW(edit, u"");
            at = 0;
            state.ResumeTiming();
        }
        qvtest::TypeText(std::u16string(1, kTyped[at++]));
        qvtest::PumpUntilIdle();
        completed += ::GetWindowTextLengthW(edit) > static_cast<int>(at);
    }
    state.counters["completed"] = benchmark::Counter(completed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(TypeAhead)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The lookup alone, the control's Lookup into the dialog's, as QCompleter's completion is.
void LookupOnly(benchmark::State& state) {
    const auto names = ProjectTags(static_cast<int>(state.range(0)));
    Host host(&names);
    CString probe(u"l");
    host.field.Lookup(probe);
    std::size_t at = 0;
    for (auto _ : state) {
        if (at == std::size(kTyped) - 1) at = 0;
        CString text(std::u16string(kTyped, ++at).c_str());
        benchmark::DoNotOptimize(host.field.Lookup(text));
    }
}
BENCHMARK(LookupOnly)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void QtCompleterTypeAhead(benchmark::State& state) {
    const auto names = ProjectTags(static_cast<int>(state.range(0)));
    qt_peer::Completer completer(names);
    std::size_t at = 0;
    for (auto _ : state) {
        if (at == std::size(kTyped) - 1) at = 0;
        benchmark::DoNotOptimize(completer.Complete(kTyped, static_cast<int>(++at)));
    }
}
BENCHMARK(QtCompleterTypeAhead)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// One iteration is one pointer step of a right-edge drag on a 600 x 400 dialog; the drag is
// released every 200 steps (outside the timing), where its paints are counted.
void ResizeDragStep(benchmark::State& state) {
    const auto names = ProjectTags(200);
    Host host(&names);
    host.ClickArrow();
    TagDialog* dlg = host.field.Dialog();
    RECT d{};
    ::GetWindowRect(dlg->m_hWnd, &d);
    CRect big(d.left, d.top, d.left + 600, d.top + 400);
    dlg->DialogResized(big, Qv_CDropDownDlg::right);
    qvtest::PumpUntilIdle();
    const POINT edge{big.right - 1, big.top + 200};
    int step = 0, paintsDuringDrags = 0, drags = 0;
    auto press = [&] {
        qvtest::MovePointer(edge.x, edge.y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
        dlg->paints = 0;
        host.parent.paints = 0;
    };
    press();
    for (auto _ : state) {
        // Out and back, so that the dialog's size stays what it was.
        qvtest::MovePointer(edge.x + ((step & 1) ? 1 : 20) + (step % 40), edge.y);
        qvtest::PumpUntilIdle();
        if (++step == 200) {
            state.PauseTiming();
            paintsDuringDrags += dlg->paints + host.parent.paints;
            ++drags;
            qvtest::MovePointer(edge.x, edge.y);
            qvtest::PumpUntilIdle();
            qvtest::ButtonUp();
            qvtest::PumpUntilIdle();
            dlg->DialogResized(big, Qv_CDropDownDlg::right);
            qvtest::PumpUntilIdle();
            step = 0;
            press();
            state.ResumeTiming();
        }
    }
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    state.counters["drags"] = drags;
    state.counters["paints_before_release"] = paintsDuringDrags;
}
BENCHMARK(ResizeDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace
