// Saving and loading the whole registry.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "text_form.h"
#include "win32/detail/registry_store.h"

namespace win32::detail {

std::string RegistryToText() {
    registry::Lock lock(registry::RegistryMutex());
    return registry::FormatRoots(registry::CurrentRoots());
}

LONG RegistryFromText(std::string_view text) {
    registry::Roots roots;
    if (LONG rc = registry::ParseRoots(text, roots)) return rc;
    registry::Lock lock(registry::RegistryMutex());
    registry::ReplaceRoots(std::move(roots));
    return ERROR_SUCCESS;
}

LONG SaveRegistryFile(const std::string& realPath) {
    std::string text = RegistryToText();
    // Written beside the target and renamed over it, so a failed save leaves the old file.
    std::string temporary = realPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return ERROR_REGISTRY_IO_FAILED;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return ERROR_REGISTRY_IO_FAILED;
        }
    }
    if (std::rename(temporary.c_str(), realPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return ERROR_REGISTRY_IO_FAILED;
    }
    return ERROR_SUCCESS;
}

LONG LoadRegistryFile(const std::string& realPath) {
    std::ifstream in(realPath, std::ios::binary);
    if (!in) return ERROR_REGISTRY_IO_FAILED;
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return ERROR_REGISTRY_IO_FAILED;
    return RegistryFromText(content.str());
}

}  // namespace win32::detail
