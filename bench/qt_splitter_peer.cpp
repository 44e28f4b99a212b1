// The Qt side of the tab beam bar's peer benchmark, on Qt's offscreen platform.
#include "qt_splitter_peer.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

// The splitter takes ownership of the tab bar and scroll bar in addWidget, so the raw pointers are
// just for access and must not be deleted.
struct SplitterBar::Impl {
    QSplitter splitter{Qt::Horizontal};
    QTabBar* tabs = nullptr;
    QScrollBar* scroll = nullptr;
    QImage image;
};

SplitterBar::SplitterBar(const std::vector<std::u16string>& names) {
    qt_peer::OffscreenApp();
    impl_ = std::make_unique<Impl>();
    impl_->tabs = new QTabBar;
    impl_->tabs->setElideMode(Qt::ElideRight);
    impl_->tabs->setUsesScrollButtons(true);
    impl_->tabs->setExpanding(false);
    for (const std::u16string& n : names)
        impl_->tabs->addTab(QString::fromUtf16(n.data(), static_cast<qsizetype>(n.size())));
    impl_->scroll = new QScrollBar(Qt::Horizontal);
    impl_->scroll->setRange(0, 1000);
    impl_->splitter.addWidget(impl_->tabs);
    impl_->splitter.addWidget(impl_->scroll);
    impl_->splitter.setHandleWidth(10);
    // Children keep their minimum sizes, so a handle position near either end cannot hide one of
    // them.
    impl_->splitter.setChildrenCollapsible(false);
    impl_->splitter.resize(1280, 20);
    impl_->splitter.show();
    QCoreApplication::processEvents();
    impl_->image = QImage(1280, 20, QImage::Format_ARGB32_Premultiplied);
}

SplitterBar::~SplitterBar() = default;

void SplitterBar::MoveHandle(int x) {
    // The two sizes and the handle fill the 1280 pixels: x = 400 gives 400 + 10 + 870.
    impl_->splitter.setSizes({x, 1280 - x - impl_->splitter.handleWidth()});
    // Delivers the layout requests the move has posted, so their work falls within this call.
    QCoreApplication::sendPostedEvents();
}

void SplitterBar::RenderTabs() { impl_->tabs->render(&impl_->image); }

// The width the layout really gave, which can differ from the requested x when a minimum size
// applies.
int SplitterBar::TabBarWidth() const { return impl_->tabs->width(); }

}  // namespace qt_peer
