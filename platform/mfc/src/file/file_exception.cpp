#include "mfc/file.h"

IMPLEMENT_DYNAMIC(CFileException, CException)

namespace {

// Each description names the file where "%1" stands.
LPCWSTR CauseText(int cause) {
    switch (cause) {
    case CFileException::none: return u"No error occurred.";
    case CFileException::fileNotFound: return u"%1 was not found.";
    case CFileException::badPath: return u"%1 contains an incorrect path.";
    case CFileException::tooManyOpenFiles: return u"%1 could not be opened because too many files are open.";
    case CFileException::accessDenied: return u"Access to %1 was denied.";
    case CFileException::invalidFile: return u"An invalid file handle was used with %1.";
    case CFileException::removeCurrentDir: return u"%1 could not be removed because it is the current directory.";
    case CFileException::directoryFull: return u"%1 could not be created because the directory is full.";
    case CFileException::badSeek: return u"Setting the file position of %1 failed.";
    case CFileException::hardIO: return u"A hardware error occurred while accessing %1.";
    case CFileException::sharingViolation: return u"A sharing violation occurred while accessing %1.";
    case CFileException::lockViolation: return u"A locking violation occurred while accessing %1.";
    case CFileException::diskFull: return u"The disk was full while writing %1.";
    case CFileException::endOfFile: return u"An attempt was made to read %1 past its end.";
    default: return u"An unexpected error occurred while accessing %1.";
    }
}

}  // namespace

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

int CFileException::OsErrorToException(LONG lOsError) {
    switch (lOsError) {
    case NO_ERROR: return none;
    case ERROR_FILE_NOT_FOUND: return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES: return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_DIR_NOT_EMPTY:
    case ERROR_BUSY:
        return accessDenied;
    case ERROR_INVALID_HANDLE: return invalidFile;
    case ERROR_CURRENT_DIRECTORY: return removeCurrentDir;
    case ERROR_NEGATIVE_SEEK: return badSeek;
    case ERROR_GEN_FAILURE: return hardIO;
    case ERROR_SHARING_VIOLATION: return sharingViolation;
    case ERROR_LOCK_VIOLATION: return lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF: return endOfFile;
    default: return genericException;
    }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
    if (pnHelpContext) *pnHelpContext = 0;
    if (!lpszError || nMaxError == 0) return FALSE;
    CString name = m_strFileName.IsEmpty() ? CString(u"an unnamed file") : m_strFileName;
    CString text = CauseText(m_cause);
    text.Replace(u"%1", name);
    UINT n = 0;
    for (; n < static_cast<UINT>(text.GetLength()) && n + 1 < nMaxError; ++n) lpszError[n] = text[static_cast<int>(n)];
    lpszError[n] = 0;
    return TRUE;
}

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
    throw new CFileException(cause, lOsError, lpszFileName);
}
