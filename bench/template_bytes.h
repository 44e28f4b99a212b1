// Dialog templates built in memory for the benchmarks: little-endian words, double words,
// UTF-16 strings and the four-byte alignment of each item.
#pragma once

#include <string>
#include <vector>

#include "win32/base_types.h"

namespace bench_data {

struct TemplateBytes {
    std::vector<BYTE> b;
    void U16(WORD v) { b.push_back(static_cast<BYTE>(v)), b.push_back(static_cast<BYTE>(v >> 8)); }
    void U32(DWORD v) { U16(static_cast<WORD>(v)), U16(static_cast<WORD>(v >> 16)); }
    void Str(const std::u16string& s) {
        for (char16_t c : s) U16(c);
        U16(0);
    }
    void Align4() {
        while (b.size() % 4) b.push_back(0);
    }
};

}  // namespace bench_data
