#include "win32/atoms.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "wide_text.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"

namespace {

using win32::detail::FoldCase;
using win32::detail::WideView;

constexpr ATOM kFirstStringAtom = MAXINTATOM;
constexpr std::size_t kMaxNameLength = 255;

// What an atom argument means: an integer atom, a name, or nothing valid.
struct AtomArgument {
    ATOM integer = 0;
    std::u16string_view name;
    DWORD error = ERROR_SUCCESS;
};

// "#1234" names an integer atom; any other form (including "#" alone or "#12a") is a name.
std::optional<unsigned long> ParseIntegerName(std::u16string_view name) {
    if (name.size() < 2 || name[0] != u'#') return std::nullopt;
    unsigned long value = 0;
    for (char16_t c : name.substr(1)) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - u'0');
        if (value >= 0x10000) value = 0x10000;  // stays out of range, no overflow
    }
    return value;
}

AtomArgument ParseArgument(LPCWSTR string) {
    AtomArgument arg;
    auto integerAtom = [&arg](unsigned long value) {
        if (value == 0 || value >= kFirstStringAtom) arg.error = ERROR_INVALID_PARAMETER;
        else arg.integer = static_cast<ATOM>(value);
    };
    if (IS_INTRESOURCE(string)) {
        integerAtom(reinterpret_cast<ULONG_PTR>(string) & 0xFFFF);
        return arg;
    }
    std::u16string_view name = WideView(string);
    if (auto value = ParseIntegerName(name)) {
        integerAtom(*value);
        return arg;
    }
    if (name.empty()) arg.error = ERROR_INVALID_NAME;
    else if (name.size() > kMaxNameLength) arg.error = ERROR_INVALID_PARAMETER;
    else arg.name = name;
    return arg;
}

class AtomTable {
public:
    ATOM Add(LPCWSTR string) {
        AtomArgument arg = ParseArgument(string);
        if (arg.error) return Fail(arg.error);
        if (arg.integer) return arg.integer;
        std::lock_guard lock(mutex_);
        std::u16string key = FoldCase(arg.name);
        if (auto it = byKey_.find(key); it != byKey_.end()) {
            ++entries_[it->second].references;
            return it->second;
        }
        std::optional<ATOM> atom = FreeAtom();
        if (!atom) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        entries_[*atom] = Entry{std::u16string(arg.name), key, 1};
        byKey_[key] = *atom;
        return *atom;
    }

    ATOM Find(LPCWSTR string) const {
        AtomArgument arg = ParseArgument(string);
        if (arg.error) return Fail(arg.error);
        if (arg.integer) return arg.integer;
        std::lock_guard lock(mutex_);
        auto it = byKey_.find(FoldCase(arg.name));
        if (it == byKey_.end()) return Fail(ERROR_FILE_NOT_FOUND);
        return it->second;
    }

    ATOM Delete(ATOM atom) {
        if (atom < kFirstStringAtom) return 0;  // integer atoms are not counted
        std::lock_guard lock(mutex_);
        auto it = entries_.find(atom);
        if (it == entries_.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return atom;
        }
        if (--it->second.references == 0) {
            byKey_.erase(it->second.key);
            entries_.erase(it);
        }
        return 0;
    }

    UINT GetName(ATOM atom, LPWSTR buffer, int size) const {
        if (!buffer || size <= 0) return FailName(ERROR_INVALID_PARAMETER);
        std::u16string name;
        if (atom == 0) {
            return FailName(ERROR_INVALID_PARAMETER);
        } else if (atom < kFirstStringAtom) {
            name = u"#";
            for (char c : std::to_string(atom)) name.push_back(static_cast<char16_t>(c));
        } else {
            std::lock_guard lock(mutex_);
            auto it = entries_.find(atom);
            if (it == entries_.end()) return FailName(ERROR_INVALID_HANDLE);
            name = it->second.name;
        }
        // A short buffer receives as much as fits, terminated.
        std::size_t n = std::min(name.size(), static_cast<std::size_t>(size) - 1);
        name.copy(buffer, n);
        buffer[n] = u'\0';
        return static_cast<UINT>(n);
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
        byKey_.clear();
        next_ = kFirstStringAtom;
    }

private:
    struct Entry {
        std::u16string name;  // the spelling first added
        std::u16string key;   // its case folding
        DWORD references;
    };

    static ATOM Fail(DWORD error) {
        SetLastError(error);
        return 0;
    }
    static UINT FailName(DWORD error) {
        SetLastError(error);
        return 0;
    }

    // Values are handed out in turn, so a deleted atom's value is not reused at once.
    std::optional<ATOM> FreeAtom() {
        constexpr unsigned kCount = 0x10000 - kFirstStringAtom;
        if (entries_.size() >= kCount) return std::nullopt;
        for (;;) {
            ATOM candidate = next_;
            next_ = next_ == 0xFFFF ? kFirstStringAtom : static_cast<ATOM>(next_ + 1);
            if (!entries_.count(candidate)) return candidate;
        }
    }

    mutable std::mutex mutex_;
    std::map<ATOM, Entry> entries_;
    std::unordered_map<std::u16string, ATOM> byKey_;
    ATOM next_ = kFirstStringAtom;
};

AtomTable& GlobalTable() {
    static AtomTable table;
    return table;
}
AtomTable& LocalTable() {
    static AtomTable table;
    return table;
}

void ResetAtoms() {
    GlobalTable().Clear();
    LocalTable().Clear();
}

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &ResetAtoms);

}  // namespace

ATOM GlobalAddAtomW(LPCWSTR string) { return GlobalTable().Add(string); }
ATOM GlobalFindAtomW(LPCWSTR string) { return GlobalTable().Find(string); }
ATOM GlobalDeleteAtom(ATOM atom) { return GlobalTable().Delete(atom); }
UINT GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size) { return GlobalTable().GetName(atom, buffer, size); }

ATOM AddAtomW(LPCWSTR string) { return LocalTable().Add(string); }
ATOM FindAtomW(LPCWSTR string) { return LocalTable().Find(string); }
ATOM DeleteAtom(ATOM atom) { return LocalTable().Delete(atom); }
UINT GetAtomNameW(ATOM atom, LPWSTR buffer, int size) { return LocalTable().GetName(atom, buffer, size); }
