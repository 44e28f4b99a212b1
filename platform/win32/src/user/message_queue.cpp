// The queues of the threads: creation on first use, posting, waking and the processing of
// messages sent from other threads.
#include "win32/detail/message_queue.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "win32/detail/input_state.h"
#include "win32/detail/mouse_tracking.h"
#include "win32/detail/timers.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/send_state.h"
#include "win32/detail/window_messages.h"
#include "win32/detail/window_registry.h"
#include "win32/detail/clock.h"
#include "win32/message_queue.h"
#include "win32/messages.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

struct QueueRegistry {
    std::mutex mutex;
    std::map<DWORD, QueuePtr> queues;
};

QueueRegistry& Registry() {
    static QueueRegistry* registry = new QueueRegistry;  // outlives threads ending at exit
    return *registry;
}

// Senders waiting on a queue that goes away get 0 rather than waiting for ever.
void Abandon(const QueuePtr& q) {
    std::deque<std::shared_ptr<SentMessage>> pending;
    {
        std::lock_guard lock(q->cond.Mutex());
        pending.swap(q->sent);
    }
    for (const auto& m : pending) {
        if (!m->sender) continue;
        std::lock_guard lock(m->sender->cond.Mutex());
        m->done = true;
        ++m->sender->wakeCount;
        m->sender->cond.NotifyAll();
    }
}

void RemoveQueue(DWORD threadId) {
    QueuePtr q;
    {
        QueueRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        auto it = r.queues.find(threadId);
        if (it == r.queues.end()) return;
        q = it->second;
        r.queues.erase(it);
    }
    Abandon(q);
}

// Takes the queue away when its thread ends.
struct QueueOwner {
    DWORD threadId = 0;
    ~QueueOwner() {
        if (threadId) RemoveQueue(threadId);
    }
};

void ResetQueues() {
    std::map<DWORD, QueuePtr> old;
    {
        QueueRegistry& r = Registry();
        std::lock_guard lock(r.mutex);
        old.swap(r.queues);
    }
    for (auto& [id, q] : old) Abandon(q);
}

ResetRegistration g_reset(reset_order::Windows, &ResetQueues);

UINT BitsFor(UINT msg) {
    if (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) return QS_KEY;
    if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) return QS_MOUSEMOVE;
    if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCXBUTTONDBLCLK))
        return QS_MOUSEBUTTON;
    return QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
}

void Wake(ThreadQueue& q) {
    ++q.wakeCount;
    q.cond.NotifyAll();
}

}  // namespace

QueuePtr CurrentQueue() {
    thread_local QueueOwner owner;
    DWORD id = GetCurrentThreadId();
    QueueRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    QueuePtr& q = r.queues[id];
    if (!q) q = std::make_shared<ThreadQueue>(id);
    owner.threadId = id;
    return q;
}

QueuePtr QueueOf(DWORD threadId) {
    QueueRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    auto it = r.queues.find(threadId);
    return it == r.queues.end() ? nullptr : it->second;
}

QueuePtr QueueFor(DWORD threadId) {
    if (threadId == GetCurrentThreadId()) return CurrentQueue();
    QueueRegistry& r = Registry();
    std::lock_guard lock(r.mutex);
    QueuePtr& q = r.queues[threadId];
    if (!q) q = std::make_shared<ThreadQueue>(threadId);
    return q;
}

void PostedMessages::PushBack(const MSG& msg) {
    entries_.push_back(Entry{msg});
    byWindow_[msg.hwnd].push_back(first_ + static_cast<std::int64_t>(entries_.size()) - 1);
    ++live_;
}

void PostedMessages::PushFront(const MSG& msg) {
    entries_.push_front(Entry{msg});
    --first_;
    byWindow_[msg.hwnd].push_front(first_);
    ++live_;
}

void PostedMessages::Remove(std::int64_t seq) {
    Entry& e = entries_[static_cast<std::size_t>(seq - first_)];
    e.taken = true;
    --live_;
    auto it = byWindow_.find(e.msg.hwnd);
    if (it != byWindow_.end()) {
        auto& list = it->second;
        if (!list.empty() && list.front() == seq)
            list.pop_front();
        else if (auto at = std::find(list.begin(), list.end(), seq); at != list.end())
            list.erase(at);
        if (list.empty()) byWindow_.erase(it);
    }
    // Taken entries at either end go; those between live ones wait for them.
    while (!entries_.empty() && entries_.front().taken) {
        entries_.pop_front();
        ++first_;
    }
    while (!entries_.empty() && entries_.back().taken) entries_.pop_back();
}

void PostToQueue(const QueuePtr& queue, const MSG& msg) {
    std::lock_guard lock(queue->cond.Mutex());
    queue->posted.PushBack(msg);
    queue->newBits |= BitsFor(msg.message);
    Wake(*queue);
}

void PostInput(const QueuePtr& queue, const InputMessage& input, bool coalesceMove) {
    std::lock_guard lock(queue->cond.Mutex());
    // Pointer moves not yet retrieved collapse into the latest one.
    if (coalesceMove && !queue->input.empty()) {
        InputMessage& last = queue->input.back();
        if (last.msg.message == input.msg.message && last.msg.hwnd == input.msg.hwnd) {
            last = input;
            Wake(*queue);
            return;
        }
    }
    queue->input.push_back(input);
    queue->newBits |= BitsFor(input.msg.message);
    Wake(*queue);
}

void WakeQueue(DWORD threadId) {
    if (QueuePtr q = QueueOf(threadId)) {
        std::lock_guard lock(q->cond.Mutex());
        q->newBits |= QS_PAINT | QS_TIMER;
        Wake(*q);
    }
}

void ProcessIncomingSent(const QueuePtr& queue) {
    for (;;) {
        std::shared_ptr<SentMessage> m;
        {
            std::lock_guard lock(queue->cond.Mutex());
            if (queue->sent.empty()) return;
            m = queue->sent.front();
            queue->sent.pop_front();
        }
        LRESULT result = 0;
        {
            CrossThreadSendScope scope(m);
            if (WindowPtr w = FindWindowObject(m->hwnd))
                result = CallCurrentProcedure(w, m->msg, m->wParam, m->lParam);
        }
        CompleteSent(m, result);
    }
}

void CompleteSent(const std::shared_ptr<SentMessage>& m, LRESULT result) {
    if (!m->sender) return;
    std::lock_guard lock(m->sender->cond.Mutex());
    if (m->done) return;  // replied already
    m->result = result;
    m->done = true;
    Wake(*m->sender);
}

MSG StampedMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, msg, wParam, lParam, static_cast<DWORD>(NowMs()), CursorPosition()};
}

std::uint64_t NextGeneratedDue(DWORD threadId) { return std::min(NextTimerDue(threadId), NextHoverDue(threadId)); }

bool MatchesWindowFilter(HWND msgWindow, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1))) return msgWindow == nullptr;
    return msgWindow == filter || IsChild(filter, msgWindow);
}

}  // namespace win32::detail
