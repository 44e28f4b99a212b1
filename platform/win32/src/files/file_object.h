// The kernel object behind a file handle, and conversions shared by the file functions.
#pragma once

#include <sys/stat.h>

#include <mutex>
#include <string>

#include "win32/detail/kernel_object.h"

namespace win32::detail {

class FileObject : public KernelObject {
public:
    FileObject(int fd, bool canRead, bool canWrite, bool appendOnly, bool isDirectory, std::string deleteOnClose);
    ~FileObject() override;

    const int fd;
    const bool canRead;
    const bool canWrite;
    const bool appendOnly;  // FILE_APPEND_DATA without FILE_WRITE_DATA: every write goes to the end
    const bool isDirectory;

    std::mutex mutex;       // guards the file pointer
    LONGLONG position = 0;

private:
    std::string deleteOnClose_;  // the real path to remove when the object dies
};

// The last error for a failed system call.
DWORD ErrorFromErrno(int error);

// The attributes the original reports for a real file.
DWORD AttributesFromStat(const struct stat& st);
bool IsReadOnly(const struct stat& st);

FILETIME FileTimeFromTimespec(const struct timespec& ts);

}  // namespace win32::detail
