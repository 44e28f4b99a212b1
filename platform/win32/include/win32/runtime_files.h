// The runtime library's file and path functions, over the platform's file system.
//
// Failures return -1 (or null) and set errno as the runtime library does: ENOENT for a
// missing name, EEXIST, EACCES, ENOTEMPTY, EINVAL for bad arguments, ERANGE for a buffer
// that is too small.
#pragma once

#include <cerrno>
#include <cstddef>

#include "win32/base_types.h"

using errno_t = int;

inline constexpr int _MAX_PATH = 260;
inline constexpr int _MAX_DRIVE = 3;
inline constexpr int _MAX_DIR = 256;
inline constexpr int _MAX_FNAME = 256;
inline constexpr int _MAX_EXT = 256;

// mode 0: exists; 2: writable; 4: readable; 6: both. A directory is never read-only.
int _waccess(const WCHAR* path, int mode);
int _wmkdir(const WCHAR* dirname);
int _wrmdir(const WCHAR* dirname);

// The absolute form of relPath (the current directory for null or empty) in absPath of
// maxLength units, or in a new buffer of _MAX_PATH units from malloc when absPath is null;
// null when it does not fit.
WCHAR* _wfullpath(WCHAR* absPath, const WCHAR* relPath, std::size_t maxLength);

// Splits a path into drive ("C:"), directory (up to and including the last '\' or '/'), file
// name and extension (from the last '.' after the directory). Any output may be null. The
// plain form assumes buffers of the _MAX_ sizes and cuts longer parts to fit; the _s form
// returns ERANGE and empties every buffer when a part does not fit its count, EINVAL for a
// null path or a null buffer with a nonzero count.
void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext);
errno_t _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t driveCount, WCHAR* dir, std::size_t dirCount,
                      WCHAR* fname, std::size_t fnameCount, WCHAR* ext, std::size_t extCount);
