#pragma once
// Writes resources in the .res file format: a sequence of DWORD-aligned entries, each a
// RESOURCEHEADER followed by the data, the first being the 32-byte empty entry.

#include <cstdint>
#include <vector>

#include "qvrc/resource.h"

namespace qvrc {

std::vector<std::uint8_t> WriteRes(const std::vector<Resource>& resources);

}  // namespace qvrc
