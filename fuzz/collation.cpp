// Input: [locale selector][length A][length B], then the units of A, B and C (C takes the
// rest). A unit is one byte below 0x80, otherwise that byte and the next, so lone surrogates
// and NULs come up. CompareStringW over the counted strings and the language-name order over
// the same texts (NUL-terminated, as the lists use them) must each be a strict weak order:
// antisymmetric, and transitive in both its order and its equivalence.
#include <cstdint>
#include <cstdlib>

#include "foundation/gstring.h"
#include "frames/translation/doc_lang_list_loader.h"
#include "unit_reader.h"
#include "win32/collation.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr LCID kLocales[] = {0x0409, 0x0407, 0x041D, 0x0411, 0x007F, 0x0419, 0x041E, 0x1000};

int Sign(int cstr) { return cstr - CSTR_EQUAL; }

template <class Compare>
void CheckOrder(const Compare& cmp, const CString* s) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) Check(cmp(s[i], s[j]) == -cmp(s[j], s[i]));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) {
                const int ij = cmp(s[i], s[j]), jk = cmp(s[j], s[k]), ik = cmp(s[i], s[k]);
                if (ij < 0 && jk < 0) Check(ik < 0);
                if (ij == 0 && jk == 0) Check(ik == 0);
                if (ij <= 0 && jk <= 0) Check(ik <= 0);
            }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzUnitReader in(data, size);
    const LCID lcid = kLocales[in.Byte() % (sizeof kLocales / sizeof kLocales[0])];
    const std::size_t la = in.Byte() % 24, lb = in.Byte() % 24;
    AF_GString parts[3] = {in.Units(la), in.Units(lb), in.Units(64)};
    CString s[3];
    for (int i = 0; i < 3; ++i)
        s[i] = CString(reinterpret_cast<const WCHAR*>(parts[i].c_str()), static_cast<int>(parts[i].size()));

    auto counted = [lcid](const CString& a, const CString& b) {
        const int r = CompareStringW(lcid, 0, a.GetString(), a.GetLength(), b.GetString(), b.GetLength());
        Check(r == 0 || (r >= CSTR_LESS_THAN && r <= CSTR_GREATER_THAN));
        return r == 0 ? 0 : Sign(r);
    };
    // An unknown locale answers 0 for every pair: no order to check there.
    if (CompareStringW(lcid, 0, u"a", 1, u"b", 1) != 0) CheckOrder(counted, s);
    CheckOrder([lcid](const CString& a, const CString& b) { return QvCompareLanguageNames(lcid, a, b); }, s);
    return 0;
}
