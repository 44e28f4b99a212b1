// The options dialog with 100 or 1,000 top-level categories x 50 sub-categories (5,100 or
// 51,000 tree items; every page constructed, none made until shown): opening (filling the
// tree, sizing to the largest page), selecting the last page (made on demand), marking a page
// modified when it is not the selected one (a depth-first search of the tree), expanding a
// top-level item and repainting the tree. Qt's QTreeWidget builds, searches, expands and
// paints the same tree in the same run (its repaint on a view of our tree's size); the
// figures that count are the ratios, and the growth from 5,100 to 51,000 items.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/qt_tree_peer.h"
#include "controls/indicators/gradiant_bar.h"
#include "foundation/library.h"
#include "frames/dialogs/contained_dialog.h"
#include "frames/dialogs/options_dialog.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "resources/resource.h"

namespace {

constexpr int kChildren = 50;
// Names and pages from the library's own resources: any loadable string and template serve.
constexpr UINT kName = IDS_CONDITION_LABEL;
constexpr UINT kPageTemplate = IDD_MESSAGE_BOX;

class Dialog : public AF_COptionsDialog {
public:
    using AF_COptionsDialog::Tree;
};

struct Fixture {
    AF_COptionCategoryList list;
    Dialog dialog;
    AF_COptionCategoryDialog* lastPage = nullptr;
    AF_COptionCategoryDialog* firstPage = nullptr;

    explicit Fixture(int roots) {
        for (int r = 0; r < roots; ++r) {
            auto* top = new AF_COptionToplevelCategory(kName, 0, 0, new AF_COptionCategoryDialog(kPageTemplate, nullptr));
            for (int c = 0; c < kChildren; ++c) {
                auto* page = new AF_COptionCategoryDialog(kPageTemplate, nullptr);
                top->AddTail(new AF_COptionSubCategory(kName, 0, 0, page));
                lastPage = page;
            }
            if (!firstPage) firstPage = top->GetDialog();
            list.AddTail(top);
        }
        dialog.AddCategories(&list);
    }
    ~Fixture() {
        if (dialog.GetSafeHwnd()) dialog.DestroyWindow();
        for (POSITION pos = list.GetHeadPosition(); pos;) delete list.GetNext(pos);
    }
    void Open() { dialog.Create(IDD_OPTIONS, nullptr); }
};

void Prepare() {
    static bool once = [] {
        qvtest::ResetPlatform();
        QvLibInitialize();
        AF_CGradiantBar::RegisterClassW();
        return true;
    }();
    (void)once;
}

void Open(benchmark::State& state) {
    Prepare();
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<Fixture>(roots);
        state.ResumeTiming();
        f->Open();
        benchmark::DoNotOptimize(f->dialog.Tree()->GetCount());
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * roots * (kChildren + 1));
}

void QtBuild(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) qt_peer::BuildAndDestroy(roots, kChildren);
    state.SetItemsProcessed(state.iterations() * roots * (kChildren + 1));
}

Fixture& Opened(int roots) {
    Prepare();
    static std::unique_ptr<Fixture> fixtures[2];
    std::unique_ptr<Fixture>& f = fixtures[roots == 100 ? 0 : 1];
    if (!f) {
        f = std::make_unique<Fixture>(roots);
        f->Open();
        // Shown, so that updating really paints.
        f->dialog.ShowWindow(SW_SHOW);
        qvtest::PumpUntilIdle();
    }
    return *f;
}

// Back and forth between the first and the last page; the last is made the first time.
void SelectLastPage(benchmark::State& state) {
    Fixture& f = Opened(static_cast<int>(state.range(0)));
    CTreeCtrl* tree = f.dialog.Tree();
    HTREEITEM first = tree->GetRootItem();
    HTREEITEM last = tree->GetRootItem();
    for (HTREEITEM h = last; h; h = tree->GetNextSiblingItem(h)) last = h;
    last = tree->GetChildItem(last);
    while (HTREEITEM next = tree->GetNextSiblingItem(last)) last = next;
    for (auto _ : state) {
        tree->SelectItem(last);
        tree->SelectItem(first);
    }
}

