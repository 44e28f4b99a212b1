// A GUID value with comparison.
#pragma once

#include <cstring>

#include "win32/base_types.h"

class AF_CGUID {
public:
    AF_CGUID() = default;
    AF_CGUID(const GUID& guid) : m_Data1(guid.Data1), m_Data2(guid.Data2), m_Data3(guid.Data3) {
        std::memcpy(m_Data4, guid.Data4, sizeof m_Data4);
    }
    AF_CGUID(const AF_CGUID&) = default;
    AF_CGUID& operator=(const AF_CGUID&) = default;

    bool operator==(const AF_CGUID& other) const {
        return m_Data1 == other.m_Data1 && m_Data2 == other.m_Data2 && m_Data3 == other.m_Data3 &&
               std::memcmp(m_Data4, other.m_Data4, sizeof m_Data4) == 0;
    }
    bool operator!=(const AF_CGUID& other) const { return !(*this == other); }

    DWORD m_Data1 = 0;
    WORD m_Data2 = 0;
    WORD m_Data3 = 0;
    BYTE m_Data4[8] = {};
};
