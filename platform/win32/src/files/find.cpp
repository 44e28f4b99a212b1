// Directory searches: FindFirstFileW, FindNextFileW and FindClose.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "file_object.h"
#include "win32/detail/path_mapping.h"
#include "win32/detail/short_names.h"
#include "win32/files.h"

using namespace win32::detail;

namespace {

// The entries of a search are taken when it starts.
class FindObject : public KernelObject {
public:
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
    std::mutex mutex;
};

bool MatchFrom(std::u16string_view p, std::u16string_view n) {
    // Iterative glob: remembers the last '*' to retry from it.
    std::size_t pi = 0, ni = 0, star = std::u16string_view::npos, mark = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == u'?' || FoldCase(p[pi]) == FoldCase(n[ni]))) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == u'*') {
            star = pi++;
            mark = ni;
        } else if (star != std::u16string_view::npos) {
            pi = star + 1;
            ni = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*') ++pi;
    return pi == p.size();
}

// '*' and '?' as the original's searches read them: "*.*" matches every name, a final ".*"
// also matches a name without extension, and a final '.' matches names without a dot.
bool MatchesPattern(std::u16string_view pattern, std::u16string_view name) {
    if (pattern == u"*.*" || pattern == u"*") return true;
    if (MatchFrom(pattern, name)) return true;
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == u".*" &&
        MatchFrom(pattern.substr(0, pattern.size() - 2), name))
        return true;
    if (!pattern.empty() && pattern.back() == u'.' && name.find(u'.') == std::u16string_view::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 1), name);
    return false;
}

bool FillEntry(const std::u16string& name, const struct stat& st, WIN32_FIND_DATAW& data) {
    if (name.size() >= static_cast<std::size_t>(MAX_PATH)) return false;
    data = WIN32_FIND_DATAW{};
    ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    data.dwFileAttributes = AttributesFromStat(st);
    data.ftCreationTime = FileTimeFromTimespec(st.st_mtim);
    data.ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    data.ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFF);
    std::copy(name.begin(), name.end(), data.cFileName);
    return true;
}

bool FoldedLess(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
    for (int i = 0;; ++i) {
        WCHAR ca = FoldCase(a.cFileName[i]), cb = FoldCase(b.cFileName[i]);
        if (ca != cb || ca == 0) return ca < cb;
    }
}

// One entry of a real directory; a link counts only when it stays on its drive.
void AddEntry(const FullPath& dir, const std::string& realDir, const std::string& entry, const std::u16string& name,
              std::vector<WIN32_FIND_DATAW>& out) {
    std::string path = realDir + "/" + entry;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return;
    if (S_ISLNK(st.st_mode)) {
        FullPath child = dir;
        child.components.push_back(name);
        RealPath target;
        if (MapFullPath(child, target) != NO_ERROR || !target.exists || stat(target.path.c_str(), &st) != 0) return;
    }
    WIN32_FIND_DATAW data;
    if (!FillEntry(name, st, data)) return;
    std::u16string alias = ShortNameOf(realDir, entry);
    if (alias.size() < 14) std::copy(alias.begin(), alias.end(), data.cAlternateFileName);
    out.push_back(data);
}

// Entries of a real directory that match.
void Collect(const FullPath& dir, const std::string& realDir, std::u16string_view pattern,
             std::vector<WIN32_FIND_DATAW>& out) {
    DIR* d = opendir(realDir.c_str());
    if (!d) return;
    std::u16string name;
    while (dirent* e = readdir(d)) {
        std::string_view entry(e->d_name);
        if (entry == "." || entry == ".." || !FromUtf8(entry, name)) continue;
        // A pattern matches the long name or the alias.
        if (!MatchesPattern(pattern, name)) {
            std::u16string alias = ShortNameOf(realDir, std::string(entry));
            if (alias.empty() || !MatchesPattern(pattern, alias)) continue;
        }
        AddEntry(dir, realDir, std::string(entry), name, out);
    }
    closedir(d);
    std::sort(out.begin(), out.end(), FoldedLess);
}

HANDLE FailHandle(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

}  // namespace

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
    if (!lpFileName || !lpFindFileData) return FailHandle(ERROR_INVALID_PARAMETER);
    FullPath full;
    if (DWORD err = MakeFullPath(lpFileName, full, true)) return FailHandle(err);
    if (full.components.empty() || full.trailingSeparator) return FailHandle(ERROR_FILE_NOT_FOUND);
    std::u16string pattern = full.components.back();
    if (!IsValidName(pattern, true)) return FailHandle(ERROR_INVALID_NAME);

    FullPath dir = full.Parent();
    RealPath real;
    if (DWORD err = MapFullPath(dir, real)) return FailHandle(err);
    if (!real.exists || !real.isDirectory) return FailHandle(ERROR_PATH_NOT_FOUND);

    auto search = std::make_shared<FindObject>();
    if (!dir.components.empty()) {
        // Directories other than a drive's root list themselves and their parent first.
        struct stat st;
        for (const char16_t* dots : {u".", u".."}) {
            WIN32_FIND_DATAW data;
            if (MatchesPattern(pattern, dots) && stat(real.path.c_str(), &st) == 0 && FillEntry(dots, st, data))
                search->entries.push_back(data);
        }
    }
    std::vector<WIN32_FIND_DATAW> named;
    if (pattern.find_first_of(u"*?") == std::u16string::npos) {
        // A plain name is looked up, not searched for.
        std::string utf8, found;
        if (ToUtf8(pattern, utf8) && LookupEntry(real.path, pattern, utf8, found)) {
            std::u16string name;
            FromUtf8(found, name);
            AddEntry(dir, real.path, found, name, named);
        }
    } else {
        Collect(dir, real.path, pattern, named);
    }
    search->entries.insert(search->entries.end(), named.begin(), named.end());
    if (search->entries.empty()) return FailHandle(ERROR_FILE_NOT_FOUND);

    *lpFindFileData = search->entries[0];
    search->next = 1;
    HANDLE h = AddKernelObject(search);
    SetLastError(NO_ERROR);
    return h;
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
    std::shared_ptr<FindObject> search = GetKernelObject<FindObject>(hFindFile);
    if (!search) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!lpFindFileData) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(search->mutex);
    if (search->next >= search->entries.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *lpFindFileData = search->entries[search->next++];
    return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
    if (!GetKernelObject<FindObject>(hFindFile)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    KernelObjects().Remove(HandleValue(hFindFile));
    return TRUE;
}
