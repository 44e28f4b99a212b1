// The tree list box on controller-sized projects: build roots x 50 children, expand every
// root, collapse them all, and repaint the visible rows. The figure that counts is how the
// time grows with the number of nodes (5,000 to 50,000).
#include <benchmark/benchmark.h>

#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"

namespace {

void BuildExpandCollapseRepaint(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    constexpr int kChildren = 50;
    qvtest::ResetPlatform();
    CWnd owner;
    owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 600),
                   nullptr, 0);
    for (auto _ : state) {
        QV_CTreeListBox tree;
        tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 380, 560),
                    &owner, 100);
        for (int r = 0; r < roots; ++r) {
            CString name;
            name.Format(u"Program_%d", r);
            int handle = -1;
            tree.AddItem(name, 0, 1, static_cast<DWORD>(r), -1, &handle, false);
            for (int c = 0; c < kChildren; ++c) {
                CString tag;
                tag.Format(u"Tag_%d_%d\tDINT", r, c);
                tree.AddItem(tag, 2, 2, static_cast<DWORD>(c), handle, nullptr, false);
            }
        }
        // From the last root up, so every root keeps its row while the ones below it open.
        for (int r = roots - 1; r >= 0; --r) tree.Expand(r);
        tree.CollapseAllBranches();
        ::InvalidateRect(tree.m_hWnd, nullptr, TRUE);
        ::UpdateWindow(tree.m_hWnd);
        benchmark::DoNotOptimize(tree.GetCount());
        tree.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * roots * (kChildren + 1));
    owner.DestroyWindow();
    qvtest::ResetPlatform();
}
BENCHMARK(BuildExpandCollapseRepaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
