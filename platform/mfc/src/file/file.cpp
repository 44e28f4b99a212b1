#include "mfc/file.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// The position after the last separator of a path (or after a drive's colon).
int NameStart(const CString& path) {
    for (int i = path.GetLength() - 1; i >= 0; --i) {
        WCHAR c = path[i];
        if (c == u'\\' || c == u'/' || c == u':') return i + 1;
    }
    return 0;
}

bool DecodeAccess(UINT flags, DWORD& access) {
    switch (flags & 3) {
    case CFile::modeRead: access = GENERIC_READ; return true;
    case CFile::modeWrite: access = GENERIC_WRITE; return true;
    case CFile::modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; return true;
    default: return false;
    }
}

DWORD DecodeShare(UINT flags) {
    switch (flags & 0x70) {
    case CFile::shareDenyWrite: return FILE_SHARE_READ;
    case CFile::shareDenyRead: return FILE_SHARE_WRITE;
    case CFile::shareDenyNone: return FILE_SHARE_READ | FILE_SHARE_WRITE;
    default: return 0;  // compatibility mode is exclusive
    }
}

DWORD DecodeFlags(UINT flags) {
    DWORD out = FILE_ATTRIBUTE_NORMAL;
    if (flags & CFile::osNoBuffer) out |= FILE_FLAG_NO_BUFFERING;
    if (flags & CFile::osWriteThrough) out |= FILE_FLAG_WRITE_THROUGH;
    if (flags & CFile::osRandomAccess) out |= FILE_FLAG_RANDOM_ACCESS;
    if (flags & CFile::osSequentialScan) out |= FILE_FLAG_SEQUENTIAL_SCAN;
    return out;
}

CString FullPathOf(LPCWSTR name) {
    DWORD needed = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (needed == 0) return CString(name);
    CString full;
    DWORD got = GetFullPathNameW(name, needed, full.GetBuffer(static_cast<int>(needed)), nullptr);
    full.ReleaseBuffer(got < needed ? static_cast<int>(got) : 0);
    return got < needed ? full : CString(name);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) : CFile() {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
    // Destructors must not throw: a failing close is ignored here.
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (m_hFile != hFileNull) Abort();
    auto fail = [&](LONG error) {
        if (pError) {
            pError->m_lOsError = error;
            pError->m_cause = CFileException::OsErrorToException(error);
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    };
    DWORD access = 0;
    if (!lpszFileName) return fail(ERROR_INVALID_PARAMETER);
    if (!DecodeAccess(nOpenFlags, access)) return fail(ERROR_INVALID_PARAMETER);
    DWORD disposition = OPEN_EXISTING;
    if (nOpenFlags & modeCreate) disposition = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    m_strFileName = FullPathOf(lpszFileName);
    HANDLE h = CreateFileW(lpszFileName, access, DecodeShare(nOpenFlags), nullptr, disposition, DecodeFlags(nOpenFlags),
                           nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        m_strFileName.Empty();
        return fail(static_cast<LONG>(GetLastError()));
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

void CFile::Close() {
    BOOL failed = FALSE;
    DWORD error = NO_ERROR;
    if (m_hFile != hFileNull) {
        failed = !CloseHandle(m_hFile);
        error = GetLastError();
    }
    CString name = m_strFileName;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (failed) CFileException::ThrowOsError(static_cast<LONG>(error), name);
}

void CFile::Abort() {
    if (m_hFile != hFileNull) CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CFile::Duplicate() const {
    if (m_hFile == hFileNull) return nullptr;
    HANDLE process = INVALID_HANDLE_VALUE;  // the current process
    HANDLE copy = nullptr;
    if (!DuplicateHandle(process, m_hFile, process, &copy, 0, FALSE, DUPLICATE_SAME_ACCESS))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    CFile* file = new CFile(copy);
    file->m_bCloseOnDelete = TRUE;
    file->m_strFileName = m_strFileName;
    return file;
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) return 0;
    if (!lpBuf) AfxThrowInvalidArgException();
    DWORD got = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &got, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return got;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    if (!lpBuf) AfxThrowInvalidArgException();
    DWORD put = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &put, nullptr))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    if (put != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

void CFile::Flush() {
    if (m_hFile == hFileNull) return;
    if (!FlushFileBuffers(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (nFrom > end) AfxThrowFileException(CFileException::badSeek, ERROR_INVALID_PARAMETER, m_strFileName);
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    if (!SetFilePointerEx(m_hFile, distance, &position, nFrom))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    LARGE_INTEGER position;
    position.QuadPart = 0;
    if (!SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    size.QuadPart = 0;
    if (!GetFileSizeEx(m_hFile, &size)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!SetEndOfFile(m_hFile)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

CString CFile::GetFileName() const { return m_strFileName.Mid(NameStart(m_strFileName)); }

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    int dot = name.ReverseFind(u'.');
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCWSTR lpszNewName) { m_strFileName = lpszNewName; }

void CFile::Remove(LPCWSTR lpszFileName) {
    if (!DeleteFileW(lpszFileName)) CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName) {
    if (!MoveFileW(lpszOldName, lpszNewName))
        CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}
