/*
 * Counts references per object and live objects per kind, with atomic counters throughout.
 */
#include "host/counted.h"

#include <array>

namespace host::detail {
namespace {

std::array<std::atomic<long>, kCountedKinds>& LiveCounts() {
    static std::array<std::atomic<long>, kCountedKinds> counts{};
    return counts;
}

}  // namespace

long LiveCount(CountedKind kind) { return LiveCounts()[static_cast<int>(kind)].load(); }

Counted::Counted(CountedKind kind) : m_kind(kind) { ++LiveCounts()[static_cast<int>(m_kind)]; }

Counted::~Counted() { --LiveCounts()[static_cast<int>(m_kind)]; }

ULONG Counted::AddRef() { return ++m_refs; }

ULONG Counted::Release() {
    // The new count is kept in a local because m_refs no longer exists after the delete.
    ULONG left = --m_refs;
    if (left == 0) {
        delete this;
    }
    return left;
}

}  // namespace host::detail
