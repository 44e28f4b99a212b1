// A heap-allocated cursor over a standard sequence container, and the owning pointer that
// holds one. Every CreateIterator of the library hands out a JmAutoPtr over a JmRawSTLIterator.
#pragma once

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

// Walks a container it does not own. Usage: First(), then while !IsDone(): GetCurrent(), Next().
template <class TContainer, class TIterator = typename TContainer::iterator>
class JmRawSTLIterator {
public:
    using value_type = std::remove_reference_t<decltype(*std::declval<TIterator>())>;

    explicit JmRawSTLIterator(TContainer* container) : m_container(container), m_position(container->begin()) {}
    JmRawSTLIterator(const JmRawSTLIterator&) = default;
    JmRawSTLIterator& operator=(const JmRawSTLIterator&) = default;
    virtual ~JmRawSTLIterator() = default;

    virtual void First() { m_position = m_container->begin(); }
    // On an empty container the position stays at the end (which is also the beginning).
    virtual void Last() {
        m_position = m_container->end();
        if (m_position != m_container->begin()) --m_position;
    }
    virtual void Next() {
        if (m_position != m_container->end()) ++m_position;
    }
    virtual void Prev() {
        if (m_position != m_container->begin()) --m_position;
    }
    virtual bool IsEmpty() const { return m_container->begin() == m_container->end(); }
    virtual bool IsFirst() const { return m_position == m_container->begin(); }
    virtual bool IsLast() const { return !IsEmpty() && std::next(m_position) == m_container->end(); }
    virtual bool IsDone() const { return m_position == m_container->end(); }
    virtual std::size_t Count() const {
        return static_cast<std::size_t>(std::distance(m_container->begin(), m_container->end()));
    }
    // The current item; only valid while !IsDone().
    virtual value_type& GetCurrent() { return *GetCurrentPtr(); }
    virtual const value_type& GetCurrent() const { return *GetCurrentPtr(); }
    // Null once the walk is done.
    virtual value_type* GetCurrentPtr() { return IsDone() ? nullptr : std::addressof(*m_position); }
    virtual const value_type* GetCurrentPtr() const { return IsDone() ? nullptr : std::addressof(*m_position); }

private:
    TContainer* m_container;
    TIterator m_position;
};

// Sole owner of one heap object, deleted through its virtual destructor. Move-only, so no two
// holders can delete the same object.
template <class T>
class JmAutoPtr {
public:
    JmAutoPtr() = default;
    explicit JmAutoPtr(T* object) : m_object(object) {}
    JmAutoPtr(const JmAutoPtr&) = delete;
    JmAutoPtr& operator=(const JmAutoPtr&) = delete;
    JmAutoPtr(JmAutoPtr&& other) noexcept : m_object(other.release()) {}
    JmAutoPtr& operator=(JmAutoPtr&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    ~JmAutoPtr() { reset(); }

    T* get() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Gives up ownership without deleting.
    T* release() {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    // Deletes the held object (if any) and takes the new one.
    void reset(T* object = nullptr) {
        T* old = m_object;
        m_object = object;
        delete old;
    }

private:
    T* m_object = nullptr;
};
