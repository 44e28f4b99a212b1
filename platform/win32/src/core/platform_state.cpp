#include "win32/detail/platform_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace win32::detail {
namespace {

struct Entry {
    int order;
    ResetFunction fn;
};

// Function-local statics: registration happens from other files' static initialisers.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
std::mutex& EntriesMutex() {
    static std::mutex m;
    return m;
}

}  // namespace

void RegisterResetFunction(int order, ResetFunction fn) {
    std::lock_guard lock(EntriesMutex());
    Entries().push_back({order, fn});
}

void ResetPlatformState() {
    std::vector<Entry> copy;
    {
        std::lock_guard lock(EntriesMutex());
        copy = Entries();
    }
    std::stable_sort(copy.begin(), copy.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    for (const Entry& e : copy) e.fn();
}

}  // namespace win32::detail
