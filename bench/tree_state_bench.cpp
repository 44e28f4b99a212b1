// The control-state XML and the extended check-box tree on controller-sized projects: roots x 50
// children, every root expanded. The figures that count are how XmlGetString grows from 5,000
// to 50,000 nodes (near-linear), and that a repaint of the visible rows costs the same however
// many nodes lie outside them or hide below collapsed rows.
#include <benchmark/benchmark.h>

#include "controls/trees/ext_check_tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"

namespace {

// Roots x children, expanded; every third child is checked through the tree's own toggle, and
// every seventh root wholly, so parents show all three summary images.
class Project {
public:
    Project(int roots, int children, bool expand) {
        qvtest::ResetPlatform();
        tree_ = std::make_unique<TestTree>();
        owner_.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 600),
                        nullptr, 0);
        tree_->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 380, 560),
                      &owner_, 100);
        for (int r = 0; r < roots; ++r) {
            CString name;
            name.Format(u"Program_%d", r);
            int handle = -1;
            tree_->AddItem(name, -1, -1, static_cast<DWORD>(r), -1, &handle, false);
            CTreeNode* root = tree_->FindNode(handle);
            for (int c = 0; c < children; ++c) {
                CString tag;
                tag.Format(u"Tag_%d_%d\tDINT", r, c);
                tree_->AddItem(tag, -1, -1, static_cast<DWORD>(c), handle, nullptr, false);
            }
            for (int c = 0; c < children; c += (r % 7 == 0 ? 1 : 3))
                tree_->Toggle(static_cast<CCheckboxTreeNode*>(root->GetAt(c)));
        }
        // From the last root up, so every root keeps its row while the ones below it open.
        if (expand)
            for (int r = roots - 1; r >= 0; --r) tree_->Expand(r);
    }
    ~Project() {
        tree_->DestroyWindow();
        owner_.DestroyWindow();
        tree_.reset();
        qvtest::ResetPlatform();
    }
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    QV_CExCheckBoxTreeListBox& Tree() { return *tree_; }
    void Repaint() {
        ::InvalidateRect(tree_->m_hWnd, nullptr, TRUE);
        ::UpdateWindow(tree_->m_hWnd);
    }

private:
    class TestTree : public QV_CExCheckBoxTreeListBox {
    public:
        void Toggle(CCheckboxTreeNode* node) { SetCheckWithChildren(node, !node->IsChecked()); }
    };
    CWnd owner_;
    std::unique_ptr<TestTree> tree_;
};

void XmlGetString(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    Project project(roots, 50, true);
    std::size_t length = 0;
    for (auto _ : state) {
        AF_GString xml = project.Tree().XmlGetString();
        length = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetItemsProcessed(state.iterations() * roots * 51);
    state.counters["units"] = static_cast<double>(length);
}
BENCHMARK(XmlGetString)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The visible rows of a fully expanded tree, with the list scrolled to its middle.
void RepaintVisibleRows(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    Project project(roots, 50, true);
    project.Tree().SetTopIndex(project.Tree().GetCount() / 2);
    for (auto _ : state) project.Repaint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepaintVisibleRows)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The same rows in a plain tree list box: what the check images add to a repaint.
void RepaintVisibleRowsPlainTree(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    qvtest::ResetPlatform();
    {
        CWnd owner;
        owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 600),
                       nullptr, 0);
        QV_CTreeListBox tree;
        tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 380, 560), &owner,
                    100);
        tree.SetLeftGutterSize(16);
        for (int r = 0; r < roots; ++r) {
            CString name;
            name.Format(u"Program_%d", r);
            int handle = -1;
            tree.AddItem(name, -1, -1, static_cast<DWORD>(r), -1, &handle, false);
            for (int c = 0; c < 50; ++c) {
                CString tag;
                tag.Format(u"Tag_%d_%d\tDINT", r, c);
                tree.AddItem(tag, -1, -1, static_cast<DWORD>(c), handle, nullptr, false);
            }
        }
        for (int r = roots - 1; r >= 0; --r) tree.Expand(r);
        tree.SetTopIndex(tree.GetCount() / 2);
        for (auto _ : state) {
            ::InvalidateRect(tree.m_hWnd, nullptr, TRUE);
            ::UpdateWindow(tree.m_hWnd);
        }
        tree.DestroyWindow();
        owner.DestroyWindow();
    }
    state.SetItemsProcessed(state.iterations());
    qvtest::ResetPlatform();
}
BENCHMARK(RepaintVisibleRowsPlainTree)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Collapsed roots whose hidden subtrees grow tenfold: 20 x 250 and 20 x 2,500 children.
void RepaintOverHiddenSubtrees(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    Project project(20, children, false);
    for (auto _ : state) project.Repaint();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RepaintOverHiddenSubtrees)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond);

// A click's worth of work: toggle a leaf under a root with a large hidden subtree, then repaint.
void ToggleLeafAndRepaint(benchmark::State& state) {
    const int children = static_cast<int>(state.range(0));
    Project project(20, children, false);
    auto* root = static_cast<CCheckboxTreeNode*>(project.Tree().GetRoots()[10]);
    auto* leaf = static_cast<CCheckboxTreeNode*>(root->GetAt(1));
    for (auto _ : state) {
        project.Tree().CheckAllSelectedItems(leaf);
        project.Repaint();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ToggleLeafAndRepaint)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond);

}  // namespace
