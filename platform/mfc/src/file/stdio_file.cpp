#include "mfc/stdio_file.h"

#include <string>

#include "win32/code_pages.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

constexpr BYTE kCtrlZ = 0x1A;
constexpr UINT kChunk = 4096;

CString FromNarrow(const std::string& bytes) {
    if (bytes.empty()) return CString();
    const int n = static_cast<int>(bytes.size());
    std::u16string wide(bytes.size(), u'\0');
    int got = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, wide.data(), n);
    return CString(wide.data(), got > 0 ? got : 0);
}

}  // namespace

CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags) {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    DropReadAhead();
    m_bEnded = false;
    m_bText = (nOpenFlags & typeBinary) == 0;
    return CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary | typeUnicode), pError);
}

void CStdioFile::Close() {
    DropReadAhead();
    CFile::Close();
}

void CStdioFile::Abort() {
    m_readAhead.clear();
    m_readPos = 0;
    CFile::Abort();
}

void CStdioFile::DropReadAhead() {
    // The handle's position is past what was read ahead: put it back where the reader is.
    const size_t unread = m_readAhead.size() - m_readPos;
    m_readAhead.clear();
    m_readPos = 0;
    if (unread && m_hFile != hFileNull) CFile::Seek(-static_cast<LONGLONG>(unread), current);
}

int CStdioFile::PeekByte() {
    if (m_bEnded || m_hFile == hFileNull) return -1;
    if (m_readPos == m_readAhead.size()) {
        m_readAhead.resize(kChunk);
        m_readPos = 0;
        UINT got = CFile::Read(m_readAhead.data(), kChunk);
        m_readAhead.resize(got);
        if (got == 0) return -1;
    }
    const BYTE b = m_readAhead[m_readPos];
    if (m_bText && b == kCtrlZ) {
        m_bEnded = true;
        return -1;
    }
    return b;
}

int CStdioFile::NextByte() {
    int b = PeekByte();
    if (b < 0) return -1;
    ++m_readPos;
    if (m_bText && b == '\r' && PeekByte() == '\n') {
        ++m_readPos;
        return '\n';
    }
    return b;
}

BOOL CStdioFile::ReadString(CString& rString) {
    rString.Empty();
    std::string line;
    int b = NextByte();
    if (b < 0) return FALSE;
    for (; b >= 0 && b != '\n'; b = NextByte()) line.push_back(static_cast<char>(b));
    rString = FromNarrow(line);
    return TRUE;
}

LPWSTR CStdioFile::ReadString(LPWSTR lpsz, UINT nMax) {
    if (!lpsz || nMax == 0) return nullptr;
    std::string line;
    // The system code page has one byte per character, so bytes count characters.
    while (line.size() + 1 < nMax) {
        int b = NextByte();
        if (b < 0) break;
        line.push_back(static_cast<char>(b));
        if (b == '\n') break;
    }
    if (line.empty() && nMax > 1) return nullptr;
    CString text = FromNarrow(line);
    const int n = text.GetLength() < static_cast<int>(nMax) - 1 ? text.GetLength() : static_cast<int>(nMax) - 1;
    for (int i = 0; i < n; ++i) lpsz[i] = text[i];
    lpsz[n] = 0;
    return lpsz;
}

void CStdioFile::WriteString(LPCWSTR lpsz) {
    if (!lpsz) AfxThrowInvalidArgException();
    DropReadAhead();
    std::u16string text;
    for (const WCHAR* p = lpsz; *p; ++p) {
        if (m_bText && *p == u'\n') text.push_back(u'\r');
        text.push_back(*p);
    }
    if (text.empty()) return;
    const int n = static_cast<int>(text.size());
    int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), n, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), n, narrow.data(), bytes, nullptr, nullptr);
    CFile::Write(narrow.data(), static_cast<UINT>(narrow.size()));
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        int b = NextByte();
        if (b < 0) break;
        out[done++] = static_cast<BYTE>(b);
    }
    return done;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
    DropReadAhead();
    if (!m_bText) {
        CFile::Write(lpBuf, nCount);
        return;
    }
    const auto* in = static_cast<const BYTE*>(lpBuf);
    std::string out;
    for (UINT i = 0; i < nCount; ++i) {
        if (in[i] == '\n') out.push_back('\r');
        out.push_back(static_cast<char>(in[i]));
    }
    CFile::Write(out.data(), static_cast<UINT>(out.size()));
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
    DropReadAhead();
    m_bEnded = false;
    return CFile::Seek(lOff, nFrom);
}

ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_readAhead.size() - m_readPos); }

ULONGLONG CStdioFile::GetLength() const { return CFile::GetLength(); }
