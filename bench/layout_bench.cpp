// The layout engine on a large picture: measuring, placing, hit-testing, bounding and
// destroying 10,000 and 100,000 elements in cells, against Qt's layouts of the same shape
// when Qt is there. BM_LayoutGrowth reports how each step grows from 10,000 to 100,000
// elements (linear work grows about ten times).
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <random>
#include <vector>

#include "bench/layout_bench_tree.h"
#include "layout/layout_calc_bounding_rect_visitor.h"
#include "layout/layout_cell.h"
#include "layout/layout_grid.h"
#include "layout/layout_hit_test_visitor.h"
#include "layout/layout_row.h"

namespace layout_bench {

Tree BuildTree(int rows) {
    Tree tree{std::make_unique<QV_CDictionary>(), std::make_unique<QV_CLayoutColumn>()};
    int count = 0;
    auto cell = [&] {
        auto* c = new QV_CLayoutCell(new Picture(CSize(16, 16)), nullptr, 5, CRect(1, 1, 1, 1));
        if (count++ % 10 == 0) {
            CString name;
            name.Format(u"Element_%d", count);
            tree.names->AddEntry(name, c->GetElement());
        }
        return c;
    };
    for (int r = 0; r < rows; ++r) {
        auto* row = new QV_CLayoutRow();
        for (int c = 0; c < 5; ++c) {
            auto* column = new QV_CLayoutColumn();
            for (int i = 0; i < 10; ++i) column->AddElement(cell());
            row->AddElement(column);
        }
        auto* grid = new QV_CLayoutGrid();
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 10; ++y) grid->AddElement(cell(), x, y);
        row->AddElement(grid);
        tree.root->AddElement(row);
    }
    return tree;
}

}  // namespace layout_bench

namespace {

using namespace layout_bench;

int RowsFor(int elements) { return elements / kElementsPerRow; }

void MeasureAndPlace(Tree& tree) {
    tree.root->RecalcSize();
    tree.root->RepositionChildren();
}

std::size_t HitTests(Tree& tree, int count) {
    const CRect bounds = tree.root->GetLayoutRect();
    std::mt19937 random(42);
    std::size_t hits = 0;
    for (int i = 0; i < count; ++i) {
        CPoint p(std::uniform_int_distribution<int>(bounds.left, bounds.right - 1)(random),
                 std::uniform_int_distribution<int>(bounds.top, bounds.bottom - 1)(random));
        QV_CLayoutHitTestVisitor visitor(p, nullptr);
        tree.root->Accept(&visitor);
        std::unique_ptr<QV_CLayoutHitTestVisitor::Iterator> it(visitor.CreateIterator());
        hits += it->Count();
    }
    return hits;
}

CRect Bounds(Tree& tree) {
    QV_CLayoutCalcBoundingRectVisitor visitor;
    tree.root->Accept(&visitor);
    return visitor.GetBoundingRect();
}

void Destroy(Tree& tree) {
    tree.root.reset();
    tree.names.reset();
}

void BM_LayoutBuild(benchmark::State& state) {
    for (auto _ : state) {
        Tree tree = BuildTree(RowsFor(static_cast<int>(state.range(0))));
        benchmark::DoNotOptimize(tree.root.get());
        state.PauseTiming();
        Destroy(tree);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LayoutMeasurePlace(benchmark::State& state) {
    Tree tree = BuildTree(RowsFor(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        MeasureAndPlace(tree);
        benchmark::DoNotOptimize(tree.root->GetLayoutRect());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Destroy(tree);
}
BENCHMARK(BM_LayoutMeasurePlace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LayoutHitTest1000(benchmark::State& state) {
    Tree tree = BuildTree(RowsFor(static_cast<int>(state.range(0))));
    MeasureAndPlace(tree);
    for (auto _ : state) benchmark::DoNotOptimize(HitTests(tree, 1000));
    Destroy(tree);
}
BENCHMARK(BM_LayoutHitTest1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LayoutBoundingRect(benchmark::State& state) {
    Tree tree = BuildTree(RowsFor(static_cast<int>(state.range(0))));
    MeasureAndPlace(tree);
    for (auto _ : state) benchmark::DoNotOptimize(Bounds(tree));
    Destroy(tree);
}
BENCHMARK(BM_LayoutBoundingRect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_LayoutDestroy(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Tree tree = BuildTree(RowsFor(static_cast<int>(state.range(0))));
        MeasureAndPlace(tree);
        state.ResumeTiming();
        // The layout goes first, so every named element takes its key out of the dictionary.
        tree.root.reset();
        state.PauseTiming();
        tree.names.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LayoutDestroy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Seconds one call of `work` takes on a fresh tree of `elements`, the best of `runs`.
double Time(int elements, const std::function<void(Tree&)>& prepare, const std::function<void(Tree&)>& work,
            int runs) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        Tree tree = BuildTree(RowsFor(elements));
        prepare(tree);
        auto start = std::chrono::steady_clock::now();
        work(tree);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Destroy(tree);
    }
    return best;
}

// Growth of each step from 10,000 to 100,000 elements: linear work gives about 10.
void BM_LayoutGrowth(benchmark::State& state) {
    auto none = [](Tree&) {};
    auto placed = [](Tree& t) { MeasureAndPlace(t); };
    struct Step {
        const char* name;
        std::function<void(Tree&)> prepare, work;
        int runs;
    } const steps[] = {
        {"measure_place", none, placed, 3},
        // A hundred hits tell the growth per hit as well as a thousand, in a tenth of the time.
        {"hit_tests", placed, [](Tree& t) { benchmark::DoNotOptimize(HitTests(t, 100)); }, 3},
        {"bounding_rect", placed, [](Tree& t) { benchmark::DoNotOptimize(Bounds(t)); }, 3},
        {"destroy", placed, [](Tree& t) { t.root.reset(); }, 3},
    };
    for (auto _ : state) {
        for (const Step& step : steps) {
            const double small = Time(10000, step.prepare, step.work, step.runs);
            const double large = Time(100000, step.prepare, step.work, step.runs);
            state.counters[step.name] = large / small;
        }
        double buildSmall = 1e30, buildLarge = 1e30;
        for (int run = 0; run < 3; ++run) {
            for (int elements : {10000, 100000}) {
                auto start = std::chrono::steady_clock::now();
                Tree tree = BuildTree(RowsFor(elements));
                double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                (elements == 10000 ? buildSmall : buildLarge) = std::min(elements == 10000 ? buildSmall : buildLarge, t);
                Destroy(tree);
            }
        }
        state.counters["build"] = buildLarge / buildSmall;
    }
}
BENCHMARK(BM_LayoutGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
