// Feeds arbitrary text to the registry file reader. An accepted file must save to a text
// that reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "win32/detail/registry_store.h"
#include "win32/error_codes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (win32::detail::RegistryFromText(text) == ERROR_SUCCESS) {
        std::string saved = win32::detail::RegistryToText();
        if (win32::detail::RegistryFromText(saved) != ERROR_SUCCESS) std::abort();
        if (win32::detail::RegistryToText() != saved) std::abort();
    }
    win32::detail::ResetRegistry();
    return 0;
}
