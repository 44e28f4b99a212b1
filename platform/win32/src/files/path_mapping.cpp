#include "win32/detail/path_mapping.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>

#include "win32/detail/platform_state.h"
#include "win32/detail/short_names.h"
#include "win32/error_codes.h"

namespace win32::detail {

namespace {

bool IsSeparator(WCHAR c) { return c == u'\\' || c == u'/'; }
bool IsAsciiLetter(WCHAR c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
WCHAR UpperLetter(WCHAR c) { return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - u'a' + u'A') : c; }

// ---- the drive table and the current directory ----

struct Drive {
    bool mapped = false;
    bool scratch = false;  // maps to the per-process scratch directory
    std::string dir;
};

struct FileSystemState {
    std::mutex mutex;
    std::array<Drive, 26> drives;
    FullPath current;
    std::string scratch;  // created on first use

    FileSystemState() { Restore(); }
    void Restore() {
        drives = {};
        drives[u'C' - u'A'].mapped = true;
        drives[u'C' - u'A'].scratch = true;
        current = FullPath{u"C:", {}, false};
    }
    ~FileSystemState() {
        std::error_code ec;
        if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
    }
};

FileSystemState& State() {
    static FileSystemState state;
    return state;
}

// Called with the state locked.
const std::string& ScratchLocked(FileSystemState& s) {
    if (s.scratch.empty()) {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string templ = (base / "qvfiles-XXXXXX").string();
        if (mkdtemp(templ.data())) s.scratch = templ;
    }
    return s.scratch;
}

void ResetFileSystem() {
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    s.Restore();
    // A fresh process would see an empty C: drive.
    if (!s.scratch.empty()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(s.scratch, ec)) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}
ResetRegistration g_reset(reset_order::Kernel, &ResetFileSystem);

int DriveIndex(WCHAR letter) {
    WCHAR up = UpperLetter(letter);
    return (up >= u'A' && up <= u'Z') ? up - u'A' : -1;
}

// ---- lexical normalisation ----

void StripTrailingDotsAndSpaces(std::u16string& name) {
    while (!name.empty() && (name.back() == u'.' || name.back() == u' ')) name.pop_back();
}

void AppendComponents(std::u16string_view rest, FullPath& out, bool keepLast) {
    std::size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && IsSeparator(rest[i])) ++i;
        std::size_t start = i;
        while (i < rest.size() && !IsSeparator(rest[i])) ++i;
        if (i == start) break;
        std::u16string name(rest.substr(start, i - start));
        bool last = i >= rest.size();
        if (name == u".") continue;
        if (name == u"..") {
            if (!out.components.empty()) out.components.pop_back();
            continue;
        }
        if (last && !keepLast) StripTrailingDotsAndSpaces(name);
        if (!name.empty()) out.components.push_back(std::move(name));
    }
    out.trailingSeparator = !rest.empty() && IsSeparator(rest.back()) && !out.components.empty();
}

// "\\server\share\rest": the root is "\\server\share" (or "\\server").
DWORD ParseUnc(std::u16string_view text, FullPath& out, bool keepLast) {
    std::size_t i = 2;
    std::size_t serverStart = i;
    while (i < text.size() && !IsSeparator(text[i])) ++i;
    if (i == serverStart) return ERROR_INVALID_NAME;
    // Appended piece by piece: GCC 12 misreads the temporaries of operator+ here (-Wrestrict).
    std::u16string root(u"\\\\");
    root.append(text.substr(serverStart, i - serverStart));
    if (i < text.size()) {
        std::size_t shareStart = ++i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        if (i > shareStart) {
            root.push_back(u'\\');
            root.append(text.substr(shareStart, i - shareStart));
        }
    }
    out = FullPath{root, {}, false};
    AppendComponents(text.substr(i), out, keepLast);
    return NO_ERROR;
}

// ---- looking names up in real directories ----

bool IsInside(const std::string& path, const std::string& root) {
    std::error_code ec;
    std::filesystem::path canonicalRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return false;
    std::string r = canonicalRoot.string();
    if (path == r) return true;
    if (!r.empty() && r.back() != '/') r += '/';
    return path.compare(0, r.size(), r) == 0;
}

// The real name of an entry of dir that the name denotes (its spelling, a long name without
// regard to case, or an alias), through the directory's index.
bool FindEntry(const std::string& dir, std::u16string_view name, const std::string& utf8Name, std::string& found) {
    return LookupEntry(dir, name, utf8Name, found);
}

}  // namespace

// ---- FullPath ----

WCHAR FullPath::Drive() const { return IsUnc() || root.empty() ? 0 : UpperLetter(root[0]); }

std::u16string FullPath::Text() const {
    std::u16string text = root;
    if (components.empty()) return IsUnc() ? text : text + u"\\";
    for (const std::u16string& c : components) text += u"\\" + c;
    return text;
}

FullPath FullPath::Parent() const {
    FullPath parent = *this;
    if (!parent.components.empty()) parent.components.pop_back();
    parent.trailingSeparator = false;
    return parent;
}

