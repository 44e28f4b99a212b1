// CStdioFile: a CFile read and written through a buffer, by lines of text.
//
// Text is narrow, in the system code page. In text mode (the default) a CR LF pair reads as
// LF, an LF writes as CR LF, and a Ctrl+Z byte ends the file on input, as the C runtime's text
// streams do; typeBinary takes every byte as it is.
#pragma once

#include <vector>

#include "mfc/file.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags);  // opens or throws CFileException*
    ~CStdioFile() override;

    BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
    void Close() override;
    void Abort() override;

    // The next line without its line end; FALSE when the file had ended before it.
    virtual BOOL ReadString(CString& rString);
    // At most nMax - 1 characters, up to and including the line end, NUL-terminated; null when
    // the file had ended before it (or for no room).
    virtual LPWSTR ReadString(LPWSTR lpsz, UINT nMax);
    virtual void WriteString(LPCWSTR lpsz);

    UINT Read(void* lpBuf, UINT nCount) override;
    void Write(const void* lpBuf, UINT nCount) override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;

private:
    // The next byte of input, -1 at the end; text mode stops at Ctrl+Z.
    int NextByte();
    int PeekByte();
    void DropReadAhead();

    bool m_bText = true;
    bool m_bEnded = false;
    std::vector<BYTE> m_readAhead;
    size_t m_readPos = 0;
};
