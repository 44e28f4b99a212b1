// The entries of real directories as the original's file system sees them: names found
// without regard to case, and the short (8.3) alias of every name that is not itself one.
//
// Each directory's entries are indexed once and the index is kept until the directory
// changes, so that looking a component up never scans the directory again.
#pragma once

#include <string>
#include <string_view>

namespace win32::detail {

// The real entry of dir that a name denotes: the exact spelling, else the long name that
// matches without regard to case (the smallest such name when several do), else the name
// whose alias matches. False when nothing in dir answers to the name.
bool LookupEntry(const std::string& dir, std::u16string_view name, const std::string& utf8Name, std::string& found);

// The alias of a real entry of dir; empty when the name is itself a valid 8.3 name (or the
// entry does not exist).
std::u16string ShortNameOf(const std::string& dir, const std::string& entry);

// Whether a name is a valid 8.3 name (case ignored), which therefore needs no alias.
bool IsShortName(std::u16string_view name);

// The alias base the original forms from a long name, before the "~N" and the extension:
// characters 8.3 names may not hold dropped or made '_', upper case. Exposed for tests.
std::u16string AliasFor(std::u16string_view longName, unsigned number);

}  // namespace win32::detail
