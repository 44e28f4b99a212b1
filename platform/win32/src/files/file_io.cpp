// CreateFileW and the functions that work on an open file handle.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_object.h"
#include "win32/detail/path_mapping.h"
#include "win32/files.h"

using namespace win32::detail;

namespace {

struct Access {
    bool read;
    bool write;
    bool appendOnly;
};

Access DecodeAccess(DWORD desired) {
    bool all = desired & GENERIC_ALL;
    bool read = all || (desired & (GENERIC_READ | FILE_READ_DATA));
    bool writeData = all || (desired & (GENERIC_WRITE | FILE_WRITE_DATA));
    bool append = (desired & FILE_APPEND_DATA) != 0;
    return Access{read, writeData || append, append && !writeData};
}

bool Fail(DWORD error) {
    SetLastError(error);
    return false;
}

HANDLE FailHandle(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

std::shared_ptr<FileObject> FileFromHandle(HANDLE h) {
    std::shared_ptr<FileObject> file = GetKernelObject<FileObject>(h);
    if (!file) SetLastError(ERROR_INVALID_HANDLE);
    return file;
}

HANDLE OpenDirectory(const RealPath& real, DWORD disposition, DWORD flags, Access access) {
    if (!(flags & FILE_FLAG_BACKUP_SEMANTICS) || (disposition != OPEN_EXISTING && disposition != OPEN_ALWAYS))
        return FailHandle(ERROR_ACCESS_DENIED);
    int fd = open(real.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FailHandle(ErrorFromErrno(errno));
    SetLastError(disposition == OPEN_ALWAYS ? ERROR_ALREADY_EXISTS : NO_ERROR);
    return AddKernelObject(std::make_shared<FileObject>(fd, access.read, false, false, true, std::string()));
}

HANDLE OpenExistingFile(const RealPath& real, DWORD disposition, DWORD flags, Access access) {
    struct stat st;
    if (stat(real.path.c_str(), &st) != 0) return FailHandle(ErrorFromErrno(errno));
    bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    bool readOnly = IsReadOnly(st);
    if (readOnly && (access.write || truncate || (flags & FILE_FLAG_DELETE_ON_CLOSE)))
        return FailHandle(ERROR_ACCESS_DENIED);
    int fd = open(real.path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return FailHandle(ErrorFromErrno(errno));
    if (truncate && ftruncate(fd, 0) != 0) {
        DWORD error = ErrorFromErrno(errno);
        close(fd);
        return FailHandle(error);
    }
    std::string deleteOnClose = (flags & FILE_FLAG_DELETE_ON_CLOSE) ? real.path : std::string();
    HANDLE h = AddKernelObject(
        std::make_shared<FileObject>(fd, access.read, access.write, access.appendOnly, false, deleteOnClose));
    bool reportExisting = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : NO_ERROR);
    return h;
}

HANDLE CreateNewFile(const RealPath& real, DWORD flags, Access access) {
    // The read-only attribute applies to later opens; this handle keeps its access.
    mode_t mode = (flags & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
    int fd = open(real.path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) return FailHandle(ErrorFromErrno(errno));
    std::string deleteOnClose = (flags & FILE_FLAG_DELETE_ON_CLOSE) ? real.path : std::string();
    HANDLE h = AddKernelObject(
        std::make_shared<FileObject>(fd, access.read, access.write, access.appendOnly, false, deleteOnClose));
    SetLastError(NO_ERROR);
    return h;
}

LONGLONG FileSize(const FileObject& file) {
    struct stat st;
    return fstat(file.fd, &st) == 0 ? static_cast<LONGLONG>(st.st_size) : -1;
}

// Moves the file pointer; returns the error, 0 on success.
DWORD MovePointer(FileObject& file, LONGLONG distance, DWORD method, LONGLONG& newPosition) {
    std::lock_guard lock(file.mutex);
    LONGLONG base;
    switch (method) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = file.position; break;
    case FILE_END:
        base = FileSize(file);
        if (base < 0) return ErrorFromErrno(errno);
        break;
    default: return ERROR_INVALID_PARAMETER;
    }
    if ((distance < 0 && base + distance < 0) || (distance > 0 && base > INT64_MAX - distance))
        return ERROR_NEGATIVE_SEEK;
    newPosition = base + distance;
    file.position = newPosition;
    return NO_ERROR;
}

LONGLONG OverlappedOffset(const OVERLAPPED& o) {
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(o.u.s.OffsetHigh) << 32) | o.u.s.Offset);
}

}  // namespace

