// The locale identifiers the platform knows with their culture names; the host's built-in
// cultures are drawn from the same list.
#pragma once

#include <span>

#include "win32/base_types.h"

namespace win32::detail {

struct LocaleId {
    LCID lcid;
    const char16_t* name;
};

// Every known culture; the invariant locale (0x007F, name "") is not among them.
std::span<const LocaleId> KnownLocales();
// Null when unknown.
const LocaleId* FindLocaleId(LCID lcid);
const LocaleId* FindLocaleId(const char16_t* name);

}  // namespace win32::detail

namespace win32::detail {
// How many collators CompareStringW holds open (one per locale and flag set).
std::size_t OpenCollatorCount();
}  // namespace win32::detail
