#include "string_table.h"

#include "byte_writer.h"

namespace qvrc::detail {

bool StringTableBuilder::Add(std::uint16_t language, std::uint16_t id, std::u16string text,
                             std::uint16_t memoryFlags, std::uint32_t version,
                             std::uint32_t characteristics) {
  const std::uint16_t blockId = static_cast<std::uint16_t>(id / 16 + 1);
  auto [it, inserted] = blocks_.try_emplace({language, blockId});
  Block& block = it->second;
  if (inserted) {
    block.memoryFlags = memoryFlags;
    block.version = version;
    block.characteristics = characteristics;
  }
  std::optional<std::u16string>& slot = block.strings[id % 16];
  if (slot) return false;
  slot = std::move(text);
  return true;
}

std::vector<Resource> StringTableBuilder::Build() const {
  std::vector<Resource> out;
  for (const auto& [key, block] : blocks_) {
    ByteWriter w;
    for (const std::optional<std::u16string>& s : block.strings) {
      const std::u16string text = s.value_or(std::u16string());
      w.U16(static_cast<std::uint32_t>(text.size()));
      for (char16_t c : text) w.U16(c);
    }
    Resource r;
    r.type = ResourceId::Ordinal(rt::kString);
    r.name = ResourceId::Ordinal(key.second);
    r.language = key.first;
    r.memoryFlags = block.memoryFlags;
    r.version = block.version;
    r.characteristics = block.characteristics;
    r.data = w.Take();
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace qvrc::detail
