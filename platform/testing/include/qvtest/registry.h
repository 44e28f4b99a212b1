// Test controls of the registry: back to its default content, saved and loaded as text.
#pragma once

#include <string>

#include "win32/base_types.h"

namespace qvtest {

// The default content; every open key handle becomes invalid. Also part of ResetPlatform.
void ResetRegistry();

// The whole registry to or from a file of the host (a real path). Loading replaces the
// registry; a file that cannot be read or is malformed leaves it as it was. Both return
// ERROR_SUCCESS or the failure (see win32/detail/registry_store.h).
LONG SaveRegistry(const std::string& realPath);
LONG LoadRegistry(const std::string& realPath);

// The same as text, for tests that look at or build the file's content directly.
std::string RegistryText();
LONG LoadRegistryText(const std::string& text);

}  // namespace qvtest
