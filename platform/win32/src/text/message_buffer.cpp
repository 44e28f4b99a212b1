// The buffers FormatMessageW allocates for its caller. They must be freed by LocalFree, so
// this allocation is to follow the kernel's local memory once that exists.
#include <cstdlib>

#include "win32/message_format.h"

namespace win32::detail {

LPWSTR AllocateMessageBuffer(std::size_t units) {
    return static_cast<LPWSTR>(std::malloc(units * sizeof(WCHAR)));
}

void FreeMessageBuffer(LPWSTR buffer) { std::free(buffer); }

}  // namespace win32::detail
