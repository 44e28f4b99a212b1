// BITMAP, ICON and CURSOR statements: binary .bmp/.ico/.cur files or .pix pixel art.
#include "error.h"
#include "icon_group.h"
#include "parser.h"
#include "pix_image.h"
#include "utf.h"

namespace qvrc::detail {
namespace {

constexpr std::size_t kFileHeaderSize = 14;

bool IsPix(const std::string& name) {
  return name.size() > 4 && EqualsNoCase(std::string_view(name).substr(name.size() - 4), ".pix");
}

PixImage ConvertPixAt(const std::string& text, int file) {
  try {
    return ConvertPix(text);
  } catch (const PixError& e) {
    Fail(Location{file, e.line}, e.message);
  }
}

}  // namespace

void Parser::Bitmap(const ResourceId& name) {
  Next();
  Attributes a = MemoryOptions(memflag::kMoveable | memflag::kPure);
  const Token fileName = ExpectString("a bitmap file name");
  FoundFile file = LoadFile(fileName);
  if (IsPix(fileName.raw)) {
    PixImage pix = ConvertPixAt(file.text, file.index);
    if (pix.kind != PixImage::Kind::Bitmap) Fail(fileName.loc, "'" + fileName.raw + "' is not a bitmap");
    Add(ResourceId::Ordinal(rt::kBitmap), name, a, std::move(pix.dib));
    return;
  }
  // The resource is the DIB: the file without its BITMAPFILEHEADER.
  if (file.text.size() <= kFileHeaderSize || file.text[0] != 'B' || file.text[1] != 'M') {
    Fail(fileName.loc, "'" + fileName.raw + "' is not a bitmap file");
  }
  Add(ResourceId::Ordinal(rt::kBitmap), name, a,
      std::vector<std::uint8_t>(file.text.begin() + kFileHeaderSize, file.text.end()));
}

void Parser::IconOrCursor(const ResourceId& name, bool cursor) {
  Next();
  Attributes a = MemoryOptions(memflag::kMoveable | memflag::kPure | memflag::kDiscardable);
  const Token fileName = ExpectString(cursor ? "a cursor file name" : "an icon file name");
  FoundFile file = LoadFile(fileName);
  std::vector<IconImage> images;
  if (IsPix(fileName.raw)) {
    PixImage pix = ConvertPixAt(file.text, file.index);
    const PixImage::Kind wanted = cursor ? PixImage::Kind::Cursor : PixImage::Kind::Icon;
    if (pix.kind != wanted) {
      Fail(fileName.loc, "'" + fileName.raw + "' is not " + (cursor ? "a cursor" : "an icon"));
    }
    images = std::move(pix.images);
  } else {
    std::string error;
    if (!ReadIconFile(file.text, cursor, images, error)) Fail(fileName.loc, "'" + fileName.raw + "': " + error);
  }
  std::uint16_t& nextId = cursor ? nextCursorId_ : nextIconId_;
  if (images.size() > static_cast<std::size_t>(0xFFFF - nextId)) Fail(fileName.loc, "too many images");
  AddIconGroup(cursor, IconGroupTarget{name, a.language, a.memoryFlags}, images, nextId, resources_);
}

}  // namespace qvrc::detail
