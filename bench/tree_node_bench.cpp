// The tree node model on controller-sized projects: building, counting and searching trees of
// thousands of routines and tens of thousands of tags.
#include <benchmark/benchmark.h>

#include <memory>

#include "controls/trees/tree_node.h"

namespace {

// roots programs, each with `children` tags.
std::unique_ptr<CTreeNodeArray> BuildForest(int roots, int children, int& handle) {
    auto forest = std::make_unique<CTreeNodeArray>();
    for (int r = 0; r < roots; ++r) {
        CString name;
        name.Format(u"Program_%d", r);
        auto* root = new CTreeNode(name, 0, 1, static_cast<DWORD>(r), handle++, nullptr);
        for (int c = 0; c < children; ++c) {
            CString tag;
            tag.Format(u"Tag_%d_%d\tDINT", r, c);
            auto* child = new CTreeNode(tag, 2, 2, static_cast<DWORD>(c), handle++, root);
            child->SetLevel(1);
            root->Add(child);
        }
        root->Expand(TRUE);
        forest->Add(root);
    }
    return forest;
}

void DeleteForest(CTreeNodeArray& forest) {
    for (INT_PTR i = 0; i < forest.GetSize(); ++i) delete forest[i];
    forest.RemoveAll();
}

void BM_BuildAndDelete(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    for (auto _ : state) {
        int handle = 1;
        auto forest = BuildForest(roots, 50, handle);
        benchmark::DoNotOptimize(forest->GetSize());
        DeleteForest(*forest);
    }
    state.SetItemsProcessed(state.iterations() * roots * 51);
}
BENCHMARK(BM_BuildAndDelete)->Arg(100)->Arg(1000);

void BM_FindLastHandle(benchmark::State& state) {
    const int roots = static_cast<int>(state.range(0));
    int handle = 1;
    auto forest = BuildForest(roots, 50, handle);
    CTreeNode* last = (*forest)[forest->GetSize() - 1];
    for (auto _ : state) benchmark::DoNotOptimize(last->FindNode(handle - 1));
    DeleteForest(*forest);
}
BENCHMARK(BM_FindLastHandle)->Arg(1000);

void BM_PrefixSearch(benchmark::State& state) {
    int handle = 1;
    auto forest = BuildForest(static_cast<int>(state.range(0)), 50, handle);
    CTreeNode* last = (*forest)[forest->GetSize() - 1];
    CString wanted(u"tag_999_49");
    for (auto _ : state)
        benchmark::DoNotOptimize(last->FindNoCaseChildString(wanted, false, wanted.GetLength(), 0));
    DeleteForest(*forest);
}
BENCHMARK(BM_PrefixSearch)->Arg(1000);

}  // namespace
