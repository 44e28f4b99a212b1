// The runtime library's file functions, built on the platform's own.
#include "win32/runtime_files.h"

#include <cstdlib>
#include <string_view>

#include "win32/error_codes.h"
#include "win32/files.h"

namespace {

int ErrnoFromLastError(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return ENOENT;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_DIRECTORY:
        return EACCES;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EINVAL;
    }
}

int FailWith(int error) {
    errno = error;
    return -1;
}

std::size_t Length(const WCHAR* text) {
    std::size_t n = 0;
    while (text[n]) ++n;
    return n;
}

struct Parts {
    std::u16string_view drive, dir, fname, ext;
};

Parts Split(std::u16string_view path) {
    Parts p;
    if (path.size() >= 2 && path[1] == u':') {
        p.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    std::size_t slash = path.find_last_of(u"\\/");
    if (slash != std::u16string_view::npos) {
        p.dir = path.substr(0, slash + 1);
        path.remove_prefix(slash + 1);
    }
    std::size_t dot = path.rfind(u'.');
    if (dot != std::u16string_view::npos) {
        p.ext = path.substr(dot);
        path = path.substr(0, dot);
    }
    p.fname = path;
    return p;
}

void Store(std::u16string_view part, WCHAR* out, std::size_t count) {
    if (!out || count == 0) return;
    std::size_t n = part.size() < count ? part.size() : count - 1;
    std::copy(part.begin(), part.begin() + static_cast<std::ptrdiff_t>(n), out);
    out[n] = 0;
}

}  // namespace

int _waccess(const WCHAR* path, int mode) {
    if (!path || (mode & ~6)) return FailWith(EINVAL);
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return FailWith(ErrnoFromLastError(GetLastError()));
    if ((mode & 2) && (attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FailWith(EACCES);
    return 0;
}

int _wmkdir(const WCHAR* dirname) {
    if (!dirname) return FailWith(EINVAL);
    if (!CreateDirectoryW(dirname, nullptr)) return FailWith(ErrnoFromLastError(GetLastError()));
    return 0;
}

int _wrmdir(const WCHAR* dirname) {
    if (!dirname) return FailWith(EINVAL);
    if (!RemoveDirectoryW(dirname)) {
        DWORD error = GetLastError();
        // A file, the current directory or a root: the runtime library says ENOTEMPTY.
        bool notEmpty = error == ERROR_DIRECTORY || error == ERROR_SHARING_VIOLATION || error == ERROR_DIR_NOT_EMPTY;
        return FailWith(notEmpty ? ENOTEMPTY : ErrnoFromLastError(error));
    }
    return 0;
}

WCHAR* _wfullpath(WCHAR* absPath, const WCHAR* relPath, std::size_t maxLength) {
    bool allocate = !absPath;
    std::size_t capacity = allocate ? static_cast<std::size_t>(_MAX_PATH) : maxLength;
    if (capacity == 0) {
        errno = EINVAL;
        return nullptr;
    }
    WCHAR* buffer = allocate ? static_cast<WCHAR*>(std::malloc(capacity * sizeof(WCHAR))) : absPath;
    if (!buffer) {
        errno = ENOMEM;
        return nullptr;
    }
    DWORD n = (!relPath || !*relPath)
                  ? GetCurrentDirectoryW(static_cast<DWORD>(capacity), buffer)
                  : GetFullPathNameW(relPath, static_cast<DWORD>(capacity), buffer, nullptr);
    if (n == 0 || n >= capacity) {
        errno = n == 0 ? ErrnoFromLastError(GetLastError()) : ERANGE;
        if (allocate) std::free(buffer);
        return nullptr;
    }
    return buffer;
}

void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext) {
    if (!path) {
        errno = EINVAL;
        return;
    }
    Parts p = Split(std::u16string_view(path, Length(path)));
    Store(p.drive, drive, _MAX_DRIVE);
    Store(p.dir, dir, _MAX_DIR);
    Store(p.fname, fname, _MAX_FNAME);
    Store(p.ext, ext, _MAX_EXT);
}

errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t driveCount, WCHAR* dir, std::size_t dirCount,
                      WCHAR* fname, std::size_t fnameCount, WCHAR* ext, std::size_t extCount) {
    auto bad = [](WCHAR* out, std::size_t count) { return (!out && count) || (out && !count); };
    if (!path || bad(drive, driveCount) || bad(dir, dirCount) || bad(fname, fnameCount) || bad(ext, extCount)) {
        errno = EINVAL;
        return EINVAL;
    }
    Parts p = Split(std::u16string_view(path, Length(path)));
    auto fits = [](std::u16string_view part, WCHAR* out, std::size_t count) { return !out || part.size() < count; };
    if (!fits(p.drive, drive, driveCount) || !fits(p.dir, dir, dirCount) || !fits(p.fname, fname, fnameCount) ||
        !fits(p.ext, ext, extCount)) {
        for (auto [out, count] : {std::pair{drive, driveCount}, {dir, dirCount}, {fname, fnameCount}, {ext, extCount}})
            if (out) out[0] = 0;
        errno = ERANGE;
        return ERANGE;
    }
    Store(p.drive, drive, driveCount);
    Store(p.dir, dir, dirCount);
    Store(p.fname, fname, fnameCount);
    Store(p.ext, ext, extCount);
    return 0;
}
