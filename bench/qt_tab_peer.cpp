// The Qt side of the tab beam's peer benchmarks, on Qt's offscreen platform.
#include "qt_tab_peer.h"

#include <QApplication>
#include <QImage>
#include <QTabBar>
#include <cstdlib>

#include "qt_offscreen_app.h"

namespace qt_peer {

struct TabBar::Impl {
    QTabBar bar;
    QImage image;
};

TabBar::TabBar() {
    qt_peer::OffscreenApp();
    impl_ = std::make_unique<Impl>();
    impl_->bar.setElideMode(Qt::ElideRight);
    impl_->bar.setUsesScrollButtons(true);
    impl_->bar.setExpanding(false);
    impl_->bar.resize(1280, 20);
    impl_->bar.show();
    impl_->image = QImage(1280, impl_->bar.height(), QImage::Format_ARGB32_Premultiplied);
}

TabBar::~TabBar() = default;

void TabBar::Clear() {
    while (impl_->bar.count()) impl_->bar.removeTab(impl_->bar.count() - 1);
}

void TabBar::Add(const std::u16string& name) {
    impl_->bar.addTab(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
}

void TabBar::Layout() {
    // A size hint walks every tab's layout, as laying the bar out does.
    (void)impl_->bar.minimumSizeHint();
    QCoreApplication::processEvents();
}

void TabBar::Select(int index) { impl_->bar.setCurrentIndex(index); }

int TabBar::Count() const { return impl_->bar.count(); }

void TabBar::Render() { impl_->bar.render(&impl_->image); }

}  // namespace qt_peer
