#pragma once
// Collects STRINGTABLE entries and turns them into RT_STRING blocks: block n holds the ids
// (n-1)*16 .. (n-1)*16+15 as 16 counted UTF-16 strings, missing ones being empty.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qvrc/resource.h"

namespace qvrc::detail {

class StringTableBuilder {
 public:
  // False when the id already has a string in that language.
  bool Add(std::uint16_t language, std::uint16_t id, std::u16string text, std::uint16_t memoryFlags,
           std::uint32_t version, std::uint32_t characteristics);
  // Blocks in order of language, then block id.
  std::vector<Resource> Build() const;

 private:
  struct Block {
    std::array<std::optional<std::u16string>, 16> strings;
    std::uint16_t memoryFlags = 0;
    std::uint32_t version = 0;
    std::uint32_t characteristics = 0;
  };
  std::map<std::pair<std::uint16_t, std::uint16_t>, Block> blocks_;  // (language, block id)
};

}  // namespace qvrc::detail
