// The tree list box beside Qt 6's QTreeWidget on 1,000 roots x 50 children, each pair in the
// same run: building, a prefix search through the whole tree, a repaint of the view into
// memory, one visible root expanded with its repaint, and every root expanded. The figure
// that counts is each pair's ratio, ours over Qt's.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/qt_tree_peer.h"
#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "win32/messages.h"

namespace {

constexpr int kRoots = 1000;
constexpr int kChildren = 50;
constexpr int kWidth = 380;
constexpr int kHeight = 560;
const char16_t kTarget[] = u"Valve";

void Fill(QV_CTreeListBox& tree) {
    for (int r = 0; r < kRoots; ++r) {
        const bool last = r == kRoots - 1;
        CString name;
        name.Format(u"Program_%d", r);
        if (last) name = u"Station_Valves";
        int handle = -1;
        tree.AddItem(name, 0, 1, static_cast<DWORD>(r), -1, &handle, false);
        for (int c = 0; c < kChildren; ++c) {
            CString tag;
            tag.Format(u"Tag_%d_%d\tDINT", r, c);
            if (last && c == kChildren - 1) tag = u"Valve\tBOOL";
            tree.AddItem(tag, 2, 2, static_cast<DWORD>(c), handle, nullptr, false);
        }
    }
}

CWnd& Owner() {
    static CWnd* owner = [] {
        qvtest::ResetPlatform();
        auto* w = new CWnd;
        w->CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 600),
                    nullptr, 0);
        return w;
    }();
    return *owner;
}

void Create(QV_CTreeListBox& tree) {
    tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, kWidth, kHeight),
                &Owner(), 100);
}

// One visible tree for the whole run, every root collapsed, built once: building costs far
// more than the operations measured on it. Each benchmark leaves it as it found it.
QV_CTreeListBox& Ours() {
    static QV_CTreeListBox* tree = [] {
        auto* t = new QV_CTreeListBox;
        Create(*t);
        Fill(*t);
        return t;
    }();
    return *tree;
}

qt_peer::Tree& Theirs() {
    static auto* tree = new qt_peer::Tree(kRoots, kChildren);
    return *tree;
}

void ExpandAll(QV_CTreeListBox& tree) {
    // From the last root up, so every root keeps its row while the ones below it open.
    for (int r = kRoots - 1; r >= 0; --r) tree.Expand(r);
}

void Build(benchmark::State& state) {
    Owner();
    for (auto _ : state) {
        QV_CTreeListBox tree;
        Create(tree);
        Fill(tree);
        benchmark::DoNotOptimize(tree.GetCount());
        tree.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations() * kRoots * (kChildren + 1));
}

void QtBuild(benchmark::State& state) {
    for (auto _ : state) qt_peer::BuildAndDestroy(kRoots, kChildren);
    state.SetItemsProcessed(state.iterations() * kRoots * (kChildren + 1));
}

void FindPrefix(benchmark::State& state) {
    QV_CTreeListBox& tree = Ours();
    // Opened and searched hidden, so that nothing is drawn: only the search is measured.
    ::ShowWindow(tree.m_hWnd, SW_HIDE);
    ExpandAll(tree);
    CString text = CString(kTarget).Left(static_cast<int>(state.range(0)));
    LRESULT row = 0;
    for (auto _ : state) {
        row = tree.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString()));
        benchmark::DoNotOptimize(row);
    }
    tree.CollapseAllBranches();
    ::ShowWindow(tree.m_hWnd, SW_SHOW);
    state.counters["row"] = static_cast<double>(row);
}

void QtFindPrefix(benchmark::State& state) {
    qt_peer::Tree& tree = Theirs();
    tree.ExpandAllAndRepaint();
    int found = -1;
    for (auto _ : state) {
        found = tree.FindPrefix(kTarget, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(found);
    }
    tree.CollapseAll();
    state.counters["row"] = found;
}

// The first rows open, so the view shows roots and children.
void Repaint(benchmark::State& state) {
    QV_CTreeListBox& tree = Ours();
    tree.Expand(1);
    tree.Expand(0);
    qvtest::Canvas canvas = qvtest::CreateCanvas(kWidth, kHeight);
    for (auto _ : state) tree.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc), PRF_CLIENT);
    benchmark::DoNotOptimize(canvas.Pixel(10, 10));
    DeleteDC(canvas.dc);
    DeleteObject(canvas.bitmap);
    tree.CollapseAllBranches();
}

void QtRender(benchmark::State& state) {
    qt_peer::Tree& tree = Theirs();
    tree.ExpandAndRepaint(1);
    tree.ExpandAndRepaint(0);
    for (auto _ : state) tree.Render();
    tree.CollapseAll();
}

void ExpandOne(benchmark::State& state) {
    QV_CTreeListBox& tree = Ours();
    for (auto _ : state) {
        tree.Expand(0);
        state.PauseTiming();
        tree.Collapse(0);
        state.ResumeTiming();
    }
}

void QtExpandOne(benchmark::State& state) {
    qt_peer::Tree& tree = Theirs();
    const int before = tree.Paints();
    for (auto _ : state) {
        tree.ExpandAndRepaint(0);
        state.PauseTiming();
        tree.CollapseAndRepaint(0);
        state.ResumeTiming();
    }
    // Each expand and each collapse painted the view.
    if (tree.Paints() - before < 2 * static_cast<int>(state.iterations())) std::abort();
}

void ExpandEveryRoot(benchmark::State& state) {
    QV_CTreeListBox& tree = Ours();
    for (auto _ : state) {
        ExpandAll(tree);
        state.PauseTiming();
        tree.CollapseAllBranches();
        state.ResumeTiming();
    }
}

void QtExpandAll(benchmark::State& state) {
    qt_peer::Tree& tree = Theirs();
    for (auto _ : state) {
        tree.ExpandAllAndRepaint();
        state.PauseTiming();
        tree.CollapseAll();
        state.ResumeTiming();
    }
}

BENCHMARK(Build)->Unit(benchmark::kMillisecond);
BENCHMARK(QtBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(FindPrefix)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtFindPrefix)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRender)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExpandOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtExpandOne)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExpandEveryRoot)->Unit(benchmark::kMillisecond);
BENCHMARK(QtExpandAll)->Unit(benchmark::kMillisecond);

}  // namespace
