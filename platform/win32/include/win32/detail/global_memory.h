// Internal view of the global memory objects.
#pragma once

#include <cstddef>

namespace win32::detail {

// Live global and local memory objects (for leak checks).
std::size_t LiveGlobalMemoryBlocks();

}  // namespace win32::detail
