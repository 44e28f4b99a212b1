// The Qt side of the status bar's peer benchmark, on Qt's offscreen platform.
#include "qt_status_peer.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStatusBar>
#include <QWindow>
#include <cstdlib>
#include <vector>

#include "qt_offscreen_app.h"

namespace qt_peer {

// Counts paint events, so a run can tell that the tick's repaint really painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // The base class returns false, so the event still reaches the label and it paints as
        // usual.
        return QObject::eventFilter(watched, event);
    }
};

// The labels and the tray become children of the bar, which deletes them; the raw pointers here
// merely refer to them.
struct StatusBar::Impl {
    QStatusBar bar;
    PaintCounter counter;
    QLabel* clock = nullptr;
    QWidget* tray = nullptr;
    std::vector<QLabel*> icons;
    QPixmap frames[2];
    int frame = 0;
};

// Impl holds widgets, which need the application, so impl_ starts null and is filled after
// OffscreenApp().
StatusBar::StatusBar(int textPanes, int icons) : impl_(nullptr) {
    qt_peer::OffscreenApp();
    impl_ = std::make_unique<Impl>();
    impl_->frames[0] = QPixmap(16, 16);
    impl_->frames[0].fill(Qt::gray);
    impl_->frames[1] = QPixmap(16, 16);
    impl_->frames[1].fill(Qt::darkGreen);
    impl_->bar.showMessage("Ready");
    for (int i = 0; i < textPanes; ++i) {
        auto* label = new QLabel(QString("Pane %1 text").arg(i));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        impl_->bar.addPermanentWidget(label);
    }
    impl_->tray = new QWidget;
    auto* row = new QHBoxLayout(impl_->tray);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    for (int i = 0; i < icons; ++i) {
        auto* icon = new QLabel;
        icon->setPixmap(impl_->frames[0]);
        row->addWidget(icon);
        impl_->icons.push_back(icon);
    }
    impl_->bar.addPermanentWidget(impl_->tray);
    impl_->clock = new QLabel("00:00:00");
    impl_->clock->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The filter sits on the clock alone, so paints of icons and text panes are not counted.
    impl_->clock->installEventFilter(&impl_->counter);
    impl_->bar.addPermanentWidget(impl_->clock);
    impl_->bar.resize(4000, 22);
    impl_->bar.show();
    for (int i = 0; i < 1000 && !(impl_->bar.windowHandle() && impl_->bar.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // An unexposed window paints nothing, so the process stops here instead of running ticks
    // without repaints.
    if (!impl_->bar.windowHandle() || !impl_->bar.windowHandle()->isExposed()) std::abort();
    // Drains what is still queued from showing the bar, so that it does not fall into the first
    // Tick.
    QCoreApplication::processEvents();
}

StatusBar::~StatusBar() = default;

void StatusBar::Tick(int second) {
    // The hour is fixed and minutes wrap at 60: second 3725 gives 3725 / 60 = 62, 62 % 60 = 2 and
    // a remainder of 5, so "14:02:05".
    impl_->clock->setText(QString("14:%1:%2").arg(second / 60 % 60, 2, 10, QChar('0')).arg(second % 60, 2, 10, QChar('0')));
    // Flips between 0 and 1, so every icon switches to the other colour on each tick.
    impl_->frame ^= 1;
    for (QLabel* icon : impl_->icons) icon->setPixmap(impl_->frames[impl_->frame]);
    // The changed labels asked for their repaint; Qt paints just those here, as the bar's
    // own tick repaints only the panes that changed.
    QCoreApplication::sendPostedEvents();
    // Posted events do not cover timers and platform events; this pass handles those that are
    // pending.
    QCoreApplication::processEvents();
}

// A running total that includes the paints from construction and is never reset, so compare
// readings taken before and after the ticks.
int StatusBar::ClockPaints() const { return impl_->counter.paints; }

}  // namespace qt_peer
