// Qt 6's posted events as the message pump's peer: events posted to receivers and delivered
// by QCoreApplication::sendPostedEvents.
#pragma once

namespace qt_peer {

class PostedEvents {
public:
    explicit PostedEvents(int receivers);
    ~PostedEvents();
    // Posts count events round-robin to the receivers and delivers them all; the events seen.
    long PostAndDeliver(int count);

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace qt_peer
