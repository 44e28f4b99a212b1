#pragma once
// A compiled resource, as it is stored in a .res file and embedded in a module.

#include <cstdint>
#include <string>
#include <vector>

namespace qvrc {

// A resource type or name: either a 16-bit ordinal or a string (stored upper-cased).
struct ResourceId {
  bool isOrdinal = true;
  std::uint16_t ordinal = 0;
  std::u16string name;

  static ResourceId Ordinal(std::uint16_t value) { return ResourceId{true, value, {}}; }
  static ResourceId Name(std::u16string value) { return ResourceId{false, 0, std::move(value)}; }
  friend bool operator==(const ResourceId&, const ResourceId&) = default;
};

// Predefined resource types.
namespace rt {
inline constexpr std::uint16_t kCursor = 1;
inline constexpr std::uint16_t kBitmap = 2;
inline constexpr std::uint16_t kIcon = 3;
inline constexpr std::uint16_t kMenu = 4;
inline constexpr std::uint16_t kDialog = 5;
inline constexpr std::uint16_t kString = 6;
inline constexpr std::uint16_t kFontDir = 7;
inline constexpr std::uint16_t kFont = 8;
inline constexpr std::uint16_t kAccelerator = 9;
inline constexpr std::uint16_t kRcData = 10;
inline constexpr std::uint16_t kMessageTable = 11;
inline constexpr std::uint16_t kGroupCursor = 12;
inline constexpr std::uint16_t kGroupIcon = 14;
inline constexpr std::uint16_t kVersion = 16;
inline constexpr std::uint16_t kDlgInclude = 17;
inline constexpr std::uint16_t kPlugPlay = 19;
inline constexpr std::uint16_t kVxd = 20;
inline constexpr std::uint16_t kAniCursor = 21;
inline constexpr std::uint16_t kAniIcon = 22;
inline constexpr std::uint16_t kHtml = 23;
inline constexpr std::uint16_t kManifest = 24;
}  // namespace rt

// Memory flags of the resource header. FIXED, IMPURE and LOADONCALL clear the matching bit.
namespace memflag {
inline constexpr std::uint16_t kMoveable = 0x0010;
inline constexpr std::uint16_t kPure = 0x0020;
inline constexpr std::uint16_t kPreload = 0x0040;
inline constexpr std::uint16_t kDiscardable = 0x1000;
}  // namespace memflag

struct Resource {
  ResourceId type;
  ResourceId name;
  std::uint16_t language = 0;
  std::uint16_t memoryFlags = 0;
  std::uint32_t version = 0;
  std::uint32_t characteristics = 0;
  std::vector<std::uint8_t> data;
};

}  // namespace qvrc
