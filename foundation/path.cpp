// Paths: parsing into parts, rebuilding, existence, directory creation and long names.
#include "foundation/path.h"

#include <vector>

#include "win32/files.h"
#include "win32/runtime_files.h"

namespace {

constexpr int kLongestText = 261;  // texts this long or longer are refused where paths were fixed-size

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }
bool IsAsciiLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

CString Trimmed(const WCHAR* text) {
    CString s(text);
    s.Trim();
    return s;
}

// The runtime library's split, with room for parts of any length.
struct Split {
    CString drive, dir, fname, ext;
};

Split SplitPath(const CString& path) {
    std::size_t room = static_cast<std::size_t>(path.GetLength()) + 1;
    std::vector<WCHAR> drive(room), dir(room), fname(room), ext(room);
    Split s;
    if (_wsplitpath_s(path.GetString(), drive.data(), room, dir.data(), room, fname.data(), room, ext.data(), room) == 0) {
        s.drive = drive.data();
        s.dir = dir.data();
        s.fname = fname.data();
        s.ext = ext.data();
    }
    return s;
}

bool EndsWithSeparator(const CString& s) { return !s.IsEmpty() && IsSeparator(s[s.GetLength() - 1]); }

// A directory's trailing separator goes, except from a root: one separator, or the two that
// begin a network path (without them "\\Srv" would be rebuilt as "\Srv").
void DropTrailingSeparator(CString& dir) {
    int n = dir.GetLength();
    if (n <= 1 || !EndsWithSeparator(dir)) return;
    if (n == 2 && IsSeparator(dir[0])) return;
    dir.Truncate(n - 1);
}

// "\\" and a name without backslashes, then optionally the share, then one optional backslash.
int UncNameCount(const CString& text) {
    if (text.GetLength() < 3 || text[0] != u'\\' || text[1] != u'\\') return -1;
    int names = 0;
    int i = 2;
    int n = text.GetLength();
    while (i < n) {
        int start = i;
        while (i < n && text[i] != u'\\') ++i;
        if (i == start) return -1;  // an empty name
        ++names;
        if (i == n) break;
        ++i;                       // the backslash
        if (i == n) break;         // one trailing backslash
    }
    return names;
}

}  // namespace

// ---- AF_CPath ----

AF_CPath::AF_CPath(const WCHAR* path) { SetPath(path); }

AF_CPath& AF_CPath::operator=(const WCHAR* path) {
    Clear();
    SetPath(path);
    return *this;
}

void AF_CPath::Clear() {
    m_strDrive.Empty();
    m_strDir.Empty();
    m_strRoot.Empty();
    m_strExt.Empty();
    m_strFullPath.Empty();
    m_strMachine.Empty();
    m_strShare.Empty();
}

CString AF_CPath::GetName() const {
    if (m_strExt.IsEmpty()) return m_strRoot;
    return m_strRoot + u"." + m_strExt;
}

CString AF_CPath::GetDriveDir() const {
    if (m_strDrive.IsEmpty()) return m_strDir;
    return m_strDrive + u":" + m_strDir;
}

void AF_CPath::SetPath(const WCHAR* path) {
    if (!path || !*path) return;
    m_strFullPath = Trimmed(path);
    SetUNCFields();
    Split s = SplitPath(m_strFullPath);
    if (s.drive.GetLength() == 2 && IsAsciiLetter(s.drive[0])) {
        m_strDrive = s.drive.Left(1);
        m_strDir = s.dir;
    } else {
        // Something other than a letter before the colon is no drive: it stays in front of
        // the directory, so that the rebuilt path says what the text said.
        m_strDrive.Empty();
        m_strDir = s.drive + s.dir;
    }
    DropTrailingSeparator(m_strDir);
    m_strRoot = s.fname;
    m_strExt = s.ext.IsEmpty() ? s.ext : s.ext.Mid(1);
}

void AF_CPath::BuildPath() {
    CString full;
    if (!m_strDrive.IsEmpty()) full = m_strDrive + u":";
    if (!m_strDir.IsEmpty()) {
        full += m_strDir;
        if (!EndsWithSeparator(m_strDir)) full += u"\\";
    }
    full += m_strRoot;
    if (!m_strExt.IsEmpty()) full += u"." + m_strExt;
    m_strFullPath = full;
}

void AF_CPath::SetUNCFields() {
    m_strMachine.Empty();
    m_strShare.Empty();
    if (!IsPathUNC(m_strFullPath)) return;
    int n = m_strFullPath.GetLength();
    int end = m_strFullPath.Find(u'\\', 2);
    if (end < 0) {
        m_strMachine = m_strFullPath.Mid(2);
        return;
    }
    m_strMachine = m_strFullPath.Mid(2, end - 2);
    int shareEnd = m_strFullPath.Find(u'\\', end + 1);
    m_strShare = m_strFullPath.Mid(end + 1, (shareEnd < 0 ? n : shareEnd) - end - 1);
}