HANDLE CreateFileW(LPCWSTR lpFileName, DWORD dwDesiredAccess, DWORD, LPSECURITY_ATTRIBUTES, DWORD dwCreationDisposition,
                   DWORD dwFlagsAndAttributes, HANDLE) {
    if (!lpFileName) return FailHandle(ERROR_INVALID_PARAMETER);
    if (dwCreationDisposition < CREATE_NEW || dwCreationDisposition > TRUNCATE_EXISTING)
        return FailHandle(ERROR_INVALID_PARAMETER);
    Access access = DecodeAccess(dwDesiredAccess);
    if (dwCreationDisposition == TRUNCATE_EXISTING && !access.write) return FailHandle(ERROR_INVALID_PARAMETER);

    FullPath full;
    RealPath real;
    if (DWORD err = MakeFullPath(lpFileName, full)) return FailHandle(err);
    if (DWORD err = MapFullPath(full, real)) return FailHandle(err);
    if (!real.parentExists) return FailHandle(ERROR_PATH_NOT_FOUND);

    if (real.exists) {
        if (dwCreationDisposition == CREATE_NEW) return FailHandle(ERROR_FILE_EXISTS);
        if (real.isDirectory) return OpenDirectory(real, dwCreationDisposition, dwFlagsAndAttributes, access);
        return OpenExistingFile(real, dwCreationDisposition, dwFlagsAndAttributes, access);
    }
    if (dwCreationDisposition == OPEN_EXISTING || dwCreationDisposition == TRUNCATE_EXISTING)
        return FailHandle(ERROR_FILE_NOT_FOUND);
    // A name that ends with a separator names a directory, which CreateFileW cannot make.
    if (full.trailingSeparator) return FailHandle(ERROR_INVALID_NAME);
    return CreateNewFile(real, dwFlagsAndAttributes, access);
}

BOOL ReadFile(HANDLE hFile, LPVOID lpBuffer, DWORD nNumberOfBytesToRead, LPDWORD lpNumberOfBytesRead,
              LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = 0;
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    if (file->isDirectory) return Fail(ERROR_INVALID_FUNCTION);
    if (!file->canRead) return Fail(ERROR_ACCESS_DENIED);
    if (!lpBuffer && nNumberOfBytesToRead) return Fail(ERROR_NOACCESS);

    std::lock_guard lock(file->mutex);
    LONGLONG offset = lpOverlapped ? OverlappedOffset(*lpOverlapped) : file->position;
    DWORD total = 0;
    while (total < nNumberOfBytesToRead) {
        ssize_t got = pread(file->fd, static_cast<BYTE*>(lpBuffer) + total, nNumberOfBytesToRead - total,
                            static_cast<off_t>(offset + total));
        if (got < 0) {
            if (errno == EINTR) continue;
            return Fail(ErrorFromErrno(errno));
        }
        if (got == 0) break;
        total += static_cast<DWORD>(got);
    }
    file->position = offset + total;
    if (lpNumberOfBytesRead) *lpNumberOfBytesRead = total;
    if (lpOverlapped) {
        lpOverlapped->Internal = 0;
        lpOverlapped->InternalHigh = total;
        // With an explicit offset, reading at or past the end is an error, not an empty read.
        if (total == 0 && nNumberOfBytesToRead > 0) return Fail(ERROR_HANDLE_EOF);
    }
    return TRUE;
}

