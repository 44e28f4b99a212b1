// Document bytes with a content type through the browser's decoding: byte order marks, the
// declared charset of the type or of a meta element. The result is always well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "win32/detail/browser_load.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first byte tells how many of the next bytes are the content type.
    if (size == 0) return 0;
    size_t typeLength = std::min<size_t>(data[0] % 40, size - 1);
    std::string type(reinterpret_cast<const char*>(data + 1), typeLength);
    std::string body(reinterpret_cast<const char*>(data + 1 + typeLength), size - 1 - typeLength);
    std::string out = win32::detail::DecodeDocument(body, type);
    for (size_t i = 0; i < out.size();) {
        auto c = static_cast<unsigned char>(out[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        Check(n >= 0);
        for (int k = 1; k <= n; ++k) Check(i + k < out.size() && (static_cast<unsigned char>(out[i + k]) >> 6) == 2);
        i += static_cast<size_t>(n) + 1;
    }
    return 0;
}
