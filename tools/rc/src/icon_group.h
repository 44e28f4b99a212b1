#pragma once
// Icons and cursors: the images of an .ico/.cur file (or of a .pix file) become RT_ICON or
// RT_CURSOR entries with ids assigned in order, plus an RT_GROUP_ICON/RT_GROUP_CURSOR directory.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qvrc/resource.h"

namespace qvrc::detail {

struct IconImage {
  std::uint16_t width = 0;   // pixels, 1..256
  std::uint16_t height = 0;  // pixels, 1..256 (not doubled)
  std::uint8_t colorCount = 0;
  std::uint16_t planes = 1;
  std::uint16_t bitCount = 0;
  std::uint16_t hotspotX = 0;  // cursors only
  std::uint16_t hotspotY = 0;
  std::vector<std::uint8_t> data;  // a DIB (BITMAPINFOHEADER, XOR, AND) or a PNG
};

// Splits an .ico (cursor == false) or .cur file. Returns false with `error` set when the
// file is not one.
bool ReadIconFile(std::string_view file, bool cursor, std::vector<IconImage>& images, std::string& error);

struct IconGroupTarget {
  ResourceId name;
  std::uint16_t language = 0;
  std::uint16_t memoryFlags = 0;  // of the directory; the images keep MOVEABLE|DISCARDABLE
};

// Appends the image entries and the directory; `nextId` is the per-type id counter.
void AddIconGroup(bool cursor, const IconGroupTarget& target, const std::vector<IconImage>& images,
                  std::uint16_t& nextId, std::vector<Resource>& out);

}  // namespace qvrc::detail