BOOL WriteFile(HANDLE hFile, LPCVOID lpBuffer, DWORD nNumberOfBytesToWrite, LPDWORD lpNumberOfBytesWritten,
               LPOVERLAPPED lpOverlapped) {
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = 0;
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    if (file->isDirectory) return Fail(ERROR_INVALID_FUNCTION);
    if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
    if (!lpBuffer && nNumberOfBytesToWrite) return Fail(ERROR_NOACCESS);

    std::lock_guard lock(file->mutex);
    LONGLONG offset = lpOverlapped ? OverlappedOffset(*lpOverlapped) : file->position;
    if (file->appendOnly) offset = FileSize(*file);
    DWORD total = 0;
    while (total < nNumberOfBytesToWrite) {
        ssize_t put = pwrite(file->fd, static_cast<const BYTE*>(lpBuffer) + total, nNumberOfBytesToWrite - total,
                             static_cast<off_t>(offset + total));
        if (put < 0) {
            if (errno == EINTR) continue;
            file->position = offset + total;
            if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = total;
            return Fail(ErrorFromErrno(errno));
        }
        total += static_cast<DWORD>(put);
    }
    file->position = offset + total;
    if (lpNumberOfBytesWritten) *lpNumberOfBytesWritten = total;
    if (lpOverlapped) {
        lpOverlapped->Internal = 0;
        lpOverlapped->InternalHigh = total;
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE hFile, LONG lDistanceToMove, PLONG lpDistanceToMoveHigh, DWORD dwMoveMethod) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return INVALID_SET_FILE_POINTER;
    LONGLONG distance = lpDistanceToMoveHigh
                            ? static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<DWORD>(*lpDistanceToMoveHigh)) << 32) |
                                                    static_cast<DWORD>(lDistanceToMove))
                            : static_cast<LONGLONG>(lDistanceToMove);
    LONGLONG previous;
    {
        std::lock_guard lock(file->mutex);
        previous = file->position;
    }
    LONGLONG position = 0;
    if (DWORD err = MovePointer(*file, distance, dwMoveMethod, position)) {
        SetLastError(err);
        return INVALID_SET_FILE_POINTER;
    }
    if (!lpDistanceToMoveHigh && position > 0xFFFFFFFELL) {
        // The new position cannot be reported in 32 bits: the pointer stays where it was.
        std::lock_guard lock(file->mutex);
        file->position = previous;
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    if (lpDistanceToMoveHigh) *lpDistanceToMoveHigh = static_cast<LONG>(static_cast<ULONGLONG>(position) >> 32);
    // A caller tells a position of 0xFFFFFFFF from a failure by the last error.
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(static_cast<ULONGLONG>(position) & 0xFFFFFFFF);
}

BOOL SetFilePointerEx(HANDLE hFile, LARGE_INTEGER liDistanceToMove, PLARGE_INTEGER lpNewFilePointer,
                      DWORD dwMoveMethod) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    LONGLONG position = 0;
    if (DWORD err = MovePointer(*file, liDistanceToMove.QuadPart, dwMoveMethod, position)) return Fail(err);
    if (lpNewFilePointer) lpNewFilePointer->QuadPart = position;
    return TRUE;
}

DWORD GetFileSize(HANDLE hFile, LPDWORD lpFileSizeHigh) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return INVALID_FILE_SIZE;
    LONGLONG size = FileSize(*file);
    if (size < 0) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_FILE_SIZE;
    }
    if (lpFileSizeHigh) *lpFileSizeHigh = static_cast<DWORD>(static_cast<ULONGLONG>(size) >> 32);
    SetLastError(NO_ERROR);
    return static_cast<DWORD>(static_cast<ULONGLONG>(size) & 0xFFFFFFFF);
}

BOOL GetFileSizeEx(HANDLE hFile, PLARGE_INTEGER lpFileSize) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    if (!lpFileSize) return Fail(ERROR_INVALID_PARAMETER);
    LONGLONG size = FileSize(*file);
    if (size < 0) return Fail(ErrorFromErrno(errno));
    lpFileSize->QuadPart = size;
    return TRUE;
}

BOOL SetEndOfFile(HANDLE hFile) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    if (!file->canWrite || file->isDirectory) return Fail(ERROR_ACCESS_DENIED);
    std::lock_guard lock(file->mutex);
    if (ftruncate(file->fd, static_cast<off_t>(file->position)) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL FlushFileBuffers(HANDLE hFile) {
    std::shared_ptr<FileObject> file = FileFromHandle(hFile);
    if (!file) return FALSE;
    if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
    if (fdatasync(file->fd) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}
