// Reference counting of the host's objects. An object starts with one reference, owned by
// whoever made it; Release deletes it when the last reference goes.
#pragma once

#include <atomic>

#include "win32/base_types.h"

namespace host::detail {

// The kinds of counted object, counted separately so that a test can see which kind leaks.
enum class CountedKind { Object, Collection, Enumerator, Comment, Iterator };
inline constexpr int kCountedKinds = 5;

// Objects of a kind alive in the process.
long LiveCount(CountedKind kind);

class Counted {
public:
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    virtual ULONG AddRef();
    virtual ULONG Release();

    // The present number of references (for tests).
    ULONG ReferenceCount() const { return m_refs.load(std::memory_order_relaxed); }

protected:
    explicit Counted(CountedKind kind);
    virtual ~Counted();

private:
    std::atomic<ULONG> m_refs{1};
    CountedKind m_kind;
};

}  // namespace host::detail
