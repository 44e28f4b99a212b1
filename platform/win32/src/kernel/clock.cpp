#include "win32/detail/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

#include "win32/detail/platform_state.h"

namespace win32::detail {
namespace {

std::atomic<bool> g_manual{false};
std::atomic<std::uint64_t> g_manualNow{0};
// How far the manual clock moves at each reading of the tick count (0: it stands still).
std::atomic<std::uint64_t> g_stepPerReading{0};
// Serialises clock switches and advances, so each wake-up sees a settled clock.
std::mutex g_clockMutex;

// Both registries are created on first use and never destroyed: conditions and listeners
// live in other areas' static objects, which may be built before and destroyed after ours.
struct ConditionRegistry {
    std::mutex mutex;
    std::vector<ClockCondition*> conditions;
};
ConditionRegistry& Conditions() {
    static ConditionRegistry* registry = new ConditionRegistry;
    return *registry;
}

struct ListenerRegistry {
    // Recursive so that a listener may add or remove listeners while being called.
    std::recursive_mutex mutex;
    std::vector<std::pair<ClockListenerId, std::shared_ptr<ClockListener>>> listeners;
    ClockListenerId nextId = 1;
};
ListenerRegistry& Listeners() {
    static ListenerRegistry* registry = new ListenerRegistry;
    return *registry;
}

std::uint64_t RealNowMs() {
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void CallListeners(std::uint64_t now) {
    ListenerRegistry& registry = Listeners();
    std::lock_guard lock(registry.mutex);
    auto snapshot = registry.listeners;
    for (const auto& [id, listener] : snapshot) {
        // Skip listeners that an earlier one removed.
        bool live = std::any_of(registry.listeners.begin(), registry.listeners.end(),
                                [id = id](const auto& entry) { return entry.first == id; });
        if (live) (*listener)(now);
    }
}

ResetRegistration g_reset(reset_order::Clock, &UseRealClock);

}  // namespace

std::uint64_t NowMs() {
    return g_manual.load(std::memory_order_acquire) ? g_manualNow.load(std::memory_order_acquire) : RealNowMs();
}

bool IsManual() { return g_manual.load(std::memory_order_acquire); }

void InstallManualClock(std::uint64_t startMs) {
    {
        std::lock_guard lock(g_clockMutex);
        g_manualNow.store(startMs, std::memory_order_release);
        g_manual.store(true, std::memory_order_release);
    }
    WakeClockConditions();
}

void AdvanceManualClock(std::uint64_t ms) {
    std::uint64_t now;
    {
        std::lock_guard lock(g_clockMutex);
        if (!g_manual.load(std::memory_order_acquire)) return;
        std::uint64_t current = g_manualNow.load(std::memory_order_acquire);
        // Saturate rather than wrap: the 64-bit clock never runs backwards.
        now = ms > kNoDueTime - 1 - current ? kNoDueTime - 1 : current + ms;
        g_manualNow.store(now, std::memory_order_release);
    }
    WakeClockConditions();
    CallListeners(now);
}

void UseRealClock() {
    g_stepPerReading.store(0, std::memory_order_release);
    {
        std::lock_guard lock(g_clockMutex);
        if (!g_manual.load(std::memory_order_acquire)) return;
        g_manual.store(false, std::memory_order_release);
    }
    WakeClockConditions();
}

void SetManualClockStep(std::uint64_t ms) { g_stepPerReading.store(ms, std::memory_order_release); }

std::uint64_t ReadTickClock() {
    std::uint64_t step = g_stepPerReading.load(std::memory_order_acquire);
    if (step && IsManual()) AdvanceManualClock(step);
    return NowMs();
}

void WakeClockConditions() {
    ConditionRegistry& registry = Conditions();
    std::lock_guard lock(registry.mutex);
    for (ClockCondition* condition : registry.conditions) {
        // Taking the condition's mutex closes the gap between a waiter reading the clock
        // and starting to wait, so the wake-up cannot be lost.
        { std::lock_guard conditionLock(condition->Mutex()); }
        condition->NotifyAll();
    }
}

ClockCondition::ClockCondition() {
    ConditionRegistry& registry = Conditions();
    std::lock_guard lock(registry.mutex);
    registry.conditions.push_back(this);
}

ClockCondition::~ClockCondition() {
    ConditionRegistry& registry = Conditions();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.conditions, this);
}

bool ClockCondition::WaitOnce(std::unique_lock<std::mutex>& lock, std::uint64_t dueMs) {
    std::uint64_t now = NowMs();
    if (now >= dueMs) return true;
    if (IsManual() || dueMs == kNoDueTime) {
        cv_.wait(lock);
    } else {
        // Bound far-off due times so the time point cannot overflow; the caller loops.
        constexpr std::uint64_t kLongestWaitMs = 24ull * 3600 * 1000;
        std::uint64_t wait = std::min(dueMs - now, kLongestWaitMs);
        auto due = std::chrono::steady_clock::time_point(std::chrono::milliseconds(now + wait));
        cv_.wait_until(lock, due);
    }
    return NowMs() >= dueMs;
}

ClockListenerId AddClockListener(ClockListener listener) {
    ListenerRegistry& registry = Listeners();
    std::lock_guard lock(registry.mutex);
    ClockListenerId id = registry.nextId++;
    registry.listeners.emplace_back(id, std::make_shared<ClockListener>(std::move(listener)));
    return id;
}

void RemoveClockListener(ClockListenerId id) {
    ListenerRegistry& registry = Listeners();
    std::lock_guard lock(registry.mutex);
    std::erase_if(registry.listeners, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace win32::detail
