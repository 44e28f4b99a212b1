// Names of classes, properties and registered messages compare without regard to case.
#pragma once

#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

// The view of a null-terminated text; empty for null.
std::u16string_view TextView(LPCWSTR text);

// Upper-cased copy, unit by unit, as the original folds atom names.
std::u16string FoldName(std::u16string_view name);

bool NamesEqual(std::u16string_view a, std::u16string_view b);

// "#123" names the integer atom 123; returns 0 when the text is not of that form or out of range.
ATOM IntegerAtomFromName(std::u16string_view name);

}  // namespace win32::detail
