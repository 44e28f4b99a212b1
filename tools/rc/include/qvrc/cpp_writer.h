#pragma once
// Turns bytes into C++ source defining `extern const unsigned char SYMBOL[]` and
// `extern const std::size_t SYMBOL_size`, so the bytes can be linked into a module.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvrc {

// True when `symbol` is a valid C++ identifier.
bool IsValidSymbol(std::string_view symbol);

std::string WriteCpp(const std::vector<std::uint8_t>& bytes, std::string_view symbol);

}  // namespace qvrc
