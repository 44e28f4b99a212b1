// The double-dispatch interfaces of the layout engine. A visitor derives from JmIVisitor and
// from one JmIVisit<T> for each element class it wants to see; an element's Accept looks for
// those interfaces by run-time type check, most specific class first.
#pragma once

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

// Offers `element` to the first of the interfaces JmIVisit<T> for T in Ts... that `visitor`
// implements. True when one took it.
template <class T, class... Ts, class Element>
bool Offer(JmIVisitor* visitor, Element* element) {
    if (auto* visit = dynamic_cast<JmIVisit<T>*>(visitor)) {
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
