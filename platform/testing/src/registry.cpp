#include "qvtest/registry.h"

#include "win32/detail/registry_store.h"

namespace qvtest {

void ResetRegistry() { win32::detail::ResetRegistry(); }
LONG SaveRegistry(const std::string& realPath) { return win32::detail::SaveRegistryFile(realPath); }
LONG LoadRegistry(const std::string& realPath) { return win32::detail::LoadRegistryFile(realPath); }
std::string RegistryText() { return win32::detail::RegistryToText(); }
LONG LoadRegistryText(const std::string& text) { return win32::detail::RegistryFromText(text); }

}  // namespace qvtest
