#include <cerrno>
#include <unistd.h>

#include "file_object.h"
#include "win32/files.h"

namespace win32::detail {

FileObject::FileObject(int fd, bool canRead, bool canWrite, bool appendOnly, bool isDirectory,
                       std::string deleteOnClose)
    : fd(fd), canRead(canRead), canWrite(canWrite), appendOnly(appendOnly), isDirectory(isDirectory),
      deleteOnClose_(std::move(deleteOnClose)) {}

FileObject::~FileObject() {
    close(fd);
    if (!deleteOnClose_.empty()) unlink(deleteOnClose_.c_str());
}

DWORD ErrorFromErrno(int error) {
    switch (error) {
    case 0: return NO_ERROR;
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ELOOP: return ERROR_ACCESS_DENIED;
    case EEXIST: return ERROR_FILE_EXISTS;
    case EMFILE: case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOSPC: case EDQUOT: case EFBIG: return ERROR_DISK_FULL;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBUSY: return ERROR_BUSY;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_GEN_FAILURE;
    }
}

bool IsReadOnly(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0; }

DWORD AttributesFromStat(const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
    DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
    if (IsReadOnly(st)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes;
}

FILETIME FileTimeFromTimespec(const struct timespec& ts) {
    // 100-nanosecond intervals since 1601-01-01.
    constexpr LONGLONG kEpochDifference = 11644473600LL;
    LONGLONG ticks = (static_cast<LONGLONG>(ts.tv_sec) + kEpochDifference) * 10000000LL + ts.tv_nsec / 100;
    if (ticks < 0) ticks = 0;
    ULONGLONG u = static_cast<ULONGLONG>(ticks);
    return FILETIME{static_cast<DWORD>(u & 0xFFFFFFFF), static_cast<DWORD>(u >> 32)};
}

}  // namespace win32::detail
