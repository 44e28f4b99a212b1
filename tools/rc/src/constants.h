#pragma once
// The standard style, control-id, language and resource-type names that resource scripts use,
// with the original values, so scripts need no platform header.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qvrc::detail {

std::optional<std::uint32_t> BuiltinConstant(std::string_view name);

}  // namespace qvrc::detail
