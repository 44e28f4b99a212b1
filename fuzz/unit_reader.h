// Reads a fuzz input as bytes and UTF-16 units: a unit is one byte below 0x80, otherwise that
// byte and the next as a little-endian unit, so small alphabets (many matches) and units above
// 255 both come up. Past the end every read gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/gstring.h"

class FuzzUnitReader {
public:
    using Unit = unsigned short;

    FuzzUnitReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    Unit NextUnit() {
        const std::uint8_t b = Byte();
        if (b < 0x80) return b;
        return static_cast<Unit>(b | (Byte() << 8));
    }
    // Up to n units (fewer at the end of the input).
    AF_GString Units(std::size_t n) {
        AF_GString s;
        for (std::size_t i = 0; i < n && !AtEnd(); ++i) s.push_back(NextUnit());
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};
