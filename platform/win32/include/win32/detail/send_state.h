// Which cross-thread message the calling thread is processing, for InSendMessage and
// ReplyMessage.
#pragma once

#include <memory>

#include "win32/detail/message_queue.h"

namespace win32::detail {

// Marks the calling thread as processing a message from another thread while alive.
class CrossThreadSendScope {
public:
    explicit CrossThreadSendScope(std::shared_ptr<SentMessage> message);
    ~CrossThreadSendScope();
    CrossThreadSendScope(const CrossThreadSendScope&) = delete;
    CrossThreadSendScope& operator=(const CrossThreadSendScope&) = delete;

private:
    std::shared_ptr<SentMessage> previous_;
};

// The message being processed, or null.
std::shared_ptr<SentMessage> CurrentCrossThreadMessage();

// Gives the sender its result and lets it go (once).
void CompleteSent(const std::shared_ptr<SentMessage>& message, LRESULT result);

}  // namespace win32::detail
