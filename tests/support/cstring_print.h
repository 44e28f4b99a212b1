// Readable failures for framework strings: GoogleTest prints the text instead of the
// object's bytes. Line breaks and units outside printable ASCII are shown as <code>.
#pragma once

#include <ostream>
#include <string>

#include "mfc/cstring.h"

inline void PrintTo(const CString& s, std::ostream* os) {
    for (int i = 0; i < s.GetLength(); ++i) {
        WCHAR c = s[i];
        if (c >= 0x20 && c < 0x80)
            *os << static_cast<char>(c);
        else
            *os << '<' << static_cast<unsigned>(c) << '>';
    }
}