// The selected item is the first; the modified page is the very last: the whole tree is searched.
void MarkModified(benchmark::State& state) {
    Fixture& f = Opened(static_cast<int>(state.range(0)));
    f.dialog.Tree()->SelectItem(f.dialog.Tree()->GetRootItem());
    for (auto _ : state) {
        f.lastPage->SetModified(TRUE);
        f.lastPage->SetModified(FALSE);
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * (kChildren + 1));
}

void QtSearch(benchmark::State& state) {
    static auto* trees = new std::unique_ptr<qt_peer::Tree>[2];  // kept past Qt's own end
    std::unique_ptr<qt_peer::Tree>& t = trees[state.range(0) == 100 ? 0 : 1];
    if (!t) t = std::make_unique<qt_peer::Tree>(static_cast<int>(state.range(0)), kChildren);
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->FindPrefix(u"Valve", 5));
        benchmark::DoNotOptimize(t->FindPrefix(u"Valve", 5));
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0) * (kChildren + 1));
}

void ExpandAndRepaint(benchmark::State& state) {
    Fixture& f = Opened(static_cast<int>(state.range(0)));
    CTreeCtrl* tree = f.dialog.Tree();
    HTREEITEM root = tree->GetRootItem();
    for (auto _ : state) {
        tree->Expand(root, TVE_COLLAPSE);
        ::UpdateWindow(tree->GetSafeHwnd());
        tree->Expand(root, TVE_EXPAND);
        ::UpdateWindow(tree->GetSafeHwnd());
    }
}

void QtExpandAndRepaint(benchmark::State& state) {
    static auto* trees = new std::unique_ptr<qt_peer::Tree>[2];  // kept past Qt's own end
    std::unique_ptr<qt_peer::Tree>& t = trees[state.range(0) == 100 ? 0 : 1];
    if (!t) t = std::make_unique<qt_peer::Tree>(static_cast<int>(state.range(0)), kChildren);
    for (auto _ : state) {
        t->ExpandAndRepaint(0);
        t->CollapseAndRepaint(0);
    }
}

// The tree's client size, which Qt's view takes for the repaint beside it.
SIZE TreeSize(int roots) {
    RECT r{};
    ::GetClientRect(Opened(roots).dialog.Tree()->GetSafeHwnd(), &r);
    return SIZE{r.right, r.bottom};
}

void Repaint(benchmark::State& state) {
    Fixture& f = Opened(static_cast<int>(state.range(0)));
    HWND tree = f.dialog.Tree()->GetSafeHwnd();
    for (auto _ : state) {
        ::InvalidateRect(tree, nullptr, TRUE);
        ::UpdateWindow(tree);
    }
    if (::GetUpdateRect(tree, nullptr, FALSE)) state.SkipWithError("the tree did not paint");
    const SIZE size = TreeSize(static_cast<int>(state.range(0)));
    state.counters["pixels"] = static_cast<double>(size.cx) * size.cy;
}

// Qt's view of the tree's size, repainted whole as a window repaint does.
void QtRepaint(benchmark::State& state) {
    static auto* trees = new std::unique_ptr<qt_peer::Tree>[2];  // kept past Qt's own end
    std::unique_ptr<qt_peer::Tree>& t = trees[state.range(0) == 100 ? 0 : 1];
    const SIZE size = TreeSize(static_cast<int>(state.range(0)));
    if (!t) {
        t = std::make_unique<qt_peer::Tree>(static_cast<int>(state.range(0)), kChildren);
        t->Resize(size.cx, size.cy);
    }
    const int before = t->Paints();
    for (auto _ : state) t->Repaint();
    if (t->Paints() - before < static_cast<int>(state.iterations())) state.SkipWithError("the view did not paint");
    state.counters["pixels"] = static_cast<double>(size.cx) * size.cy;
}

void QtRender(benchmark::State& state) {
    static auto* trees = new std::unique_ptr<qt_peer::Tree>[2];  // kept past Qt's own end
    std::unique_ptr<qt_peer::Tree>& t = trees[state.range(0) == 100 ? 0 : 1];
    if (!t) t = std::make_unique<qt_peer::Tree>(static_cast<int>(state.range(0)), kChildren);
    for (auto _ : state) t->Render();
}

}  // namespace

BENCHMARK(Open)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(QtBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectLastPage)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MarkModified)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtSearch)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExpandAndRepaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtExpandAndRepaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Repaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRepaint)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRender)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
