/*
 * Makes random GUIDs and converts them to braced text and back. Text is read by ParseGuid, which
 * gathers all sixteen bytes before it fills the result, so a failed parse leaves the caller's GUID
 * as it was. CoCreateGuid draws from one generator for the whole process and guards it with a
 * mutex.
 */
#include "win32/com_guid.h"

#include <mutex>
#include <random>

namespace {

// Two braces, 32 hex digits and four hyphens; the terminator is not counted.
constexpr int kGuidTextLength = 38;

std::mt19937_64& Generator() {
    // Seeded once, on the first call. The engine itself has no locking, so a caller must hold the
    // mutex of CoCreateGuid.
    static std::mt19937_64 generator{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }()};
    return generator;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Reads "{8-4-4-4-12}" exactly.
bool ParseGuid(LPCOLESTR s, GUID& g) {
    if (!s) return false;
    static constexpr int kGroups[] = {8, 4, 4, 4, 12};
    if (s[0] != u'{') return false;
    unsigned char bytes[16] = {};
    int pos = 1;
    int nibble = 0;
    for (int group = 0; group < 5; ++group) {
        for (int i = 0; i < kGroups[group]; ++i, ++pos, ++nibble) {
            int v = HexValue(s[pos]);
            if (v < 0) return false;
            // The first digit of a pair is the high half: "1A" gives 0x10, then 0x1A.
            bytes[nibble / 2] = static_cast<unsigned char>(bytes[nibble / 2] | (nibble % 2 ? v : v << 4));
        }
        if (group < 4 && s[pos++] != u'-') return false;
    }
    // The character after the brace is read only once the brace has matched, so a short string is
    // not overrun.
    if (s[pos] != u'}' || s[pos + 1] != 0) return false;
    g.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    g.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    g.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.Data4[i] = bytes[8 + i];
    return true;
}

}  // namespace

HRESULT CoCreateGuid(GUID* pguid) {
    if (!pguid) return E_INVALIDARG;
    static std::mutex mutex;
    std::uint64_t a, b;
    {
        std::lock_guard lock(mutex);
        a = Generator()();
        b = Generator()();
    }
    pguid->Data1 = static_cast<DWORD>(a >> 32);
    pguid->Data2 = static_cast<WORD>(a >> 16);
    // Low word 0xABCD becomes 0x4BCD.
    pguid->Data3 = static_cast<WORD>((a & 0x0FFF) | 0x4000);  // version 4
    for (int i = 0; i < 8; ++i) pguid->Data4[i] = static_cast<BYTE>(b >> (8 * i));
    pguid->Data4[0] = static_cast<BYTE>((pguid->Data4[0] & 0x3F) | 0x80);  // the standard variant
    return S_OK;
}

int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax) {
    // Too small a buffer is left untouched; success returns 39, terminator included.
    if (!lpsz || cchMax < kGuidTextLength + 1) return 0;
    static const char16_t* hex = u"0123456789ABCDEF";
    int pos = 0;
    auto put = [&](std::uint64_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) lpsz[pos++] = hex[(value >> shift) & 0xF];
    };
    lpsz[pos++] = u'{';
    put(rguid.Data1, 8);
    lpsz[pos++] = u'-';
    put(rguid.Data2, 4);
    lpsz[pos++] = u'-';
    put(rguid.Data3, 4);
    lpsz[pos++] = u'-';
    put(rguid.Data4[0], 2);
    put(rguid.Data4[1], 2);
    lpsz[pos++] = u'-';
    for (int i = 2; i < 8; ++i) put(rguid.Data4[i], 2);
    lpsz[pos++] = u'}';
    lpsz[pos++] = 0;
    return pos;
}

HRESULT CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid) {
    if (!pclsid) return E_INVALIDARG;
    // Empty text counts as null here, whereas IIDFromString passes it to ParseGuid and fails.
    if (!lpsz || !lpsz[0]) {
        *pclsid = CLSID_NULL;
        return S_OK;
    }
    return ParseGuid(lpsz, *pclsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR lpsz, IID* lpiid) {
    if (!lpiid) return E_INVALIDARG;
    if (!lpsz) {
        *lpiid = IID_NULL;
        return S_OK;
    }
    return ParseGuid(lpsz, *lpiid) ? S_OK : E_INVALIDARG;
}
