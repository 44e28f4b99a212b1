// A growable buffer of 16-bit units for text built by appending. It grows through realloc, which
// can extend a large block in place (or remap it) instead of copying it, so building a text of
// many megabytes copies it about once rather than once per doubling.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

namespace qv::detail {

class UnitBuffer {
public:
    using Unit = unsigned short;

    UnitBuffer() = default;
    UnitBuffer(const UnitBuffer& other) { Append(other.m_data, other.m_size); }
    UnitBuffer(UnitBuffer&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    UnitBuffer& operator=(UnitBuffer other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }
    ~UnitBuffer() { std::free(m_data); }

    const Unit* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void Append(const Unit* units, std::size_t count) {
        if (count == 0) return;
        Reserve(m_size + count);
        // Most pieces are a few units: a loop beats a call into memcpy for them.
        if (count <= 16) {
            for (std::size_t i = 0; i < count; ++i) m_data[m_size + i] = units[i];
        } else {
            std::memcpy(m_data + m_size, units, count * sizeof(Unit));
        }
        m_size += count;
    }
    void Append(Unit unit) {
        Reserve(m_size + 1);
        m_data[m_size++] = unit;
    }

private:
    void Reserve(std::size_t needed) {
        if (needed <= m_capacity) return;
        std::size_t capacity = m_capacity < 64 ? 64 : m_capacity * 2;
        if (capacity < needed) capacity = needed;
        void* grown = std::realloc(m_data, capacity * sizeof(Unit));
        if (grown == nullptr) throw std::bad_alloc();
        m_data = static_cast<Unit*>(grown);
        m_capacity = capacity;
    }

    Unit* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

}  // namespace qv::detail
