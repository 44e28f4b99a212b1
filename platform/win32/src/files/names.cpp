// Functions that work on names in directories: deleting, moving, copying, attributes,
// making and removing directories.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "file_object.h"
#include "win32/detail/path_mapping.h"
#include "win32/files.h"

using namespace win32::detail;

namespace {

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// Maps a name that must exist.
DWORD MapExisting(LPCWSTR name, FullPath& full, RealPath& real) {
    if (!name) return ERROR_INVALID_PARAMETER;
    if (DWORD err = MakeFullPath(name, full)) return err;
    if (DWORD err = MapFullPath(full, real)) return err;
    if (!real.parentExists) return ERROR_PATH_NOT_FOUND;
    if (!real.exists) return ERROR_FILE_NOT_FOUND;
    return NO_ERROR;
}

// Maps a name that is about to be created or replaced.
DWORD MapTarget(LPCWSTR name, FullPath& full, RealPath& real) {
    if (!name) return ERROR_INVALID_PARAMETER;
    if (DWORD err = MakeFullPath(name, full)) return err;
    if (DWORD err = MapFullPath(full, real)) return err;
    if (!real.parentExists) return ERROR_PATH_NOT_FOUND;
    return NO_ERROR;
}

bool StatPath(const std::string& path, struct stat& st) { return stat(path.c_str(), &st) == 0; }

bool SameObject(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return StatPath(a, sa) && StatPath(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat st;
    return StatPath(path, st) && IsReadOnly(st);
}

// The real path of the target's last component with the spelling the caller gave.
std::string WithGivenSpelling(const RealPath& real, const FullPath& full) {
    std::string name;
    ToUtf8(full.components.back(), name);
    return std::filesystem::path(real.path).parent_path().string() + "/" + name;
}

DWORD CopyContents(const std::string& from, const std::string& to) {
    std::error_code ec;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
    return ec ? ErrorFromErrno(ec.value()) : NO_ERROR;
}

}  // namespace

BOOL DeleteFileW(LPCWSTR lpFileName) {
    FullPath full;
    RealPath real;
    if (DWORD err = MapExisting(lpFileName, full, real)) return Fail(err);
    if (real.isDirectory || IsReadOnlyFile(real.path)) return Fail(ERROR_ACCESS_DENIED);
    if (unlink(real.path.c_str()) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
    if (dwFlags & MOVEFILE_DELAY_UNTIL_REBOOT) return Fail(ERROR_ACCESS_DENIED);
    FullPath fromFull, toFull;
    RealPath from, to;
    if (DWORD err = MapExisting(lpExistingFileName, fromFull, from)) return Fail(err);
    if (DWORD err = MapTarget(lpNewFileName, toFull, to)) return Fail(err);
    if (fromFull.components.empty() || toFull.components.empty()) return Fail(ERROR_ACCESS_DENIED);

    std::string target = to.path;
    if (to.exists && SameObject(from.path, to.path)) {
        // Only the spelling changes.
        target = WithGivenSpelling(to, toFull);
    } else if (to.exists) {
        if (!(dwFlags & MOVEFILE_REPLACE_EXISTING)) return Fail(ERROR_ALREADY_EXISTS);
        if (to.isDirectory || from.isDirectory || IsReadOnlyFile(to.path)) return Fail(ERROR_ACCESS_DENIED);
    }
    bool otherDrive = fromFull.Drive() != toFull.Drive();
    if (otherDrive && (!(dwFlags & MOVEFILE_COPY_ALLOWED) || from.isDirectory)) return Fail(ERROR_NOT_SAME_DEVICE);

    if (rename(from.path.c_str(), target.c_str()) == 0) return TRUE;
    if (errno != EXDEV || from.isDirectory || !(dwFlags & MOVEFILE_COPY_ALLOWED)) return Fail(ErrorFromErrno(errno));
    // Another file system: copy, then remove the original.
    if (DWORD err = CopyContents(from.path, target)) return Fail(err);
    if (unlink(from.path.c_str()) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
    return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
    FullPath fromFull, toFull;
    RealPath from, to;
    if (DWORD err = MapExisting(lpExistingFileName, fromFull, from)) return Fail(err);
    if (from.isDirectory) return Fail(ERROR_ACCESS_DENIED);
    if (DWORD err = MapTarget(lpNewFileName, toFull, to)) return Fail(err);
    if (to.exists) {
        if (bFailIfExists) return Fail(ERROR_FILE_EXISTS);
        if (SameObject(from.path, to.path)) return Fail(ERROR_SHARING_VIOLATION);
        if (to.isDirectory || IsReadOnlyFile(to.path)) return Fail(ERROR_ACCESS_DENIED);
    }
    if (DWORD err = CopyContents(from.path, to.path)) return Fail(err);
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
    FullPath full;
    RealPath real;
    struct stat st;
    if (DWORD err = MapExisting(lpFileName, full, real)) {
        SetLastError(err);
        return INVALID_FILE_ATTRIBUTES;
    }
    if (!StatPath(real.path, st)) {
        SetLastError(ErrorFromErrno(errno));
        return INVALID_FILE_ATTRIBUTES;
    }
    return AttributesFromStat(st);
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
    if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return Fail(ERROR_INVALID_PARAMETER);
    FullPath full;
    RealPath real;
    struct stat st;
    if (DWORD err = MapExisting(lpFileName, full, real)) return Fail(err);
    if (!StatPath(real.path, st)) return Fail(ErrorFromErrno(errno));
    auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
    ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    data->dwFileAttributes = AttributesFromStat(st);
    // The real file system keeps no creation time; the last write stands in for it.
    data->ftCreationTime = FileTimeFromTimespec(st.st_mtim);
    data->ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    data->ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
    FullPath full;
    RealPath real;
    struct stat st;
    if (DWORD err = MapExisting(lpFileName, full, real)) return Fail(err);
    if (!StatPath(real.path, st)) return Fail(ErrorFromErrno(errno));
    if (S_ISDIR(st.st_mode)) return TRUE;
    mode_t mode = st.st_mode & 07777;
    mode = (dwFileAttributes & FILE_ATTRIBUTE_READONLY) ? (mode & ~static_cast<mode_t>(0222)) : (mode | S_IWUSR);
    if (chmod(real.path.c_str(), mode) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
    FullPath full;
    RealPath real;
    if (DWORD err = MapTarget(lpPathName, full, real)) return Fail(err);
    if (full.components.empty()) return Fail(ERROR_ACCESS_DENIED);
    if (real.exists) return Fail(ERROR_ALREADY_EXISTS);
    if (mkdir(real.path.c_str(), 0777) != 0)
        return Fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : ErrorFromErrno(errno));
    return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
    FullPath full;
    RealPath real;
    if (DWORD err = MapExisting(lpPathName, full, real)) return Fail(err);
    if (!real.isDirectory) return Fail(ERROR_DIRECTORY);
    if (full.components.empty()) return Fail(ERROR_ACCESS_DENIED);
    RealPath current;
    // The process keeps its current directory open, so it cannot be removed.
    if (MapFullPath(CurrentDirectory(), current) == NO_ERROR && current.exists && SameObject(current.path, real.path))
        return Fail(ERROR_SHARING_VIOLATION);
    if (rmdir(real.path.c_str()) != 0) return Fail(ErrorFromErrno(errno));
    return TRUE;
}
