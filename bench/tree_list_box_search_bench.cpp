// Searching a fully expanded controller-sized tree (roots x 50 children): LB_FINDSTRING and
// LB_FINDSTRINGEXACT for prefixes of 1 to 5 characters of "Valve", and SelectItemFromString.
// The only match is the last row, so every search walks the whole list. The peer is the search
// done literally, every row's whole subtree in turn. The figure that counts is how the time
// grows from 5,000 to 50,000 nodes (100 to 1,000 roots).
#include <benchmark/benchmark.h>

#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/reset.h"

namespace {

constexpr int kChildren = 50;
const char16_t kTarget[] = u"Valve";

// One tree per size, built once and kept for the whole run: building 50,000 rows costs far
// more than searching them.
class Tree {
public:
    explicit Tree(int roots) : roots_(roots) {
        owner_.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                        CRect(0, 0, 400, 600), nullptr, 0);
        tree_.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 380, 560),
                     &owner_, 100);
        for (int r = 0; r < roots; ++r) {
            CString name;
            name.Format(u"Program_%d", r);
            // The last root holds the match: its last child "Valve".
            if (r == roots - 1) name = u"Station_Valves";
            int handle = -1;
            tree_.AddItem(name, 0, 1, static_cast<DWORD>(r), -1, &handle, false);
            for (int c = 0; c < kChildren; ++c) {
                CString tag;
                tag.Format(u"Tag_%d_%d\tDINT", r, c);
                if (r == roots - 1 && c == kChildren - 1) tag = u"Valve\tBOOL";
                tree_.AddItem(tag, 2, 2, static_cast<DWORD>(c), handle, nullptr, false);
            }
        }
        for (int r = roots - 1; r >= 0; --r) tree_.Expand(r);
    }
    QV_CTreeListBox& tree() { return tree_; }
    int nodes() const { return roots_ * (kChildren + 1); }

private:
    int roots_;
    CWnd owner_;
    QV_CTreeListBox tree_;
};

// The trees live until the process ends.
Tree& TreeOf(int roots) {
    static Tree* small = nullptr;
    static Tree* large = nullptr;
    if (!small && !large) qvtest::ResetPlatform();
    Tree*& slot = roots <= 100 ? small : large;
    if (!slot) slot = new Tree(roots);
    return *slot;
}

void Report(benchmark::State& state, Tree& t) {
    state.SetItemsProcessed(state.iterations() * t.nodes());
    state.counters["nodes"] = t.nodes();
}

void FindString(benchmark::State& state, UINT message) {
    Tree& t = TreeOf(static_cast<int>(state.range(0)));
    CString text = CString(kTarget).Left(static_cast<int>(state.range(1)));
    LRESULT row = 0;
    for (auto _ : state) {
        row = t.tree().SendMessage(message, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.GetString()));
        benchmark::DoNotOptimize(row);
    }
    state.counters["row"] = static_cast<double>(row);
    Report(state, t);
}

void FindStringPrefix(benchmark::State& state) { FindString(state, LB_FINDSTRING); }
void FindStringExactPrefix(benchmark::State& state) { FindString(state, LB_FINDSTRINGEXACT); }

// The literal search: every row's whole subtree, in row order.
void LiteralFindStringPrefix(benchmark::State& state) {
    Tree& t = TreeOf(static_cast<int>(state.range(0)));
    CString text = CString(kTarget).Left(static_cast<int>(state.range(1)));
    int found = -1;
    for (auto _ : state) {
        found = -1;
        int rows = t.tree().GetCount();
        for (int row = 0; row < rows && found == -1; ++row) {
            auto* node = reinterpret_cast<CTreeNode*>(t.tree().GetItemDataPtr(row));
            int handle = node->FindNoCaseChildString(text, true, text.GetLength(), 0);
            if (handle != -1) found = t.tree().GetListboxIndex(handle);
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["row"] = found;
    Report(state, t);
}

void SelectItemFromString(benchmark::State& state) {
    Tree& t = TreeOf(static_cast<int>(state.range(0)));
    int row = -1;
    for (auto _ : state) {
        row = t.tree().SelectItemFromString(CString(kTarget), false);
        benchmark::DoNotOptimize(row);
    }
    state.counters["row"] = row;
    Report(state, t);
}

void Sizes(benchmark::internal::Benchmark* b) {
    for (int roots : {100, 1000})
        for (int length = 1; length <= 5; ++length) b->Args({roots, length});
}

BENCHMARK(FindStringPrefix)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindStringExactPrefix)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(LiteralFindStringPrefix)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(SelectItemFromString)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
