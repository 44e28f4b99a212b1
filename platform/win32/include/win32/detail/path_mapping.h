// Paths in the original syntax and their mapping onto the real file system.
//
// A path is first made absolute and lexically normal (current directory applied, either
// separator, "." and ".." resolved, never above the root). Each drive letter then maps to a
// real directory; existing components are looked up without regard to case, new ones keep
// their spelling. A symbolic link is followed only when it stays inside its drive.
#pragma once

#include "win32/detail/utf8.h"

#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct FullPath {
    std::u16string root;                     // "C:" or "\\server\share"
    std::vector<std::u16string> components;  // never empty, ".", or ".."
    bool trailingSeparator = false;          // the text ended with a separator

    bool IsUnc() const { return root.size() > 2; }
    WCHAR Drive() const;                     // the upper-case letter; 0 for a UNC root
    std::u16string Text() const;             // "C:\a\b"; a root alone is "C:\"
    FullPath Parent() const;                 // the root's parent is the root
};

// ERROR_INVALID_NAME for an empty path or a malformed drive or server part. The last
// component loses trailing dots and spaces, as the original does, unless keepLast is set.
DWORD MakeFullPath(std::u16string_view path, FullPath& out, bool keepLast = false);

struct RealPath {
    std::string path;           // the real path (UTF-8)
    bool parentExists = false;  // the directory that holds the last component exists
    bool exists = false;
    bool isDirectory = false;
};

// ERROR_PATH_NOT_FOUND for an unmapped drive or a UNC path, ERROR_INVALID_NAME for a name
// with characters the original refuses, ERROR_FILENAME_EXCED_RANGE for a path of MAX_PATH
// units or more, ERROR_ACCESS_DENIED for a link that leads out of its drive.
DWORD MapFullPath(const FullPath& full, RealPath& out);
DWORD MapPath(LPCWSTR path, RealPath& out);

// Whether a name contains no character that file names may not hold.
bool IsValidName(std::u16string_view name, bool allowWildcards);

// Names compare as the file system compares them: unit by unit, upper-cased.
WCHAR FoldCase(WCHAR ch);
bool SameName(std::u16string_view a, std::u16string_view b);


// The drive table. A letter of either case; realDir need not exist yet.
void MapDrive(WCHAR letter, const std::string& realDir);
void UnmapDrive(WCHAR letter);
std::string DriveDirectory(WCHAR letter);  // empty when the drive is not mapped
std::string ScratchDirectory();            // C:'s default target, created on first use

// The process's current directory.
FullPath CurrentDirectory();
void SetCurrentDirectoryPath(const FullPath& path);

}  // namespace win32::detail
