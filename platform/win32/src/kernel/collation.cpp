// CompareStringW through ICU: one collator per locale, opened on first use and kept for the
// process (opening one costs far more than a comparison).
#include "win32/collation.h"

#include <unicode/ucol.h>

#include <map>
#include <mutex>
#include <string>

#include "win32/detail/locale_ids.h"
#include "win32/error_codes.h"

namespace {

constexpr LCID kUserDefault = 0x0409;
constexpr LCID kInvariant = 0x007F;
constexpr DWORD kKnownFlags = NORM_IGNORECASE | NORM_IGNORENONSPACE | NORM_IGNORESYMBOLS | SORT_STRINGSORT;

// The ICU locale of a culture name: "de-DE" is "de_DE"; the legacy Chinese names name scripts.
std::string IcuLocale(const char16_t* name) {
    std::u16string n(name);
    if (n == u"zh-CHS") return "zh_Hans";
    if (n == u"zh-CHT") return "zh_Hant";
    std::string out;
    for (char16_t c : n) out.push_back(c == u'-' ? '_' : static_cast<char>(c));
    return out;
}

struct Collators {
    std::mutex mutex;
    std::map<std::pair<LCID, DWORD>, UCollator*> open;
    ~Collators() {
        for (auto& [key, c] : open) ucol_close(c);
    }
};

Collators& TheCollators() {
    static Collators collators;
    return collators;
}

LCID Resolve(LCID lcid) {
    if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT || lcid == LOCALE_NEUTRAL) return kUserDefault;
    return lcid;
}

// Caller holds the mutex. Null for a locale the platform does not know.
UCollator* CollatorFor(Collators& all, LCID lcid, DWORD flags) {
    auto key = std::make_pair(lcid, flags);
    if (auto it = all.open.find(key); it != all.open.end()) return it->second;
    std::string locale;
    if (lcid != kInvariant) {
        const win32::detail::LocaleId* id = win32::detail::FindLocaleId(lcid);
        if (!id) return nullptr;
        locale = IcuLocale(id->name);
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollator* c = ucol_open(locale.c_str(), &status);
    if (U_FAILURE(status) || !c) return nullptr;
    // Case is the tertiary level, accents the secondary one.
    if (flags & NORM_IGNORENONSPACE) {
        ucol_setStrength(c, UCOL_PRIMARY);
        if (!(flags & NORM_IGNORECASE)) ucol_setAttribute(c, UCOL_CASE_LEVEL, UCOL_ON, &status);
    } else if (flags & NORM_IGNORECASE) {
        ucol_setStrength(c, UCOL_SECONDARY);
    }
    if (flags & NORM_IGNORESYMBOLS) ucol_setAttribute(c, UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &status);
    all.open.emplace(key, c);
    return c;
}

int Length(LPCWSTR s, int count) {
    if (count >= 0) return count;
    int n = 0;
    while (s[n]) ++n;
    return n;
}

}  // namespace

int CompareStringW(LCID Locale, DWORD dwCmpFlags, LPCWSTR lpString1, int cchCount1, LPCWSTR lpString2, int cchCount2) {
    if (!lpString1 || !lpString2 || cchCount1 < -1 || cchCount2 < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (dwCmpFlags & ~kKnownFlags) {
        SetLastError(ERROR_INVALID_FLAGS);
        return 0;
    }
    Collators& all = TheCollators();
    std::lock_guard lock(all.mutex);
    UCollator* c = CollatorFor(all, Resolve(Locale), dwCmpFlags & ~SORT_STRINGSORT);
    if (!c) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    UCollationResult r =
        ucol_strcoll(c, lpString1, Length(lpString1, cchCount1), lpString2, Length(lpString2, cchCount2));
    return r == UCOL_LESS ? CSTR_LESS_THAN : r == UCOL_EQUAL ? CSTR_EQUAL : CSTR_GREATER_THAN;
}

int LCIDToLocaleName(LCID Locale, LPWSTR lpName, int cchName, DWORD) {
    LCID lcid = Resolve(Locale);
    const char16_t* name = u"";
    if (lcid != kInvariant) {
        const win32::detail::LocaleId* id = win32::detail::FindLocaleId(lcid);
        if (!id) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        name = id->name;
    }
    int n = 1;
    while (name[n - 1]) ++n;
    if (cchName < 0 || (cchName > 0 && !lpName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (cchName == 0) return n;
    if (cchName < n) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (int i = 0; i < n; ++i) lpName[i] = name[i];
    return n;
}

LCID LocaleNameToLCID(LPCWSTR lpName, DWORD) {
    if (lpName && !*lpName) return kInvariant;
    const win32::detail::LocaleId* id = win32::detail::FindLocaleId(lpName);
    if (!id) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return id->lcid;
}

LCID GetUserDefaultLCID() { return kUserDefault; }

std::size_t win32::detail::OpenCollatorCount() {
    Collators& all = TheCollators();
    std::lock_guard lock(all.mutex);
    return all.open.size();
}
