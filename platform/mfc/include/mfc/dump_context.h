// CDumpContext: diagnostic text output, to a file or to the debugger.
//
// Every text goes on its own: to the file's Write as a NUL-terminated UTF-16 buffer with
// the byte count of the text (terminator excluded), or to OutputDebugStringW when there is
// no file. LONG and DWORD are the same types as int and UINT here, so their overloads are
// those.
#pragma once

#include "mfc/cstring.h"
#include "mfc/object.h"

class CFile;

class CDumpContext {
public:
    explicit CDumpContext(CFile* pFile = nullptr);
    CDumpContext(const CDumpContext&) = delete;
    CDumpContext& operator=(const CDumpContext&) = delete;

    // How deep objects dump their contents; the context only keeps the value.
    int GetDepth() const { return m_nDepth; }
    void SetDepth(int nNewDepth) { m_nDepth = nNewDepth; }

    CDumpContext& operator<<(LPCWSTR lpsz);
    CDumpContext& operator<<(LPCSTR lpsz);    // converted from the system code page
    CDumpContext& operator<<(const CString& str);
    CDumpContext& operator<<(const void* lp);  // "$" and the address in hexadecimal
    CDumpContext& operator<<(const CObject* pOb);  // the object's Dump; "NULL" for none
    CDumpContext& operator<<(const CObject& ob);
    CDumpContext& operator<<(BYTE by);
    CDumpContext& operator<<(WORD w);
    CDumpContext& operator<<(UINT u);         // also DWORD
    CDumpContext& operator<<(int n);          // also LONG
    CDumpContext& operator<<(LONGLONG n);
    CDumpContext& operator<<(ULONGLONG n);
    CDumpContext& operator<<(double d);
    CDumpContext& operator<<(float f);

    // nBytes bytes as two-digit hexadecimal numbers, nWidth to a line, each line starting
    // with lpszLine.
    void HexDump(LPCWSTR lpszLine, const BYTE* pby, int nBytes, int nWidth);
    void Flush();

    CFile* m_pFile;

private:
    void OutputString(LPCWSTR text, int length);

    int m_nDepth;
};

// The framework's context for the debugger output.
extern CDumpContext afxDump;
