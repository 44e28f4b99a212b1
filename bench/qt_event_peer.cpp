/*
 * Posts custom events to a set of QObjects, flushes Qt's queue and counts the arrivals. A
 * PostedEvents object owns its receivers, and they all add to one counter in its Impl, which is
 * zeroed before posting and read after the flush. Delivery happens on the calling thread, with no
 * event loop running.
 */
#include "bench/qt_event_peer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "bench_message_pump";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

const QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 34);

class Receiver : public QObject {
public:
    long* seen = nullptr;
    bool event(QEvent* e) override {
        if (e->type() == kType) {
            ++*seen;
            return true;
        }
        return QObject::event(e);
    }
};

}  // namespace

namespace qt_peer {

struct PostedEvents::Impl {
    std::vector<std::unique_ptr<Receiver>> receivers;
    long seen = 0;
};

PostedEvents::PostedEvents(int receivers) : impl_(new Impl) {
    App();
    for (int i = 0; i < receivers; ++i) {
        impl_->receivers.push_back(std::make_unique<Receiver>());
        // The pointer stays valid because Impl lives on the heap and is deleted together with the
        // receivers.
        impl_->receivers.back()->seen = &impl_->seen;
    }
}

PostedEvents::~PostedEvents() { delete impl_; }

long PostedEvents::PostAndDeliver(int count) {
    Impl& impl = *impl_;
    impl.seen = 0;
    int n = static_cast<int>(impl.receivers.size());
    // Needs at least one receiver, as i % n divides by their number. With 3 receivers, 5 events go
    // to 0, 1, 2, 0, 1. Qt owns each event once it is posted.
    for (int i = 0; i < count; ++i) QCoreApplication::postEvent(impl.receivers[i % n].get(), new QEvent(kType));
    QCoreApplication::sendPostedEvents();
    return impl.seen;
}

}  // namespace qt_peer
