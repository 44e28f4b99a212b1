// Qt's layouts on the benchmark's shape: fixed-size layout items in a root QVBoxLayout of
// QHBoxLayouts, each of 5 QVBoxLayouts of 10 items and one 5 x 10 QGridLayout; no widgets,
// offscreen. Measuring is sizeHint, placing is setGeometry.
#include <benchmark/benchmark.h>

#include <QBoxLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLayoutItem>

#include <memory>
#include <vector>

namespace {

class FixedItem : public QLayoutItem {
public:
    QSize sizeHint() const override { return QSize(18, 18); }
    QSize minimumSize() const override { return sizeHint(); }
    QSize maximumSize() const override { return sizeHint(); }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool isEmpty() const override { return false; }
    void setGeometry(const QRect& rect) override { m_Rect = rect; }
    QRect geometry() const override { return m_Rect; }

private:
    QRect m_Rect;
};

template <class L>
L* Tight(L* layout) {
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// `all`, when given, receives every layout, so that a benchmark can make Qt forget what it
// measured before (as the layout engine measures everything again).
std::unique_ptr<QVBoxLayout> BuildQtTree(int rows, std::vector<QLayout*>* all = nullptr) {
    auto root = std::unique_ptr<QVBoxLayout>(Tight(new QVBoxLayout()));
    auto keep = [&](QLayout* l) {
        if (all) all->push_back(l);
    };
    keep(root.get());
    for (int r = 0; r < rows; ++r) {
        auto* row = Tight(new QHBoxLayout());
        for (int c = 0; c < 5; ++c) {
            auto* column = Tight(new QVBoxLayout());
            for (int i = 0; i < 10; ++i) column->addItem(new FixedItem());
            row->addLayout(column);
            keep(column);
        }
        auto* grid = Tight(new QGridLayout());
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 10; ++y) grid->addItem(new FixedItem(), y, x);
        row->addLayout(grid);
        root->addLayout(row);
        keep(grid);
        keep(row);
    }
    return root;
}

void EnsureApplication() {
    static int argc = 1;
    static char name[] = "bench_layout";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

void BM_QtLayoutMeasurePlace(benchmark::State& state) {
    EnsureApplication();
    std::vector<QLayout*> all;
    auto root = BuildQtTree(static_cast<int>(state.range(0)) / 100, &all);
    for (auto _ : state) {
        // Every layout forgets its cached hints and geometry, so all are measured and placed.
        for (QLayout* layout : all) layout->invalidate();
        QSize hint = root->sizeHint();
        root->setGeometry(QRect(QPoint(0, 0), hint));
        benchmark::DoNotOptimize(hint);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtLayoutMeasurePlace)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QtLayoutBuild(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        auto root = BuildQtTree(static_cast<int>(state.range(0)) / 100);
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtLayoutBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QtLayoutDestroy(benchmark::State& state) {
    EnsureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto root = BuildQtTree(static_cast<int>(state.range(0)) / 100);
        root->setGeometry(QRect(QPoint(0, 0), root->sizeHint()));
        state.ResumeTiming();
        root.reset();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtLayoutDestroy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
