// Directory indexes: case-insensitive lookup and short (8.3) aliases.
//
// An alias is formed as the original forms it: the long name's characters that 8.3 names may
// not hold are dropped (blanks, extra dots) or made '_', the rest upper-cased; the first six
// of the base, "~1" and the first three of the extension. When that alias is taken by
// another name of the directory the number goes up ("~2", "~3", ..., the base shortened so
// that it stays eight characters). A name keeps its alias while it exists, so names added
// later never change the aliases of older ones.
#include "win32/detail/short_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "win32/detail/path_mapping.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/utf8.h"

namespace win32::detail {

namespace {

std::u16string Folded(std::u16string_view name) {
    std::u16string out(name);
    for (WCHAR& c : out) c = FoldCase(c);
    return out;
}

bool IsShortChar(WCHAR c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return true;
    return std::u16string_view(u"!#$%&'()-@^_`{}~").find(c) != std::u16string_view::npos;
}

// A character of the long name in an alias: dropped (0), kept upper-cased, or '_'.
WCHAR AliasChar(WCHAR c) {
    if (c == u' ' || c == u'.') return 0;
    if (IsShortChar(c)) return FoldCase(c);
    return u'_';
}

struct Index {
    struct timespec mtime{};
    ino_t inode = 0;
    bool stale = true;
    bool settled = false;  // the directory had not changed for a while when it was read
    std::unordered_map<std::u16string, std::string> byFoldedName;  // smallest real name per folded name
    std::unordered_map<std::u16string, std::string> byFoldedAlias;
    std::unordered_map<std::string, std::u16string> aliasOf;        // real name -> alias
};

struct IndexState {
    std::mutex mutex;
    std::unordered_map<std::string, Index> indexes;
};

IndexState& State() {
    static IndexState* state = new IndexState;
    return *state;
}

void ResetIndexes() {
    IndexState& s = State();
    std::lock_guard lock(s.mutex);
    s.indexes.clear();
}
ResetRegistration g_reset(reset_order::Kernel, &ResetIndexes);

bool SameTime(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Directory times are coarse: a change within the same tick as the reading leaves the time
// as it was, so an index read that soon after a change is checked again on a miss.
bool IsSettled(const struct timespec& mtime) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    long long ms = (now.tv_sec - mtime.tv_sec) * 1000LL + (now.tv_nsec - mtime.tv_nsec) / 1000000;
    return ms > 100;
}

unsigned Digits(unsigned n) {
    unsigned d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

void Rebuild(const std::string& dir, Index& index, const struct stat& st) {
    std::vector<std::pair<std::u16string, std::string>> names;  // wide, real
    if (DIR* d = opendir(dir.c_str())) {
        std::u16string wide;
        while (dirent* e = readdir(d)) {
            std::string_view entry(e->d_name);
            if (entry == "." || entry == ".." || !FromUtf8(entry, wide)) continue;
            names.emplace_back(wide, std::string(entry));
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.second < b.second; });

    std::unordered_map<std::string, std::u16string> kept;
    std::unordered_set<std::string> present;
    for (const auto& n : names) present.insert(n.second);
    for (auto& [real, alias] : index.aliasOf)
        if (present.count(real)) kept.emplace(real, std::move(alias));

    index.byFoldedName.clear();
    index.byFoldedAlias.clear();
    index.aliasOf.clear();
    // Names that are 8.3 already and aliases kept from before are taken first.
    std::unordered_set<std::u16string> taken;
    for (const auto& [wide, real] : names) {
        std::u16string folded = Folded(wide);
        index.byFoldedName.emplace(folded, real);  // sorted: the smallest real name wins
        if (IsShortName(wide)) taken.insert(folded);
    }
    for (const auto& [real, alias] : kept) {
        taken.insert(Folded(alias));
        index.aliasOf.emplace(real, alias);
        index.byFoldedAlias.emplace(Folded(alias), real);
    }
    // New long names, in name order, take the next free number.
    std::unordered_map<std::u16string, unsigned> nextNumber;
    for (const auto& [wide, real] : names) {
        if (IsShortName(wide) || index.aliasOf.count(real)) continue;
        std::u16string stem = AliasFor(wide, 1);
        unsigned& number = nextNumber.try_emplace(stem, 1).first->second;
        std::u16string alias;
        for (;; ++number) {
            alias = AliasFor(wide, number);
            if (!taken.count(alias) || number > 999999) break;
        }
        taken.insert(alias);
        index.aliasOf.emplace(real, alias);
        index.byFoldedAlias.emplace(alias, real);
    }
    index.mtime = st.st_mtim;
    index.inode = st.st_ino;
    index.stale = false;
    index.settled = IsSettled(st.st_mtim);
}

// The directory's index, read again when the directory changed; null when dir is no directory.
Index* Current(IndexState& s, const std::string& dir, bool forceRead) {
    struct stat st;
    if (stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        s.indexes.erase(dir);
        return nullptr;
    }
    Index& index = s.indexes[dir];
    if (forceRead || index.stale || index.inode != st.st_ino || !SameTime(index.mtime, st.st_mtim))
        Rebuild(dir, index, st);
    return &index;
}

bool Exists(const std::string& dir, const std::string& entry) {
    struct stat st;
    return lstat((dir + "/" + entry).c_str(), &st) == 0;
}

bool Find(const Index& index, std::u16string_view name, std::string& found) {
    std::u16string folded = Folded(name);
    if (auto it = index.byFoldedName.find(folded); it != index.byFoldedName.end()) {
        found = it->second;
        return true;
    }
    if (auto it = index.byFoldedAlias.find(folded); it != index.byFoldedAlias.end()) {
        found = it->second;
        return true;
    }
    return false;
}

}  // namespace

bool IsShortName(std::u16string_view name) {
    if (name.empty() || name == u"." || name == u"..") return !name.empty();
    std::size_t dot = name.find(u'.');
    std::u16string_view base = name.substr(0, dot);
    std::u16string_view ext = dot == std::u16string_view::npos ? std::u16string_view() : name.substr(dot + 1);
    if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
    if (dot != std::u16string_view::npos && ext.empty()) return false;
    for (WCHAR c : base)
        if (!IsShortChar(c)) return false;
    for (WCHAR c : ext)
        if (!IsShortChar(c)) return false;
    return true;
}

std::u16string AliasFor(std::u16string_view longName, unsigned number) {
    // Leading dots belong to no extension (".profile" has the base "PROFILE").
    std::size_t start = longName.find_first_not_of(u'.');
    if (start == std::u16string_view::npos) start = longName.size();
    std::u16string_view rest = longName.substr(start);
    std::size_t dot = rest.rfind(u'.');
    std::u16string_view base = dot == std::u16string_view::npos ? rest : rest.substr(0, dot);
    std::u16string_view ext = dot == std::u16string_view::npos ? std::u16string_view() : rest.substr(dot + 1);
    std::u16string b, e;
    for (WCHAR c : base)
        if (WCHAR a = AliasChar(c)) b.push_back(a);
    for (WCHAR c : ext)
        if (WCHAR a = AliasChar(c); a && e.size() < 3) e.push_back(a);
    if (b.empty()) b = u"_";
    std::u16string suffix = u"~";
    std::string digits = std::to_string(number);
    suffix.append(digits.begin(), digits.end());
    std::size_t keep = std::min<std::size_t>({b.size(), 6, 8 - std::min<std::size_t>(8, 1 + Digits(number))});
    std::u16string alias = b.substr(0, keep) + suffix;
    if (!e.empty()) alias += u"." + e;
    return alias;
}

bool LookupEntry(const std::string& dir, std::u16string_view name, const std::string& utf8Name, std::string& found) {
    if (Exists(dir, utf8Name)) {
        found = utf8Name;
        return true;
    }
    IndexState& s = State();
    std::lock_guard lock(s.mutex);
    Index* index = Current(s, dir, false);
    if (!index) return false;
    if (Find(*index, name, found) && Exists(dir, found)) return true;
    // A change too recent to show in the directory's time: read it once more.
    if (index->settled) return false;
    index = Current(s, dir, true);
    return index && Find(*index, name, found) && Exists(dir, found);
}

std::u16string ShortNameOf(const std::string& dir, const std::string& entry) {
    IndexState& s = State();
    std::lock_guard lock(s.mutex);
    Index* index = Current(s, dir, false);
    if (!index) return {};
    auto it = index->aliasOf.find(entry);
    if (it == index->aliasOf.end() && !index->byFoldedName.count([&] {
            std::u16string wide;
            FromUtf8(entry, wide);
            return Folded(wide);
        }())) {
        index = Current(s, dir, true);
        it = index->aliasOf.find(entry);
    }
    return it == index->aliasOf.end() ? std::u16string() : it->second;
}

}  // namespace win32::detail
