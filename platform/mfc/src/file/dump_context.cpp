#include "mfc/dump_context.h"

#include <cstdio>

#include "mfc/file.h"
#include "win32/debug_output.h"

CDumpContext afxDump;

namespace {

// Room for any 64-bit number or pointer text, with its terminator.
struct NumberText {
    WCHAR chars[32];
    int length;
};

NumberText Decimal(ULONGLONG value, bool negative) {
    WCHAR digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<WCHAR>(u'0' + value % 10);
        value /= 10;
    } while (value);
    NumberText text{};
    if (negative) text.chars[text.length++] = u'-';
    while (n > 0) text.chars[text.length++] = digits[--n];
    text.chars[text.length] = 0;
    return text;
}

NumberText Signed(LONGLONG value) {
    // The magnitude of the most negative value does not fit a signed type.
    ULONGLONG magnitude = value < 0 ? ULONGLONG{0} - static_cast<ULONGLONG>(value) : static_cast<ULONGLONG>(value);
    return Decimal(magnitude, value < 0);
}

// Narrow texts are in the system code page, Windows-1252: Latin-1 apart from 0x80-0x9F.
WCHAR FromCodePage1252(unsigned char c) {
    static constexpr WCHAR kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return (c >= 0x80 && c < 0xA0) ? kHigh[c - 0x80] : static_cast<WCHAR>(c);
}

CString Widen(const char* text) {
    CString wide;
    for (; *text; ++text) wide += FromCodePage1252(static_cast<unsigned char>(*text));
    return wide;
}

CString Floating(double value) {
    char narrow[400];  // "%f" of the largest double needs 316 characters
    std::snprintf(narrow, sizeof narrow, "%f", value);
    return Widen(narrow);
}

WCHAR HexDigit(unsigned v) { return u"0123456789ABCDEF"[v & 0xF]; }

int Length(LPCWSTR s) {
    int n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

CDumpContext::CDumpContext(CFile* pFile) : m_pFile(pFile), m_nDepth(0) {}

void CDumpContext::OutputString(LPCWSTR text, int length) {
    if (m_pFile)
        m_pFile->Write(text, static_cast<UINT>(length) * sizeof(WCHAR));
    else
        OutputDebugStringW(text);
}

CDumpContext& CDumpContext::operator<<(LPCWSTR lpsz) {
    if (!lpsz) lpsz = u"(NULL)";
    OutputString(lpsz, Length(lpsz));
    return *this;
}

CDumpContext& CDumpContext::operator<<(LPCSTR lpsz) {
    if (!lpsz) return *this << static_cast<LPCWSTR>(nullptr);
    CString wide = Widen(lpsz);
    OutputString(wide, wide.GetLength());
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CString& str) {
    OutputString(str, str.GetLength());
    return *this;
}

CDumpContext& CDumpContext::operator<<(const void* lp) {
    WCHAR text[2 + 2 * sizeof(void*)];
    ULONG_PTR value = reinterpret_cast<ULONG_PTR>(lp);
    int n = 0;
    text[n++] = u'$';
    for (int shift = 8 * sizeof(void*) - 4; shift >= 0; shift -= 4) text[n++] = HexDigit(static_cast<unsigned>(value >> shift));
    text[n] = 0;
    OutputString(text, n);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject* pOb) {
    if (!pOb) return *this << u"NULL";
    pOb->Dump(*this);
    return *this;
}

CDumpContext& CDumpContext::operator<<(const CObject& ob) { return *this << &ob; }

CDumpContext& CDumpContext::operator<<(BYTE by) { return *this << static_cast<UINT>(by); }
CDumpContext& CDumpContext::operator<<(WORD w) { return *this << static_cast<UINT>(w); }

CDumpContext& CDumpContext::operator<<(UINT u) {
    NumberText t = Decimal(u, false);
    OutputString(t.chars, t.length);
    return *this;
}

CDumpContext& CDumpContext::operator<<(int n) { return *this << static_cast<LONGLONG>(n); }

CDumpContext& CDumpContext::operator<<(LONGLONG n) {
    NumberText t = Signed(n);
    OutputString(t.chars, t.length);
    return *this;
}

CDumpContext& CDumpContext::operator<<(ULONGLONG n) {
    NumberText t = Decimal(n, false);
    OutputString(t.chars, t.length);
    return *this;
}

CDumpContext& CDumpContext::operator<<(double d) { return *this << Floating(d); }

CDumpContext& CDumpContext::operator<<(float f) { return *this << static_cast<double>(f); }

void CDumpContext::HexDump(LPCWSTR lpszLine, const BYTE* pby, int nBytes, int nWidth) {
    if (!pby || nBytes <= 0) return;
    if (nWidth <= 0) nWidth = nBytes;
    for (int start = 0; start < nBytes; start += nWidth) {
        CString line(lpszLine);
        for (int i = start; i < nBytes && i < start + nWidth; ++i) {
            line += u' ';
            line += HexDigit(pby[i] >> 4);
            line += HexDigit(pby[i]);
        }
        line += u'\n';
        *this << line;
    }
}

void CDumpContext::Flush() {
    if (m_pFile) m_pFile->Flush();
}