void AF_CPath::SetDrive(const WCHAR* drive) {
    if (!drive) return;
    CString d = Trimmed(drive);
    m_strDrive = d.IsEmpty() ? CString() : d.Left(1);
    m_strMachine.Empty();
    m_strShare.Empty();
    BuildPath();
}

void AF_CPath::SetDir(const WCHAR* dir) {
    if (!dir) return;
    CString d = Trimmed(dir);
    if (d.GetLength() > 1 && d[d.GetLength() - 1] == u'\\' && d != u"\\\\") d.Truncate(d.GetLength() - 1);
    m_strDir = d;
    BuildPath();
    SetUNCFields();
}

void AF_CPath::SetDriveDir(const WCHAR* driveDir) {
    if (!driveDir) return;
    CString dd(driveDir);
    if (dd.GetLength() >= kLongestText) return;
    dd.Trim();
    if (dd.IsEmpty() || dd[dd.GetLength() - 1] != u'\\') dd += u"\\";
    AF_CPath parsed;
    parsed.SetPath(dd);
    m_strDrive = parsed.m_strDrive;
    m_strDir = parsed.m_strDir;
    BuildPath();
    SetUNCFields();
}

void AF_CPath::SetRoot(const WCHAR* root) {
    if (!root) return;
    CString r = Trimmed(root);
    if (!r.IsEmpty() && r[r.GetLength() - 1] == u'.') r.Truncate(r.GetLength() - 1);
    m_strRoot = r;
    BuildPath();
}

void AF_CPath::SetExt(const WCHAR* ext) {
    if (!ext) return;
    CString e = Trimmed(ext);
    if (!e.IsEmpty() && e[0] == u'.') e = e.Mid(1);
    m_strExt = e;
    BuildPath();
}

void AF_CPath::SetName(const WCHAR* name) {
    if (!name) return;
    Split s = SplitPath(CString(name));
    m_strRoot = s.fname;
    m_strExt = s.ext.IsEmpty() ? s.ext : s.ext.Mid(1);
    BuildPath();
}

BOOL AF_CPath::DirExists() const { return DirExists(GetDriveDir()); }

BOOL AF_CPath::FileExists() const { return FileExists(m_strFullPath); }

BOOL AF_CPath::DirExists(const WCHAR* path) {
    if (!path || !*path) return FALSE;
    return _waccess(path, 0) == 0 ? TRUE : FALSE;
}

BOOL AF_CPath::FileExists(const WCHAR* path) {
    if (!path || !*path) return FALSE;
    return _waccess(path, 0) == 0 ? TRUE : FALSE;
}

BOOL AF_CPath::CreateDir() const {
    if (m_strDrive.IsEmpty()) return FALSE;
    if (!DirExists(m_strDrive + u":\\")) return FALSE;
    CString dd = GetDriveDir();
    if (dd.GetLength() >= kLongestText) return FALSE;
    int first = dd.Find(u'\\');
    if (first < 0 || first + 1 >= dd.GetLength()) return FALSE;
    // Each level from the first directory below the root down to the whole text.
    for (int at = dd.Find(u'\\', first + 1);; at = dd.Find(u'\\', at + 1)) {
        CString level = at < 0 ? dd : dd.Left(at);
        if (!DirExists(level) && _wmkdir(level) != 0) return FALSE;
        if (at < 0) break;
    }
    return TRUE;
}

BOOL AF_CPath::DeleteDir() const {
    if (!DirExists()) return FALSE;
    return DeleteDir(GetDriveDir());
}

BOOL AF_CPath::DeleteDir(const WCHAR* path) {
    if (!path) return FALSE;
    return _wrmdir(path) == 0 ? TRUE : FALSE;
}

CString AF_CPath::GetCwd() {
    DWORD needed = GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return CString();
    CString cwd;
    DWORD got = GetCurrentDirectoryW(needed, cwd.GetBuffer(static_cast<int>(needed)));
    cwd.ReleaseBuffer(got < needed ? static_cast<int>(got) : 0);
    return cwd;
}

BOOL AF_CPath::MakeAbsolute() {
    if (m_strFullPath.IsEmpty()) return TRUE;
    DWORD needed = GetFullPathNameW(m_strFullPath, 0, nullptr, nullptr);
    if (needed == 0) return FALSE;
    std::vector<WCHAR> buffer(needed + 1);
    if (!_wfullpath(buffer.data(), m_strFullPath, buffer.size())) return FALSE;
    CString absolute(buffer.data());
    Clear();
    SetPath(absolute);
    return TRUE;
}

