// JmLocale: a documentation language of the host, as a value. A locale is built in (a culture
// the host knows by its LCID and culture name), custom (a culture a user defined, all sharing
// LCID LOCALE_CUSTOM_UNSPECIFIED) or the invariant locale (no language: empty names).
#pragma once

#include <memory>

#include "mfc/array.h"
#include "mfc/cstring.h"
#include "win32/base_types.h"

namespace host::detail {
struct LocaleRecord;
struct LocaleAccess;
}

inline constexpr LCID LOCALE_INVARIANT = 0x007F;
inline constexpr LCID LOCALE_CUSTOM_UNSPECIFIED = 0x1000;

class JmLocale {
public:
    // The invariant locale.
    JmLocale();
    // A built-in locale by LCID; an unknown LCID gives the invariant locale.
    explicit JmLocale(LCID lcid);
    // A built-in or custom locale by culture name ("de-DE"), without regard to case; an
    // unknown name gives the invariant locale.
    explicit JmLocale(LPCWSTR cultureName);
    JmLocale(const JmLocale& other);
    JmLocale& operator=(const JmLocale& other);
    ~JmLocale();

    bool operator==(const JmLocale& other) const;
    bool operator!=(const JmLocale& other) const { return !(*this == other); }
    // A total order: negative, 0 (the same locale) or positive.
    int Compare(const JmLocale& other) const;

    LCID Lcid() const;
    CString Name() const;           // culture name, "" for the invariant locale
    CString LocalizedName() const;  // display name in the host's language
    CString NativeName() const;     // display name in the language itself
    bool IsCustom() const;
    bool IsInvariant() const;
    // A culture of a language in a region ("de-AT"), not a neutral one ("de").
    bool IsSpecificCulture() const;

    // The user's default documentation language.
    static JmLocale GetDefaultLocale();
    static JmLocale GetInvariantLocale();
    // Every language the host knows, custom ones installed on the machine included; the
    // invariant locale is not among them. The array is replaced.
    static void GetAllBuiltinLocales(CArray<JmLocale>& locales);

private:
    friend struct host::detail::LocaleAccess;
    explicit JmLocale(std::shared_ptr<const host::detail::LocaleRecord> record);

    std::shared_ptr<const host::detail::LocaleRecord> m_record;
};
