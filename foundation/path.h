// File-system paths split into their parts, and a walk down a path's directory levels.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"

// A path held as drive, directory, base name and extension (and, for a network path, machine
// and share), with the full path rebuilt after every change of a part.
class AF_CPath {
public:
    AF_CPath() = default;
    AF_CPath(const WCHAR* path);
    AF_CPath(const AF_CPath& other) = default;
    AF_CPath& operator=(const AF_CPath& other) = default;
    // Clears every part, then parses the text.
    AF_CPath& operator=(const WCHAR* path);

    void Clear();

    CString GetDrive() const { return m_strDrive; }
    CString GetDir() const { return m_strDir; }
    CString GetRoot() const { return m_strRoot; }
    CString GetExt() const { return m_strExt; }
    CString GetFullPath() const { return m_strFullPath; }
    CString GetMachine() const { return m_strMachine; }
    CString GetShare() const { return m_strShare; }
    // The root and, when there is one, "." and the extension.
    CString GetName() const;
    // The directory, after the drive and ":" when there is a drive.
    CString GetDriveDir() const;
    operator const WCHAR*() const { return m_strFullPath.GetString(); }

    // Setters ignore a null text.
    void SetDrive(const WCHAR* drive);
    void SetDir(const WCHAR* dir);
    // Ignored for 261 units or more.
    void SetDriveDir(const WCHAR* driveDir);
    void SetRoot(const WCHAR* root);
    void SetExt(const WCHAR* ext);
    void SetName(const WCHAR* name);

    // Whether anything exists there (a file satisfies DirExists too).
    BOOL DirExists() const;
    BOOL FileExists() const;
    static BOOL DirExists(const WCHAR* path);
    static BOOL FileExists(const WCHAR* path);

    // Creates the directory of a drive path level by level; FALSE for other paths, for 261
    // units or more, for a root, and when a level can neither be found nor made.
    BOOL CreateDir() const;
    // Removes the directory GetDriveDir() when it exists.
    BOOL DeleteDir() const;
    static BOOL DeleteDir(const WCHAR* path);

    static CString GetCwd();
    // Makes the path absolute against the current directory; TRUE at once for an empty path.
    BOOL MakeAbsolute();
    // Replaces every short (alias) name of a drive path by its long name; FALSE when a level
    // cannot be found. The machine and share of a network path are kept as they are.
    BOOL RemoveAliases();

    static BOOL IsPathUNC(const WCHAR* path);
    static BOOL IsMachineName(const WCHAR* path);
    static BOOL IsShareName(const WCHAR* path);

    // Full paths compared without regard to case.
    bool operator==(const AF_CPath& other) const;
    bool operator!=(const AF_CPath& other) const { return !(*this == other); }

protected:
    void SetPath(const WCHAR* path);
    void BuildPath();
    void SetUNCFields();
    // The long name of a path's last component (of a drive's root: the root itself, its
    // letter upper-cased). Refuses wildcards, which would find some other file's name.
    static BOOL GetLongName(const WCHAR* path, CString* out);

private:
    CString m_strDrive;
    CString m_strDir;
    CString m_strRoot;
    CString m_strExt;
    CString m_strFullPath;
    CString m_strMachine;
    CString m_strShare;
};

bool operator==(const AF_CPath& path, const CString& text);
bool operator==(const CString& text, const AF_CPath& path);
bool operator==(const AF_CPath& path, const WCHAR* text);
bool operator==(const WCHAR* text, const AF_CPath& path);
inline bool operator!=(const AF_CPath& path, const CString& text) { return !(path == text); }
inline bool operator!=(const CString& text, const AF_CPath& path) { return !(path == text); }
inline bool operator!=(const AF_CPath& path, const WCHAR* text) { return !(path == text); }
inline bool operator!=(const WCHAR* text, const AF_CPath& path) { return !(path == text); }

// Walks a path from its root one level at a time: "C:\", "C:\a", "C:\a\b".
class AF_CPathIterator {
public:
    AF_CPathIterator() = default;
    AF_CPathIterator(const WCHAR* path);

    // A null or empty path, or one longer than 260 units, gives a walk that is done.
    void SetPath(const WCHAR* path);
    // The root ("C:\", or "\\machine\" for a network path).
    CString First();
    // The path up to the end of the next level; empty once the walk is over.
    CString operator++(int);
    CString Current() const { return m_strCurrent; }
    BOOL Done() const { return m_nNext < 0 ? TRUE : FALSE; }

private:
    CString m_strPath;     // always ends with a backslash
    CString m_strCurrent;
    int m_nNext = -1;      // where the next level starts; -1 when the walk is done
};
