#include "foundation/u_str.h"

#include <cstdlib>

#include "win32/code_pages.h"

namespace {

std::size_t UnitCount(const WCHAR* text) {
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

// The holders' shared rules, over their three fields.
template <class Wide, class Narrow>
void Release(BOOL builtWide, Wide*& wide, Narrow*& narrow) {
    if (builtWide)
        std::free(const_cast<char*>(static_cast<const char*>(narrow)));
    else
        std::free(const_cast<WCHAR*>(static_cast<const WCHAR*>(wide)));
    wide = nullptr;
    narrow = nullptr;
}

// A copy borrows what the source borrowed; the other width is made again when asked for.
template <class Wide, class Narrow>
void Borrow(BOOL builtWide, Wide* sourceWide, Narrow* sourceNarrow, Wide*& wide, Narrow*& narrow) {
    wide = builtWide ? sourceWide : nullptr;
    narrow = builtWide ? nullptr : sourceNarrow;
}

template <class Wide, class Narrow>
Wide* WideOf(BOOL builtWide, Wide*& wide, Narrow* narrow) {
    if (!builtWide && !wide && narrow) wide = AF_CUStr::uxdup(static_cast<const char*>(narrow));
    return wide;
}

template <class Wide, class Narrow>
Narrow* NarrowOf(BOOL builtWide, Wide* wide, Narrow*& narrow) {
    if (builtWide && !narrow && wide) narrow = AF_CUStr::uxdup(static_cast<const WCHAR*>(wide));
    return narrow;
}

}  // namespace

WCHAR* AF_CUStr::uxdup(const char* text) {
    if (!text) return nullptr;
    int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0) return nullptr;
    auto* copy = static_cast<WCHAR*>(std::malloc(static_cast<std::size_t>(units) * sizeof(WCHAR)));
    if (!copy) return nullptr;
    int made = MultiByteToWideChar(CP_ACP, 0, text, -1, copy, units);
    copy[made > 0 ? made - 1 : 0] = 0;
    return copy;
}

char* AF_CUStr::uxdup(const WCHAR* text) {
    if (!text) return nullptr;
    std::size_t units = UnitCount(text);
    auto* copy = static_cast<char*>(std::malloc(units + 1));
    if (!copy) return nullptr;
    // One byte per unit: what does not fit is cut, and the copy always ends with its NUL.
    int made = units ? WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(units), copy, static_cast<int>(units),
                                           nullptr, nullptr)
                     : 0;
    copy[made > 0 ? made : 0] = 0;
    return copy;
}

// ---- AF_CUStr ----

AF_CUStr::AF_CUStr(const char* text) : m_pWide(nullptr), m_pNarrow(const_cast<char*>(text)), m_bWide(FALSE) {}

AF_CUStr::AF_CUStr(const WCHAR* text) : m_pWide(const_cast<WCHAR*>(text)), m_pNarrow(nullptr), m_bWide(TRUE) {}

AF_CUStr::AF_CUStr(const AF_CUStr& other) : m_bWide(other.m_bWide) {
    Borrow(m_bWide, other.m_pWide, other.m_pNarrow, m_pWide, m_pNarrow);
}

AF_CUStr& AF_CUStr::operator=(const AF_CUStr& other) {
    if (this == &other) return *this;
    Release(m_bWide, m_pWide, m_pNarrow);
    m_bWide = other.m_bWide;
    Borrow(m_bWide, other.m_pWide, other.m_pNarrow, m_pWide, m_pNarrow);
    return *this;
}

AF_CUStr::~AF_CUStr() { Release(m_bWide, m_pWide, m_pNarrow); }

AF_CUStr::operator const WCHAR*() const { return WideOf(m_bWide, m_pWide, m_pNarrow); }

AF_CUStr::operator const char*() const { return NarrowOf(m_bWide, m_pWide, m_pNarrow); }

// ---- AF_CUStrNcc ----

AF_CUStrNcc::AF_CUStrNcc(const char* text)
    : m_pWide(nullptr), m_pNarrow(const_cast<char*>(text)), m_bWide(FALSE) {}

AF_CUStrNcc::AF_CUStrNcc(const WCHAR* text)
    : m_pWide(const_cast<WCHAR*>(text)), m_pNarrow(nullptr), m_bWide(TRUE) {}

AF_CUStrNcc::AF_CUStrNcc(const AF_CUStrNcc& other) : m_bWide(other.m_bWide) {
    Borrow(m_bWide, other.m_pWide, other.m_pNarrow, m_pWide, m_pNarrow);
}

AF_CUStrNcc& AF_CUStrNcc::operator=(const AF_CUStrNcc& other) {
    if (this == &other) return *this;
    Release(m_bWide, m_pWide, m_pNarrow);
    m_bWide = other.m_bWide;
    Borrow(m_bWide, other.m_pWide, other.m_pNarrow, m_pWide, m_pNarrow);
    return *this;
}

AF_CUStrNcc::~AF_CUStrNcc() { Release(m_bWide, m_pWide, m_pNarrow); }

AF_CUStrNcc::operator WCHAR*() { return WideOf(m_bWide, m_pWide, m_pNarrow); }

AF_CUStrNcc::operator char*() { return NarrowOf(m_bWide, m_pWide, m_pNarrow); }
