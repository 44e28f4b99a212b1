// MultiByteToWideChar / WideCharToMultiByte over the single-byte tables and UTF-8.
#include "win32/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <array>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "win32/error_codes.h"

namespace {

enum class Encoding { Invalid, Windows1252, Oem437, Utf8, OtherSingleByte };

// The further single-byte code pages: the other Windows ones, the ISO 8859 parts, KOI8 and
// DOS Cyrillic, each by the name of ICU's table. Null for any other number.
const char* OtherSingleByteTableName(UINT codePage) {
    switch (codePage) {
        case 866: return "ibm-866_P100-1995";
        case 874: return "windows-874-2000";
        case 1250: return "ibm-5346_P100-1998";
        case 1251: return "ibm-5347_P100-1998";
        case 1253: return "ibm-5349_P100-1998";
        case 1254: return "ibm-5350_P100-1998";
        case 1255: return "ibm-9447_P100-2002";
        case 1256: return "ibm-9448_X100-2005";
        case 1257: return "ibm-9449_P100-2002";
        case 1258: return "ibm-5354_P100-1998";
        case 20866: return "KOI8-R";
        case 21866: return "KOI8-U";
        case 28591: return "ISO-8859-1";
        case 28592: return "ISO-8859-2";
        case 28593: return "ISO-8859-3";
        case 28594: return "ISO-8859-4";
        case 28595: return "ISO-8859-5";
        case 28596: return "ISO-8859-6";
        case 28597: return "ISO-8859-7";
        case 28598: return "ISO-8859-8";
        case 28599: return "ISO-8859-9";
        case 28603: return "ISO-8859-13";
        case 28605: return "ISO-8859-15";
        default: return nullptr;
    }
}

Encoding Resolve(UINT codePage) {
    switch (codePage) {
        case CP_ACP:
        case CP_THREAD_ACP:
        case 1252:
            return Encoding::Windows1252;
        case CP_OEMCP:
        case 437:
            return Encoding::Oem437;
        case CP_UTF8:
            return Encoding::Utf8;
        default:
            return OtherSingleByteTableName(codePage) ? Encoding::OtherSingleByte : Encoding::Invalid;
    }
}

// A single-byte code page in both directions. Built once from ICU's table; the lower half
// is ASCII as the system's tables have it (ICU's 437 swaps some control codes).
class SingleByteTable {
public:
    explicit SingleByteTable(const char* icuName) : m_fromWide(0x10000, -1) {
        for (int b = 0; b < 256; ++b) m_toWide[b] = static_cast<WCHAR>(b);
        UErrorCode err = U_ZERO_ERROR;
        UConverter* conv = ucnv_open(icuName, &err);
        if (U_SUCCESS(conv ? err : U_MISSING_RESOURCE_ERROR)) {
            ucnv_setToUCallBack(conv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
            for (int b = 0x80; b < 256; ++b) {
                char in = static_cast<char>(b);
                UChar out[4];
                err = U_ZERO_ERROR;
                ucnv_reset(conv);
                int n = ucnv_toUChars(conv, out, 4, &in, 1, &err);
                if (U_SUCCESS(err) && n == 1) m_toWide[b] = out[0];
            }
        }
        if (conv) ucnv_close(conv);
        for (int b = 255; b >= 0; --b) m_fromWide[m_toWide[b]] = static_cast<short>(b);
    }

    WCHAR ToWide(unsigned char b) const { return m_toWide[b]; }
    // -1 when the code page has no such character.
    int FromWide(WCHAR c) const { return m_fromWide[c]; }

private:
    std::array<WCHAR, 256> m_toWide{};
    std::vector<short> m_fromWide;
};

const SingleByteTable& Table(Encoding e) {
    static const SingleByteTable ansi("ibm-5348_P100-1997");  // Windows-1252
    static const SingleByteTable oem("ibm-437_P100-1995");
    return e == Encoding::Oem437 ? oem : ansi;
}

// The table of any single-byte code page; the further ones are built on first use.
const SingleByteTable& Table(Encoding e, UINT codePage) {
    if (e != Encoding::OtherSingleByte) return Table(e);
    static std::mutex lock;
    static std::map<UINT, std::unique_ptr<SingleByteTable>> tables;
    std::lock_guard guard(lock);
    auto& table = tables[codePage];
    if (!table) table = std::make_unique<SingleByteTable>(OtherSingleByteTableName(codePage));
    return *table;
}

int Fail(DWORD error) {
    SetLastError(error);
    return 0;
}

// Copies a converted result into the caller's buffer, or reports the needed size.
template <typename Unit>
int Deliver(const std::basic_string<Unit>& result, Unit* out, int capacity) {
    if (result.size() > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_ARITHMETIC_OVERFLOW);
    int n = static_cast<int>(result.size());
    if (capacity == 0) return n;
    if (n > capacity) return Fail(ERROR_INSUFFICIENT_BUFFER);
    std::memcpy(out, result.data(), result.size() * sizeof(Unit));
    return n;
}

bool Utf8ToWide(const char* in, int length, bool strict, std::u16string& out) {
    if (length == 0) return true;
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0;
    UChar32 sub = strict ? U_SENTINEL : 0xFFFD;
    u_strFromUTF8WithSub(nullptr, 0, &needed, in, length, sub, nullptr, &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
    out.resize(static_cast<std::size_t>(needed));
    err = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), needed, &needed, in, length, sub, nullptr, &err);
    return U_SUCCESS(err);
}

bool WideToUtf8(const WCHAR* in, int length, bool strict, std::string& out) {
    if (length == 0) return true;
    UErrorCode err = U_ZERO_ERROR;
    int32_t needed = 0;
    UChar32 sub = strict ? U_SENTINEL : 0xFFFD;
    u_strToUTF8WithSub(nullptr, 0, &needed, in, length, sub, nullptr, &err);
    if (err != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(err)) return false;
    out.resize(static_cast<std::size_t>(needed));
    err = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), needed, &needed, in, length, sub, nullptr, &err);
    return U_SUCCESS(err);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int cbMultiByte,
                        LPWSTR wideCharStr, int cchWideChar) {
    if (!multiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (cchWideChar > 0 && !wideCharStr) ||
        (cchWideChar > 0 && static_cast<const void*>(multiByteStr) == static_cast<const void*>(wideCharStr)))
        return Fail(ERROR_INVALID_PARAMETER);
    Encoding enc = Resolve(codePage);
    if (enc == Encoding::Invalid) return Fail(ERROR_INVALID_PARAMETER);
    DWORD allowed = enc == Encoding::Utf8 ? MB_ERR_INVALID_CHARS
                                          : MB_PRECOMPOSED | MB_COMPOSITE | MB_USEGLYPHCHARS | MB_ERR_INVALID_CHARS;
    if ((flags & ~allowed) || ((flags & MB_PRECOMPOSED) && (flags & MB_COMPOSITE))) return Fail(ERROR_INVALID_FLAGS);

    std::size_t length = cbMultiByte == -1 ? std::strlen(multiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    if (length > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_INVALID_PARAMETER);
    std::u16string result;
    if (enc == Encoding::Utf8) {
        if (!Utf8ToWide(multiByteStr, static_cast<int>(length), (flags & MB_ERR_INVALID_CHARS) != 0, result))
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
    } else {
        const SingleByteTable& table = Table(enc, codePage);
        result.resize(length);
        for (std::size_t i = 0; i < length; ++i) result[i] = table.ToWide(static_cast<unsigned char>(multiByteStr[i]));
    }
    return Deliver(result, wideCharStr, cchWideChar);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideCharStr, int cchWideChar,
                        LPSTR multiByteStr, int cbMultiByte, LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    if (!wideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (cbMultiByte > 0 && !multiByteStr) ||
        (cbMultiByte > 0 && static_cast<const void*>(multiByteStr) == static_cast<const void*>(wideCharStr)))
        return Fail(ERROR_INVALID_PARAMETER);
    Encoding enc = Resolve(codePage);
    if (enc == Encoding::Invalid) return Fail(ERROR_INVALID_PARAMETER);
    std::size_t length = cchWideChar == -1 ? std::char_traits<WCHAR>::length(wideCharStr) + 1
                                           : static_cast<std::size_t>(cchWideChar);
    if (length > static_cast<std::size_t>(INT_MAX)) return Fail(ERROR_INVALID_PARAMETER);

    std::string result;
    if (enc == Encoding::Utf8) {
        if (flags & ~WC_ERR_INVALID_CHARS) return Fail(ERROR_INVALID_FLAGS);
        if (defaultChar || usedDefaultChar) return Fail(ERROR_INVALID_PARAMETER);
        if (!WideToUtf8(wideCharStr, static_cast<int>(length), (flags & WC_ERR_INVALID_CHARS) != 0, result))
            return Fail(ERROR_NO_UNICODE_TRANSLATION);
        return Deliver(result, multiByteStr, cbMultiByte);
    }

    DWORD allowed = WC_DISCARDNS | WC_SEPCHARS | WC_DEFAULTCHAR | WC_COMPOSITECHECK | WC_NO_BEST_FIT_CHARS;
    if (flags & ~allowed) return Fail(ERROR_INVALID_FLAGS);
    const SingleByteTable& table = Table(enc, codePage);
    char fallback = defaultChar ? *defaultChar : '?';
    bool usedDefault = false;
    result.resize(length);
    for (std::size_t i = 0; i < length; ++i) {
        int b = table.FromWide(wideCharStr[i]);
        if (b < 0) {
            usedDefault = true;
            result[i] = fallback;
        } else {
            result[i] = static_cast<char>(b);
        }
    }
    int n = Deliver(result, multiByteStr, cbMultiByte);
    if (n && usedDefaultChar) *usedDefaultChar = usedDefault ? TRUE : FALSE;
    return n;
}

UINT GetACP() { return 1252; }
UINT GetOEMCP() { return 437; }
BOOL IsValidCodePage(UINT codePage) {
    return codePage == 1252 || codePage == 437 || codePage == CP_UTF8 || OtherSingleByteTableName(codePage) ? TRUE
                                                                                                            : FALSE;
}

namespace win32::detail {

std::u16string AnsiToWide(std::string_view text) {
    const SingleByteTable& table = Table(Encoding::Windows1252);
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = table.ToWide(static_cast<unsigned char>(text[i]));
    return out;
}

WCHAR AnsiCharToWide(char ch) { return Table(Encoding::Windows1252).ToWide(static_cast<unsigned char>(ch)); }

}  // namespace win32::detail
