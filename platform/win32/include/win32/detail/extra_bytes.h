// The extra bytes that classes and windows carry, read and written by index with the
// original's bounds rule (ERROR_INVALID_INDEX when the value does not fit).
#pragma once

#include <cstring>
#include <vector>

#include "win32/base_types.h"
#include "win32/error_codes.h"

namespace win32::detail {

inline BYTE* ExtraBytes(std::vector<BYTE>& extra, int index, std::size_t size) {
    if (index < 0 || static_cast<std::size_t>(index) + size > extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return nullptr;
    }
    return extra.data() + index;
}

template <typename T>
T ReadExtra(std::vector<BYTE>& extra, int index) {
    T value{};
    if (BYTE* p = ExtraBytes(extra, index, sizeof(T))) std::memcpy(&value, p, sizeof(T));
    return value;
}

// Stores the value and returns the one it replaces (0 when out of bounds).
template <typename T>
T ExchangeExtra(std::vector<BYTE>& extra, int index, T value) {
    T old{};
    if (BYTE* p = ExtraBytes(extra, index, sizeof(T))) {
        std::memcpy(&old, p, sizeof(T));
        std::memcpy(p, &value, sizeof(T));
    }
    return old;
}

}  // namespace win32::detail
