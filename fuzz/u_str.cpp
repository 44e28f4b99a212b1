// The wide/narrow string holder over any text. Input: the first byte chooses the width the
// holder is built from; the rest is the text (bytes, or UTF-16 units as unit_reader.h reads
// them), ending at its first NUL.
//
// Conversions never read past the text; the narrow copy has at most one byte per unit and ends
// with its NUL; the wide copy of a narrow text has one unit per byte; asking twice gives the
// same copy; copies and assignments free each conversion once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/u_str.h"
#include "unit_reader.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

std::size_t Units(const WCHAR* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size > 8192) return 0;
    const bool wide = data[0] & 1;
    if (wide) {
        FuzzUnitReader reader(data + 1, size - 1);
        AF_GString units = reader.Units(size);
        std::vector<WCHAR> text;
        for (auto u : units) {
            if (!u) break;
            text.push_back(static_cast<WCHAR>(u));
        }
        text.push_back(0);
        AF_CUStr holder(text.data());
        Check(static_cast<const WCHAR*>(holder) == text.data());
        const char* narrow = holder;
        Check(narrow != nullptr);
        Check(std::strlen(narrow) <= text.size() - 1);
        Check(static_cast<const char*>(holder) == narrow);
        AF_CUStr copy(holder);
        const char* mine = copy;
        Check(mine != narrow && std::strcmp(mine, narrow) == 0);
        AF_CUStr assigned("x");
        (void)static_cast<const WCHAR*>(assigned);
        assigned = copy;
        Check(std::strcmp(static_cast<const char*>(assigned), narrow) == 0);
    } else {
        std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        text = text.c_str();  // up to the first NUL
        AF_CUStrNcc holder(text.data());
        WCHAR* converted = holder;
        Check(converted != nullptr);
        Check(Units(converted) == text.size());  // the system code page has one unit per byte
        Check(static_cast<WCHAR*>(holder) == converted);
        char* back = AF_CUStr::uxdup(converted);
        Check(back != nullptr && std::strlen(back) <= text.size());
        std::free(back);
        AF_CUStrNcc copy(holder);
        Check(Units(static_cast<WCHAR*>(copy)) == text.size());
    }
    return 0;
}
