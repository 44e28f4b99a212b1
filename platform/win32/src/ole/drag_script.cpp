#include "win32/detail/drag_script.h"

#include <deque>
#include <mutex>

#include "win32/detail/platform_state.h"

namespace win32::detail {
namespace {

struct Script {
    std::mutex mutex;
    std::deque<DragStep> steps;
    int unanswered = 0;
};

Script& TheScript() {
    static Script script;
    return script;
}

void ResetScript() {
    std::deque<DragStep> old;
    std::lock_guard lock(TheScript().mutex);
    old.swap(TheScript().steps);
    TheScript().unanswered = 0;
}

ResetRegistration g_reset(reset_order::Windows, &ResetScript);

}  // namespace

void QueueDragSteps(std::vector<DragStep> steps) {
    std::lock_guard lock(TheScript().mutex);
    for (DragStep& s : steps) TheScript().steps.push_back(std::move(s));
}

bool PlayNextDragStep() {
    DragStep step;
    {
        std::lock_guard lock(TheScript().mutex);
        if (TheScript().steps.empty()) return false;
        step = std::move(TheScript().steps.front());
        TheScript().steps.pop_front();
    }
    // Played without the lock: a step injects input, which may run window procedures.
    if (step) step();
    return true;
}

std::size_t PendingDragSteps() {
    std::lock_guard lock(TheScript().mutex);
    return TheScript().steps.size();
}

void ReportUnansweredDragLoop() {
    std::lock_guard lock(TheScript().mutex);
    ++TheScript().unanswered;
}

int TakeUnansweredDragLoops() {
    std::lock_guard lock(TheScript().mutex);
    int n = TheScript().unanswered;
    TheScript().unanswered = 0;
    return n;
}

}  // namespace win32::detail
