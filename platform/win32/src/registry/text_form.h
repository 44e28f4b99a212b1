// The registry's text form (described in win32/detail/registry_store.h).
#pragma once

#include <string>
#include <string_view>

#include "registry_state.h"

namespace win32::detail::registry {

inline constexpr std::string_view kTextHeader = "QvRegistry 1";

std::string FormatRoots(const Roots& roots);

// Builds fresh roots from the text; `out` is written only on success.
LONG ParseRoots(std::string_view text, Roots& out);

}  // namespace win32::detail::registry