BOOL AF_CPath::GetLongName(const WCHAR* path, CString* out) {
    if (!path || !*path || !out) return FALSE;
    CString p(path);
    int n = p.GetLength();
    if (n == 1 && p[0] == u'\\') return FALSE;
    if ((n == 2 || n == 3) && p[1] == u':') {
        WCHAR first = p[0];
        if (first >= u'a' && first <= u'z') p.SetAt(0, static_cast<WCHAR>(first - u'a' + u'A'));
        *out = p;
        return TRUE;
    }
    if (p.FindOneOf(u"*?") >= 0) return FALSE;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(p, &data);
    if (find == INVALID_HANDLE_VALUE) return FALSE;
    FindClose(find);
    *out = data.cFileName;
    return TRUE;
}

BOOL AF_CPath::RemoveAliases() {
    AF_CPathIterator it(GetDriveDir());
    if (it.Done() && it.Current().IsEmpty()) return FALSE;
    CString longPath;
    if (!m_strDrive.IsEmpty()) {
        if (!GetLongName(it.Current(), &longPath)) return FALSE;
    } else if (IsPathUNC(m_strFullPath)) {
        // The machine and the share are taken as they are.
        longPath = it++;
        if (longPath.IsEmpty()) return FALSE;
        longPath += u"\\";
    } else {
        return FALSE;  // a relative path has no root to start from
    }
    while (!it.Done()) {
        CString level = it++;
        if (level.IsEmpty()) break;
        CString name;
        if (!GetLongName(level, &name)) return FALSE;
        longPath += name + u"\\";
    }
    SetDriveDir(longPath);
    if (GetName().IsEmpty()) return TRUE;
    CString name;
    if (!GetLongName(m_strFullPath, &name)) return FALSE;
    SetName(name);
    return TRUE;
}

BOOL AF_CPath::IsPathUNC(const WCHAR* path) {
    return path && path[0] == u'\\' && path[1] == u'\\' ? TRUE : FALSE;
}

BOOL AF_CPath::IsMachineName(const WCHAR* path) {
    if (!path) return FALSE;
    return UncNameCount(Trimmed(path)) == 1 ? TRUE : FALSE;
}

BOOL AF_CPath::IsShareName(const WCHAR* path) {
    if (!path) return FALSE;
    return UncNameCount(Trimmed(path)) == 2 ? TRUE : FALSE;
}

bool AF_CPath::operator==(const AF_CPath& other) const { return m_strFullPath.CompareNoCase(other.m_strFullPath) == 0; }

bool operator==(const AF_CPath& path, const CString& text) { return path == AF_CPath(text.GetString()); }
bool operator==(const CString& text, const AF_CPath& path) { return path == AF_CPath(text.GetString()); }
bool operator==(const AF_CPath& path, const WCHAR* text) { return path == AF_CPath(text); }
bool operator==(const WCHAR* text, const AF_CPath& path) { return path == AF_CPath(text); }

// ---- AF_CPathIterator ----

AF_CPathIterator::AF_CPathIterator(const WCHAR* path) { SetPath(path); }

void AF_CPathIterator::SetPath(const WCHAR* path) {
    m_strPath.Empty();
    m_strCurrent.Empty();
    m_nNext = -1;
    if (!path || !*path) return;
    CString p(path);
    if (p.GetLength() > kLongestText - 1) return;
    if (p[p.GetLength() - 1] != u'\\') p += u"\\";
    m_strPath = p;
    First();
}

CString AF_CPathIterator::First() {
    m_strCurrent.Empty();
    m_nNext = -1;
    int n = m_strPath.GetLength();
    if (n < 3) return m_strCurrent;
    int next;
    if (m_strPath[0] == u'\\' && m_strPath[1] == u'\\') {
        int slash = m_strPath.Find(u'\\', 2);  // the path ends with one, so it is found
        next = slash + 1;
    } else {
        next = 3;
    }
    m_strCurrent = m_strPath.Left(next);
    m_nNext = next < n ? next : -1;
    return m_strCurrent;
}

CString AF_CPathIterator::operator++(int) {
    if (m_nNext < 0) return CString();
    if (m_nNext >= m_strPath.GetLength()) {
        m_nNext = -1;
        return CString();
    }
    int slash = m_strPath.Find(u'\\', m_nNext);
    m_strCurrent = m_strPath.Left(slash);
    m_nNext = slash + 1;
    return m_strCurrent;
}