DWORD MakeFullPath(std::u16string_view text, FullPath& out, bool keepLast) {
    if (text.empty()) return ERROR_PATH_NOT_FOUND;
    // The long-path prefix changes nothing here.
    if (text.size() >= 4 && IsSeparator(text[0]) && IsSeparator(text[1]) && text[2] == u'?' && IsSeparator(text[3]))
        text.remove_prefix(4);
    if (text.size() >= 2 && IsSeparator(text[0]) && IsSeparator(text[1])) return ParseUnc(text, out, keepLast);

    FullPath current = CurrentDirectory();
    if (text.size() >= 2 && text[1] == u':' && IsAsciiLetter(text[0])) {
        std::u16string_view rest = text.substr(2);
        bool absolute = !rest.empty() && IsSeparator(rest[0]);
        // One current directory is kept: a relative path on another drive starts at its root.
        if (!absolute && current.Drive() == UpperLetter(text[0]))
            out = current;
        else
            out = FullPath{std::u16string(text.substr(0, 2)), {}, false};
        AppendComponents(rest, out, keepLast);
        return NO_ERROR;
    }
    if (IsSeparator(text[0])) {
        out = FullPath{current.root, {}, false};
    } else {
        out = current;
    }
    AppendComponents(text, out, keepLast);
    return NO_ERROR;
}

bool IsValidName(std::u16string_view name, bool allowWildcards) {
    if (name.empty()) return false;
    for (WCHAR c : name) {
        if (c < 0x20) return false;
        switch (c) {
        case u'<': case u'>': case u':': case u'"': case u'|': case u'/': case u'\\':
            return false;
        case u'*': case u'?':
            if (!allowWildcards) return false;
            break;
        default:
            break;
        }
    }
    return true;
}

DWORD MapFullPath(const FullPath& full, RealPath& out) {
    out = RealPath{};
    if (full.IsUnc()) return ERROR_PATH_NOT_FOUND;
    std::string root = DriveDirectory(full.Drive());
    if (root.empty()) return ERROR_PATH_NOT_FOUND;
    for (const std::u16string& c : full.components)
        if (!IsValidName(c, false)) return ERROR_INVALID_NAME;
    if (full.Text().size() >= static_cast<std::size_t>(MAX_PATH)) return ERROR_FILENAME_EXCED_RANGE;

    std::string real = root;
    bool exists = true;
    bool isDir = true;
    bool parentExists = true;
    for (const std::u16string& component : full.components) {
        parentExists = exists && isDir;
        std::string utf8;
        if (!ToUtf8(component, utf8)) return ERROR_INVALID_NAME;
        std::string found;
        if (!parentExists || !FindEntry(real, component, utf8, found)) {
            real += "/" + utf8;
            exists = false;
            isDir = false;
            continue;
        }
        real += "/" + found;
        struct stat st;
        if (lstat(real.c_str(), &st) != 0) return ERROR_ACCESS_DENIED;
        if (S_ISLNK(st.st_mode)) {
            // A link is replaced by its target, which must stay on the drive.
            char* target = realpath(real.c_str(), nullptr);
            if (!target) return ERROR_ACCESS_DENIED;
            real = target;
            free(target);
            if (!IsInside(real, root)) return ERROR_ACCESS_DENIED;
            if (stat(real.c_str(), &st) != 0) return ERROR_ACCESS_DENIED;
        }
        isDir = S_ISDIR(st.st_mode);
    }
    out.path = real;
    out.exists = exists;
    out.isDirectory = exists && isDir;
    out.parentExists = parentExists;
    return NO_ERROR;
}

DWORD MapPath(LPCWSTR path, RealPath& out) {
    if (!path) return ERROR_INVALID_PARAMETER;
    FullPath full;
    if (DWORD err = MakeFullPath(path, full)) return err;
    return MapFullPath(full, out);
}

WCHAR FoldCase(WCHAR ch) {
    if (ch < 0x80) return UpperLetter(ch);
    if (ch >= 0xD800 && ch <= 0xDFFF) return ch;
    UChar32 up = u_toupper(static_cast<UChar32>(ch));
    return up <= 0xFFFF ? static_cast<WCHAR>(up) : ch;
}

bool SameName(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

void MapDrive(WCHAR letter, const std::string& realDir) {
    int index = DriveIndex(letter);
    if (index < 0) return;
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    s.drives[index] = Drive{true, false, realDir};
}

void UnmapDrive(WCHAR letter) {
    int index = DriveIndex(letter);
    if (index < 0) return;
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    s.drives[index] = Drive{};
}

std::string DriveDirectory(WCHAR letter) {
    int index = DriveIndex(letter);
    if (index < 0) return {};
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    const Drive& d = s.drives[index];
    if (!d.mapped) return {};
    return d.scratch ? ScratchLocked(s) : d.dir;
}

std::string ScratchDirectory() {
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    return ScratchLocked(s);
}

FullPath CurrentDirectory() {
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    return s.current;
}

void SetCurrentDirectoryPath(const FullPath& path) {
    FileSystemState& s = State();
    std::lock_guard lock(s.mutex);
    s.current = path;
    s.current.trailingSeparator = false;
}

}  // namespace win32::detail
