#include "qvtest/files.h"

#include "win32/detail/path_mapping.h"
#include "win32/error_codes.h"

namespace qvtest {

void MapDrive(WCHAR letter, const std::string& realDir) { win32::detail::MapDrive(letter, realDir); }
void UnmapDrive(WCHAR letter) { win32::detail::UnmapDrive(letter); }

std::string RealPath(LPCWSTR path) {
    win32::detail::RealPath real;
    if (win32::detail::MapPath(path, real) != NO_ERROR) return {};
    return real.path;
}

std::string ScratchDirectory() { return win32::detail::ScratchDirectory(); }

}  // namespace qvtest
