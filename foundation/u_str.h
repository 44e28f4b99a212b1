// A text given in one width (narrow in the system code page, or wide) handed out in either.
//
// The text it is built from is borrowed and must outlive the holder; the other width is made
// on first demand, owned by the holder and freed with it. A copy borrows the same text and
// makes its own conversion, so no converted text is ever freed twice.
#pragma once

#include "win32/base_types.h"

class AF_CUStr {
public:
    AF_CUStr(const char* text);
    AF_CUStr(const WCHAR* text);
    AF_CUStr(const AF_CUStr& other);
    AF_CUStr& operator=(const AF_CUStr& other);
    ~AF_CUStr();

    // The text in that width; null when the holder has no text or memory ran out (the
    // conversion is tried again at the next call).
    operator const WCHAR*() const;
    operator const char*() const;

    // New copies from malloc that the caller frees; null for a null text or without memory.
    // The narrow copy has one byte per unit and always ends with its NUL.
    static WCHAR* uxdup(const char* text);
    static char* uxdup(const WCHAR* text);

private:
    mutable WCHAR* m_pWide;
    mutable char* m_pNarrow;
    BOOL m_bWide;  // built from a wide text
};

// The same holder whose texts may be written through.
class AF_CUStrNcc {
public:
    AF_CUStrNcc(const char* text);
    AF_CUStrNcc(const WCHAR* text);
    AF_CUStrNcc(const AF_CUStrNcc& other);
    AF_CUStrNcc& operator=(const AF_CUStrNcc& other);
    ~AF_CUStrNcc();

    operator WCHAR*();
    operator char*();

private:
    WCHAR* m_pWide;
    char* m_pNarrow;
    BOOL m_bWide;
};
