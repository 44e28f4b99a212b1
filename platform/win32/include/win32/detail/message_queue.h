// The message queue of a thread, and the hooks the queue asks for generated messages.
//
// A queue's own data is guarded by its condition's mutex; that mutex is never held while a
// window procedure runs or while the user lock is taken.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "win32/base_types.h"
#include "win32/detail/clock.h"
#include "win32/user_types.h"

namespace win32::detail {

struct ThreadQueue;

// A message sent from another thread; the sender waits until done (guarded by the sender's
// queue mutex). Notifications have no sender.
struct SentMessage {
    HWND hwnd = nullptr;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<ThreadQueue> sender;
};

using KeyStates = std::array<BYTE, 256>;

// Posted messages in order, with an index by window so that a retrieval filtered to a few
// windows does not pass every message queued for the others.
class PostedMessages {
public:
    bool Empty() const { return live_ == 0; }
    void PushBack(const MSG& msg);
    void PushFront(const MSG& msg);
    // The first message that `accepts` takes (null `windows`: of any window; otherwise of one
    // of those windows); removed when `remove`.
    template <typename Accepts>
    bool Take(const std::vector<HWND>* windows, Accepts&& accepts, bool remove, MSG& out);

private:
    struct Entry {
        MSG msg;
        bool taken = false;
    };
    void Remove(std::int64_t seq);

    std::deque<Entry> entries_;  // entries_[i] has the number first_ + i
    std::int64_t first_ = 0;
    std::size_t live_ = 0;
    std::unordered_map<HWND, std::deque<std::int64_t>> byWindow_;  // numbers of live messages
};

template <typename Accepts>
bool PostedMessages::Take(const std::vector<HWND>* windows, Accepts&& accepts, bool remove, MSG& out) {
    std::int64_t found = -1;
    bool any = false;
    if (!windows) {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (!entries_[i].taken && accepts(entries_[i].msg)) {
                found = first_ + static_cast<std::int64_t>(i);
                any = true;
                break;
            }
    } else {
        for (HWND h : *windows) {
            auto it = byWindow_.find(h);
            if (it == byWindow_.end()) continue;
            for (std::int64_t seq : it->second) {
                if (any && seq >= found) break;
                if (accepts(entries_[static_cast<std::size_t>(seq - first_)].msg)) {
                    found = seq;
                    any = true;
                    break;
                }
            }
        }
    }
    if (!any) return false;
    out = entries_[static_cast<std::size_t>(found - first_)].msg;
    if (remove) Remove(found);
    return true;
}

// Input carries the physical key states of the moment it happened; they become the thread's
// key states when the message is retrieved.
struct InputMessage {
    MSG msg;
    KeyStates keys;
};

struct ThreadQueue {
    explicit ThreadQueue(DWORD id) : threadId(id) {}

    const DWORD threadId;
    ClockCondition cond;
    std::uint64_t wakeCount = 0;  // moves whenever something arrives
    std::deque<std::shared_ptr<SentMessage>> sent;
    PostedMessages posted;
    std::deque<InputMessage> input;
    bool quitPosted = false;
    int quitCode = 0;
    UINT newBits = 0;  // QS_* added since the last status query or retrieval

    // Owned by the thread itself (no lock needed).
    KeyStates keys{};
    DWORD lastTime = 0;
    POINT lastPoint{0, 0};
};

using QueuePtr = std::shared_ptr<ThreadQueue>;

// The calling thread's queue, created on first use.
QueuePtr CurrentQueue();
// The queue of a thread, or null while it has none.
QueuePtr QueueOf(DWORD threadId);
// The queue of a thread, created when missing (windows always have one).
QueuePtr QueueFor(DWORD threadId);

// Appends under the queue's lock and wakes the thread.
void PostToQueue(const QueuePtr& queue, const MSG& msg);
void PostInput(const QueuePtr& queue, const InputMessage& input, bool coalesceMove);
// Wakes the thread of a queue to re-examine generated messages (paint, timers).
void WakeQueue(DWORD threadId);

// Runs the messages other threads sent to the calling thread.
void ProcessIncomingSent(const QueuePtr& queue);

// A message and its time and position as the queue stamps them.
MSG StampedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Generated messages. FindPaintWindow gives a window of the thread (within the filter) that
// needs WM_PAINT. NextTimerMessage fills a due WM_TIMER (restarting the timer when removed).
// NextGeneratedDue is the earliest time something will be generated for the thread.
HWND FindPaintWindow(DWORD threadId, HWND filter);
bool NextTimerMessage(DWORD threadId, HWND filter, bool remove, MSG& out);
std::uint64_t NextGeneratedDue(DWORD threadId);
// Posts the messages whose time has come (the hover of TrackMouseEvent).
void PostDueInputEvents(DWORD threadId);

// Whether a window matches a retrieval filter (null: every window and thread messages;
// -1: thread messages only; otherwise the window and its descendants).
bool MatchesWindowFilter(HWND msgWindow, HWND filter);

}  // namespace win32::detail
