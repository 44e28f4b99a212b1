// Internal access to the process environment, for areas that expand or read variables.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32::detail {

std::optional<std::u16string> EnvironmentValue(std::u16string_view name);
// Sets (or, with no value, removes) a variable; returns false for an invalid name.
bool SetEnvironmentValue(std::u16string_view name, std::optional<std::u16string_view> value);
// The expansion of %NAME% references, unknown ones left as written.
std::u16string ExpandEnvironment(std::u16string_view text);

}  // namespace win32::detail
