#pragma once
// Converts the text pixel-art format (.pix, described in PIXEL_FORMAT.md) into a bitmap's DIB
// or into icon/cursor images.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "icon_group.h"

namespace qvrc::detail {

struct PixError {
  int line = 0;
  std::string message;
};

struct PixImage {
  enum class Kind { Bitmap, Icon, Cursor };
  Kind kind = Kind::Bitmap;
  std::vector<std::uint8_t> dib;   // bitmaps: BITMAPINFOHEADER, colour table, pixels
  std::vector<IconImage> images;   // icons and cursors
};

// Throws PixError.
PixImage ConvertPix(std::string_view text);

}  // namespace qvrc::detail
