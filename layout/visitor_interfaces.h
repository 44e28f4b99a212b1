// The double-dispatch interfaces of the layout engine. A visitor derives from JmIVisitor and
// from one JmIVisit<T> for each element class it wants to see; an element's Accept looks for
// those interfaces by run-time type check, most specific class first.
#pragma once

#include <cstddef>
#include <typeinfo>

class JmIVisitor;

class JmIAccept {
public:
    virtual void Accept(JmIVisitor* visitor) = 0;

protected:
    JmIAccept() = default;
    JmIAccept(const JmIAccept&) = default;
    JmIAccept& operator=(const JmIAccept&) = default;
    // Elements are deleted through their dictionary-entry base, never through this one.
    ~JmIAccept() = default;
};

class JmIVisitor {
public:
    JmIVisitor() = default;
    JmIVisitor(const JmIVisitor&) = default;
    JmIVisitor& operator=(const JmIVisitor&) = default;
    virtual ~JmIVisitor() = default;
};

template <class T>
class JmIVisit {
public:
    virtual void Visit(T* element) = 0;

protected:
    JmIVisit() = default;
    JmIVisit(const JmIVisit&) = default;
    JmIVisit& operator=(const JmIVisit&) = default;
    virtual ~JmIVisit() = default;
};

namespace qv_layout {

// dynamic_cast<JmIVisit<T>*>(visitor), remembered for the visitor's dynamic type: a walk
// offers every element to the same visitor, and the cast's hierarchy search would otherwise
// be most of a walk's cost. The answer depends only on the complete object's type and on
// which JmIVisitor subobject `visitor` is, so both form the key.
template <class T>
JmIVisit<T>* VisitOf(JmIVisitor* visitor) {
    if (!visitor) return nullptr;
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t top = 0;
        std::ptrdiff_t offset = 0;
        bool found = false;
    };
    thread_local Entry cache[2];
    char* self = reinterpret_cast<char*>(visitor);
    const std::type_info* type = &typeid(*visitor);
    const std::ptrdiff_t top = static_cast<char*>(dynamic_cast<void*>(visitor)) - self;
    for (const Entry& e : cache) {
        if (e.type == type && e.top == top) return e.found ? reinterpret_cast<JmIVisit<T>*>(self + e.offset) : nullptr;
    }
    JmIVisit<T>* visit = dynamic_cast<JmIVisit<T>*>(visitor);
    cache[1] = cache[0];
    cache[0] = Entry{type, top, visit ? reinterpret_cast<char*>(visit) - self : 0, visit != nullptr};
    return visit;
}

// Offers `element` to the first of the interfaces JmIVisit<T> for T in Ts... that `visitor`
// implements. True when one took it.
template <class T, class... Ts, class Element>
bool Offer(JmIVisitor* visitor, Element* element) {
    if (auto* visit = VisitOf<T>(visitor)) {
        visit->Visit(element);
        return true;
    }
    if constexpr (sizeof...(Ts) > 0) {
        return Offer<Ts...>(visitor, element);
    } else {
        return false;
    }
}

}  // namespace qv_layout
