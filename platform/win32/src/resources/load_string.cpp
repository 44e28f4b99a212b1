// String tables: block id / 16 + 1 of RT_STRING holds 16 counted strings.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "resource_handles.h"
#include "win32/error_codes.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {

// The string at `index` of a block; empty when the block ends before it.
std::optional<std::u16string_view> StringOfBlock(std::span<const BYTE> block, unsigned index) {
    std::size_t at = 0;
    for (unsigned i = 0;; ++i) {
        if (block.size() - at < 2) return std::nullopt;
        const std::size_t length = static_cast<std::size_t>(block[at] | (block[at + 1] << 8));
        at += 2;
        if ((block.size() - at) / 2 < length) return std::nullopt;
        if (i == index) return std::u16string_view(reinterpret_cast<const char16_t*>(block.data() + at), length);
        at += length * 2;
    }
}

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
    if (!buffer || bufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const WORD wid = LOWORD(id);
    auto ref = FindResourceRef(instance, RT_STRING, MAKEINTRESOURCEW((wid >> 4) + 1),
                               MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    std::optional<std::u16string_view> text;
    if (ref) text = StringOfBlock(ref->entry->data, wid & 15);
    if (ref && !text) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    if (bufferMax == 0) {
        // The caller receives a read-only pointer to the string itself (not terminated).
        if (!text) return 0;
        const char16_t* p = text->data();
        std::memcpy(buffer, &p, sizeof p);
        return static_cast<int>(text->size());
    }
    if (!text) {
        buffer[0] = 0;
        return 0;
    }
    const std::size_t n = std::min<std::size_t>(text->size(), static_cast<std::size_t>(bufferMax) - 1);
    std::copy_n(text->data(), n, buffer);
    buffer[n] = 0;
    return static_cast<int>(n);
}
