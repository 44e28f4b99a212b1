// The tree combo box holding a controller project of 2,000 to 20,000 tags (programs of 100
// tags each): opening the drop-down with every program open, repainting it while it scrolls,
// and the type-ahead search of the edit at each keystroke. The figures that count are how
// the three grow with the number of tags.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/combos/tree_combo_box.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"
#include "win32/listbox.h"

namespace {

constexpr int kTagsPerProgram = 100;

struct Project {
    CWnd parent;
    AF_CTreeComboBoxEx combo;

    Project(int tags, DWORD style, bool expand) {
        qvtest::ResetPlatform();
        parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 600), nullptr, 0);
        combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | style, CRect(10, 10, 250, 400), &parent,
                     7);
        QV_CTreeComboBoxListBox* tree = combo.GetListBox();
        const int programs = tags / kTagsPerProgram;
        for (int p = 0; p < programs; ++p) {
            CString name;
            name.Format(u"Program_%d", p);
            int handle = -1;
            tree->AddItem(name, 0, 1, 0, -1, &handle, false);
            for (int t = 0; t < kTagsPerProgram; ++t) {
                CString tag;
                tag.Format(u"P%d_Tag_%d", p, t);
                tree->AddItem(tag, 2, 2, static_cast<DWORD>(t), handle, nullptr, false);
            }
        }
        if (expand)
            for (int p = programs - 1; p >= 0; --p) tree->Expand(p);
    }
    ~Project() {
        combo.DestroyWindow();
        parent.DestroyWindow();
        qvtest::ResetPlatform();
    }
};

void OpenDropDown(benchmark::State& state) {
    auto project = std::make_unique<Project>(static_cast<int>(state.range(0)), CBS_DROPDOWNLIST, true);
    for (auto _ : state) {
        project->combo.ShowDropDown(TRUE);
        project->combo.ShowDropDown(FALSE);
    }
    state.counters["rows"] = static_cast<double>(project->combo.GetCount());
}
BENCHMARK(OpenDropDown)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void RepaintWhileScrolling(benchmark::State& state) {
    auto project = std::make_unique<Project>(static_cast<int>(state.range(0)), CBS_DROPDOWNLIST, true);
    project->combo.ShowDropDown(TRUE);
    HWND list = project->combo.GetListBox()->m_hWnd;
    const int rows = project->combo.GetCount();
    int top = 0;
    for (auto _ : state) {
        top = (top + 7) % rows;
        ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(top), 0);
        ::InvalidateRect(list, nullptr, TRUE);
        ::UpdateWindow(list);
    }
    project->combo.ShowDropDown(FALSE);
}
BENCHMARK(RepaintWhileScrolling)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// Each iteration types the name of a tag in the last program, one WM_CHAR at a time, into a
// collapsed tree: every keystroke searches the tree and opens the branch it lands in.
void TypeAheadPerKeystroke(benchmark::State& state) {
    const int tags = static_cast<int>(state.range(0));
    auto project = std::make_unique<Project>(tags, CBS_DROPDOWN, false);
    HWND edit = ::GetDlgItem(project->combo.m_hWnd, 1001);
    ::UpdateWindow(edit);  // the edit asks its colours: the tree combo box's edit attaches
    CString name;
    name.Format(u"P%d_Tag_9", tags / kTagsPerProgram - 1);
    for (auto _ : state) {
        ::SetWindowTextW(edit, u"");
        for (int i = 0; i < name.GetLength(); ++i) ::SendMessageW(edit, WM_CHAR, name[i], 0);
        state.PauseTiming();
        project->combo.GetListBox()->CollapseAllBranches();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * name.GetLength());
    state.counters["attached"] = project->combo.GetTreeEdit() ? 1 : 0;
}
BENCHMARK(TypeAheadPerKeystroke)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
