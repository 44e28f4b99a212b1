// Test controls of the file system: which real directory each drive letter maps to.
#pragma once

#include <string>

#include "win32/base_types.h"

namespace qvtest {

// Maps a drive letter (either case) to a real directory; the platform reset restores the
// default: only C:, on a per-process scratch directory that the reset empties.
void MapDrive(WCHAR letter, const std::string& realDir);
void UnmapDrive(WCHAR letter);

// The real path a path in the original syntax maps to; empty when it maps to none
// (unmapped drive, UNC path, invalid name).
std::string RealPath(LPCWSTR path);

// The real directory behind C: by default.
std::string ScratchDirectory();

}  // namespace qvtest
