// Helpers shared by the collection tests.
#pragma once

#include <ostream>

#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

// Readable CString values in failure messages (ASCII is enough for these tests).
inline void PrintTo(const CString& s, std::ostream* os) {
    *os << '"';
    for (int i = 0; i < s.GetLength(); ++i) *os << static_cast<char>(s[i] < 128 ? s[i] : '?');
    *os << '"';
}

namespace collections_test {

// True when f raises the invalid-argument exception (which is then freed); any other
// exception escapes to fail the test.
template <class F>
bool RaisesInvalidArg(F&& f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// An element that counts its lives, to show every element built is destroyed exactly once.
struct Counted {
    static inline int constructed = 0;
    static inline int destroyed = 0;
    static void Reset() { constructed = destroyed = 0; }
    static int Live() { return constructed - destroyed; }

    int value = -1;
    Counted() { ++constructed; }
    explicit Counted(int v) : value(v) { ++constructed; }
    Counted(const Counted& o) : value(o.value) { ++constructed; }
    Counted(Counted&& o) noexcept : value(o.value) { ++constructed; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { ++destroyed; }
    bool operator==(const Counted& o) const { return value == o.value; }
};

// An object of the framework's root class for the typed pointer collections to hold.
class CShape : public CObject {
public:
    explicit CShape(int sides) : m_sides(sides) {}
    int m_sides;
};

}  // namespace collections_test
