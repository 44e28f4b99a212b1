// The buffers FormatMessageW allocates for its caller, who frees them with LocalFree.
#include "win32/global_memory.h"
#include "win32/message_format.h"

namespace win32::detail {

LPWSTR AllocateMessageBuffer(std::size_t units) {
    // Fixed local memory: the handle is the pointer itself.
    return static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, units * sizeof(WCHAR)));
}

void FreeMessageBuffer(LPWSTR buffer) { LocalFree(buffer); }

}  // namespace win32::detail
