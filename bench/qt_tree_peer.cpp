// The Qt side of the tree list box's peer benchmarks, on Qt's offscreen platform.
#include "qt_tree_peer.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QWindow>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

namespace {

std::unique_ptr<QTreeWidget> MakeWidget() {
    qt_peer::OffscreenApp();
    auto tree = std::make_unique<QTreeWidget>();
    tree->setColumnCount(2);
    tree->setHeaderHidden(true);
    // Lets the view use one row height for all rows instead of asking each item for its own.
    tree->setUniformRowHeights(true);
    tree->resize(380, 560);
    tree->show();
    // Until the window is exposed, repaint() paints nothing: wait for it as a test would.
    for (int i = 0; i < 1000 && !(tree->windowHandle() && tree->windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Going on unexposed would leave every later repaint without effect, so the process stops.
    if (!tree->windowHandle() || !tree->windowHandle()->isExposed()) std::abort();
    return tree;
}

// Builds two levels, with the last root and its last child named apart. For 3 roots with 2
// children: Program_0, Program_1 and Station_Valves, the last holding Tag_2_0 and Valve. Each item
// is attached to its parent by its constructor and owned by it, so no pointer is kept.
void Fill(QTreeWidget& tree, int roots, int children) {
    const QString type = QStringLiteral("DINT");
    for (int r = 0; r < roots; ++r) {
        const bool last = r == roots - 1;
        auto* root = new QTreeWidgetItem(&tree, QStringList{last ? QStringLiteral("Station_Valves")
                                                                 : QStringLiteral("Program_%1").arg(r)});
        for (int c = 0; c < children; ++c) {
            if (last && c == children - 1)
                new QTreeWidgetItem(root, QStringList{QStringLiteral("Valve"), QStringLiteral("BOOL")});
            else
                new QTreeWidgetItem(root, QStringList{QStringLiteral("Tag_%1_%2").arg(r).arg(c), type});
        }
    }
}

}  // namespace

// The widget is shown before it is filled, so rows are added to a visible view. It is destroyed on
// return, which makes the teardown part of the call.
void BuildAndDestroy(int roots, int children) {
    auto tree = MakeWidget();
    Fill(*tree, roots, children);
    // repaint() paints before it returns, whereas update() would queue it. New items start
    // collapsed, so just root rows are drawn.
    tree->viewport()->repaint();
}

// Counts the paint events of the view, so a run can tell that a repaint really painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return QObject::eventFilter(watched, event);
    }
};

struct Tree::Impl {
    std::unique_ptr<QTreeWidget> tree;
    // Matches the size MakeWidget gives the tree; Resize leaves it unchanged.
    QImage image{380, 560, QImage::Format_RGB32};
    PaintCounter counter;
};

Tree::Tree(int roots, int children) : impl_(std::make_unique<Impl>()) {
    impl_->tree = MakeWidget();
    // The view draws its rows on the viewport, so the filter goes there and not on the tree.
    // Paints during MakeWidget come too early to be counted.
    impl_->tree->viewport()->installEventFilter(&impl_->counter);
    Fill(*impl_->tree, roots, children);
    impl_->tree->viewport()->repaint();
}

Tree::~Tree() = default;

int Tree::FindPrefix(const char16_t* text, int length) {
    QString prefix = QString::fromUtf16(text, length);
    // Walks all levels, comparing column 0 without case, and collects every match before the first
    // is taken. "Valve" finds the child of that name, not Station_Valves, which does not begin
    // with it.
    QList<QTreeWidgetItem*> found =
        impl_->tree->findItems(prefix, Qt::MatchStartsWith | Qt::MatchRecursive, 0);
    if (found.isEmpty()) return -1;
    QTreeWidgetItem* item = found.first();
    // The index is the position among siblings, not a row number in the whole tree: Tag_1_0 gives
    // 0 and Program_1 gives 1.
    return item->parent() ? item->parent()->indexOfChild(item) : impl_->tree->indexOfTopLevelItem(item);
}

void Tree::Render() { impl_->tree->render(&impl_->image); }

void Tree::Resize(int width, int height) {
    impl_->tree->resize(width, height);
    // Handles the events the new size has queued before returning.
    QCoreApplication::processEvents();
}

void Tree::Repaint() { impl_->tree->viewport()->repaint(); }

// Counts from construction on, so take the difference of two readings to judge a single step.
int Tree::Paints() const { return impl_->counter.paints; }

void Tree::ExpandAndRepaint(int root) {
    // root must be the index of an existing top-level item, as topLevelItem returns null for
    // others; the same holds when collapsing.
    impl_->tree->topLevelItem(root)->setExpanded(true);
    impl_->tree->viewport()->repaint();
}

void Tree::CollapseAndRepaint(int root) {
    impl_->tree->topLevelItem(root)->setExpanded(false);
    impl_->tree->viewport()->repaint();
}

void Tree::ExpandAllAndRepaint() {
    impl_->tree->expandAll();
    impl_->tree->viewport()->repaint();
}

// Unlike the expanding methods, this forces no repaint; the view is drawn at a later Repaint or
// when events are processed.
void Tree::CollapseAll() { impl_->tree->collapseAll(); }

}  // namespace qt_peer
