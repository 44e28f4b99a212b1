/*
 * Resolves LCIDs and culture names to shared, read-only locale records and implements JmLocale as
 * a handle to one of them. Built-in records are made once from a constant table; custom locales
 * and the user's default live in process-wide state that a platform reset clears. Lookups give
 * null for an unknown locale, which the public constructors turn into the invariant one. Identity
 * and order rest on the culture name alone, compared without regard to ASCII case.
 */
#include "host/locale.h"

#include <algorithm>

#include "host/detail/model.h"
#include "locale_records.h"
#include "win32/detail/platform_state.h"

namespace host::detail {
namespace {

// Upper and lower case ASCII letters lie 32 apart: 'a' (97) becomes 'A' (65). Other characters
// pass unchanged, so the result does not depend on the system's language settings.
char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

LocaleRecordPtr MakeRecord(const BuiltinLocaleEntry& e) {
    auto r = std::make_shared<LocaleRecord>();
    r->lcid = e.lcid;
    r->name = e.name;
    r->localizedName = e.localizedName;
    r->nativeName = e.nativeName;
    r->specific = e.specific;
    return r;
}

// Built once; the table is constant.
const std::vector<LocaleRecordPtr>& BuiltinRecords() {
    static const std::vector<LocaleRecordPtr> records = [] {
        std::vector<LocaleRecordPtr> v;
        for (const BuiltinLocaleEntry& e : BuiltinLocaleTable()) {
            v.push_back(MakeRecord(e));
        }
        return v;
    }();
    return records;
}

struct CustomLocale {
    LocaleRecordPtr record;
    // Affects only GetAllBuiltinLocales; a lookup by name finds the locale either way.
    bool installed;
};

struct LocaleState {
    std::vector<CustomLocale> custom;
    // Null until a default is set; GetDefaultLocale then falls back to en-US.
    LocaleRecordPtr userDefault;
};

LocaleState& State() {
    // A function-local static is constructed on first use, so callers do not depend on the
    // initialization order of other source files.
    static LocaleState state;
    return state;
}

// JmLocale values already given out keep their records through shared ownership; only later
// lookups by name stop finding the custom ones.
void ResetLocales() {
    State().custom.clear();
    State().userDefault.reset();
}

// Constructed during static initialization, this registers ResetLocales with the platform reset at
// the host's place in the order.
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Host, &ResetLocales);

std::u16string ToU16(const CString& s) { return std::u16string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

}  // namespace

// Compares the common length first, then the lengths, so a prefix sorts before the longer name.
// "de" against "de-DE" matches for two characters and gives -1 because 2 < 5; "de-AT" against
// "de-DE" gives -1 at 'A' < 'D'.
int CompareNamesNoCase(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        char16_t x = FoldAscii(a[i]);
        char16_t y = FoldAscii(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

// Uses the same folding as CompareNamesNoCase, so two names have equal results exactly when that
// function returns 0.
std::u16string UpperName(std::u16string_view name) {
    std::u16string s(name);
    std::transform(s.begin(), s.end(), s.begin(), FoldAscii);
    return s;
}

const LocaleRecordPtr& InvariantRecord() {
    static const LocaleRecordPtr invariant = std::make_shared<LocaleRecord>();
    return invariant;
}

// Searches no custom locales: they all share one LCID, which cannot tell them apart.
LocaleRecordPtr FindLocaleRecord(LCID lcid) {
    if (lcid == LOCALE_INVARIANT) {
        return InvariantRecord();
    }
    for (const LocaleRecordPtr& r : BuiltinRecords()) {
        if (r->lcid == lcid) {
            return r;
        }
    }
    return nullptr;
}

LocaleRecordPtr FindLocaleRecord(std::u16string_view name) {
    // The empty name belongs to the invariant locale, so it is answered before the tables are
    // searched.
    if (name.empty()) {
        return InvariantRecord();
    }
    for (const LocaleRecordPtr& r : BuiltinRecords()) {
        if (CompareNamesNoCase(r->name, name) == 0) {
            return r;
        }
    }
    for (const CustomLocale& c : State().custom) {
        if (CompareNamesNoCase(c.record->name, name) == 0) {
            return c.record;
        }
    }
    return nullptr;
}

JmLocale AddCustomLocale(const CString& name, const CString& localizedName, const CString& nativeName,
                         bool installed, bool specific) {
    std::u16string n = ToU16(name);
    // Returning the known locale keeps names unique across built-in and custom records, which
    // JmLocale::Compare relies on. The other arguments are then ignored, and an empty name yields
    // the invariant locale.
    if (LocaleRecordPtr known = FindLocaleRecord(n)) {
        return LocaleAccess::Make(known);
    }
    auto r = std::make_shared<LocaleRecord>();
    r->lcid = LOCALE_CUSTOM_UNSPECIFIED;
    r->name = n;
    r->localizedName = ToU16(localizedName);
    r->nativeName = ToU16(nativeName);
    r->custom = true;
    r->specific = specific;
    State().custom.push_back({r, installed});
    return LocaleAccess::Make(r);
}

void SetUserDefaultLocale(const JmLocale& locale) {
    State().userDefault = LocaleAccess::Ptr(locale);
}

}  // namespace host::detail

using host::detail::LocaleAccess;
using host::detail::LocaleRecord;

namespace {

CString Text(const std::u16string& s) { return CString(s.c_str(), static_cast<int>(s.size())); }

}  // namespace

JmLocale::JmLocale() : m_record(host::detail::InvariantRecord()) {}

JmLocale::JmLocale(LCID lcid) : m_record(host::detail::FindLocaleRecord(lcid)) {
    // The accessors dereference m_record unchecked, so a failed lookup must be replaced here.
    if (!m_record) {
        m_record = host::detail::InvariantRecord();
    }
}

// A null name is treated as an empty one and gives the invariant locale.
JmLocale::JmLocale(LPCWSTR cultureName)
    : m_record(host::detail::FindLocaleRecord(cultureName ? std::u16string_view(cultureName) : std::u16string_view())) {
    if (!m_record) {
        m_record = host::detail::InvariantRecord();
    }
}

// Takes the record as it is, with no fallback, so callers must pass one that is not null.
JmLocale::JmLocale(std::shared_ptr<const LocaleRecord> record) : m_record(std::move(record)) {}
JmLocale::JmLocale(const JmLocale& other) = default;
JmLocale& JmLocale::operator=(const JmLocale& other) = default;
JmLocale::~JmLocale() = default;

bool JmLocale::operator==(const JmLocale& other) const { return Compare(other) == 0; }

// Culture names are unique among the locales of a process, so they order them totally.
int JmLocale::Compare(const JmLocale& other) const {
    return host::detail::CompareNamesNoCase(m_record->name, other.m_record->name);
}

LCID JmLocale::Lcid() const { return m_record->lcid; }
CString JmLocale::Name() const { return Text(m_record->name); }
CString JmLocale::LocalizedName() const { return Text(m_record->localizedName); }
CString JmLocale::NativeName() const { return Text(m_record->nativeName); }
bool JmLocale::IsCustom() const { return m_record->custom; }
bool JmLocale::IsInvariant() const { return m_record->name.empty(); }
bool JmLocale::IsSpecificCulture() const { return m_record->specific; }

JmLocale JmLocale::GetDefaultLocale() {
    const auto& chosen = host::detail::State().userDefault;
    // 0x0409 is the LCID of en-US.
    return chosen ? JmLocale(chosen) : JmLocale(static_cast<LCID>(0x0409));
}

JmLocale JmLocale::GetInvariantLocale() { return JmLocale(); }

void JmLocale::GetAllBuiltinLocales(CArray<JmLocale>& locales) {
    locales.RemoveAll();
    for (const auto& r : host::detail::BuiltinRecords()) {
        locales.Add(JmLocale(r));
    }
    // Custom locales follow the built-in ones, in the order they were added.
    for (const auto& c : host::detail::State().custom) {
        if (c.installed) {
            locales.Add(JmLocale(c.record));
        }
    }
}
