// The records behind JmLocale values: the built-in table, the invariant locale and the
// custom locales made for the process.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/locale.h"

namespace host::detail {

struct LocaleRecord {
    LCID lcid = LOCALE_INVARIANT;
    std::u16string name;
    std::u16string localizedName;
    std::u16string nativeName;
    bool custom = false;
    bool specific = false;
};

struct BuiltinLocaleEntry {
    LCID lcid;
    const char16_t* name;
    const char16_t* localizedName;
    const char16_t* nativeName;
    bool specific;
};

// The cultures the host knows, in the order GetAllBuiltinLocales gives them.
std::span<const BuiltinLocaleEntry> BuiltinLocaleTable();

using LocaleRecordPtr = std::shared_ptr<const LocaleRecord>;

const LocaleRecordPtr& InvariantRecord();
// Null when unknown.
LocaleRecordPtr FindLocaleRecord(LCID lcid);
LocaleRecordPtr FindLocaleRecord(std::u16string_view name);

struct LocaleAccess {
    static JmLocale Make(LocaleRecordPtr record) { return JmLocale(std::move(record)); }
    static const LocaleRecord& Record(const JmLocale& locale) { return *locale.m_record; }
    static const LocaleRecordPtr& Ptr(const JmLocale& locale) { return locale.m_record; }
};

// Ordinal comparison of culture names with ASCII letters folded to upper case.
int CompareNamesNoCase(std::u16string_view a, std::u16string_view b);
std::u16string UpperName(std::u16string_view name);

}  // namespace host::detail
