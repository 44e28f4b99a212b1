#include "icon_group.h"

#include "byte_writer.h"

namespace qvrc::detail {
namespace {

constexpr std::size_t kDirHeaderSize = 6;
constexpr std::size_t kDirEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kImageFlags = memflag::kMoveable | memflag::kDiscardable;

const std::uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const std::uint8_t*>(s.data()); }

bool IsInfoHeader(const std::vector<std::uint8_t>& data) {
  return data.size() >= kInfoHeaderSize && ReadU32(data.data()) == kInfoHeaderSize;
}

}  // namespace

bool ReadIconFile(std::string_view file, bool cursor, std::vector<IconImage>& images, std::string& error) {
  const char* kind = cursor ? "cursor" : "icon";
  if (file.size() < kDirHeaderSize) {
    error = std::string("not a valid ") + kind + " file: too short";
    return false;
  }
  const std::uint8_t* p = Bytes(file);
  const std::uint16_t type = ReadU16(p + 2), count = ReadU16(p + 4);
  if (ReadU16(p) != 0 || type != (cursor ? 2 : 1)) {
    error = std::string("not a valid ") + kind + " file";
    return false;
  }
  if (count == 0 || file.size() < kDirHeaderSize + count * kDirEntrySize) {
    error = std::string(kind) + " file has a truncated directory";
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* e = p + kDirHeaderSize + i * kDirEntrySize;
    const std::uint32_t size = ReadU32(e + 8), offset = ReadU32(e + 12);
    if (size == 0 || offset > file.size() || size > file.size() - offset) {
      error = std::string(kind) + " file has an image outside the file";
      return false;
    }
    IconImage image;
    image.width = e[0] == 0 ? 256 : e[0];
    image.height = e[1] == 0 ? 256 : e[1];
    image.colorCount = e[2];
    image.data.assign(p + offset, p + offset + size);
    if (cursor) {
      image.hotspotX = ReadU16(e + 4);
      image.hotspotY = ReadU16(e + 6);
      image.planes = 1;
      image.bitCount = 0;
    } else {
      image.planes = ReadU16(e + 4);
      image.bitCount = ReadU16(e + 6);
    }
    // The directory of the group carries what the image header says, when it has one.
    if (IsInfoHeader(image.data)) {
      const std::uint16_t planes = ReadU16(image.data.data() + 12);
      const std::uint16_t bits = ReadU16(image.data.data() + 14);
      if (cursor || image.planes == 0) image.planes = planes;
      if (cursor || image.bitCount == 0) image.bitCount = bits;
    } else if (cursor) {
      image.bitCount = 32;  // a PNG image
    }
    images.push_back(std::move(image));
  }
  return true;
}

void AddIconGroup(bool cursor, const IconGroupTarget& target, const std::vector<IconImage>& images,
                  std::uint16_t& nextId, std::vector<Resource>& out) {
  ByteWriter dir;
  dir.U16(0);
  dir.U16(cursor ? 2 : 1);
  dir.U16(static_cast<std::uint32_t>(images.size()));
  for (const IconImage& image : images) {
    const std::uint16_t id = nextId++;
    Resource r;
    r.type = ResourceId::Ordinal(cursor ? rt::kCursor : rt::kIcon);
    r.name = ResourceId::Ordinal(id);
    r.language = target.language;
    r.memoryFlags = kImageFlags;
    if (cursor) {
      ByteWriter w;
      w.U16(image.hotspotX);
      w.U16(image.hotspotY);
      w.Bytes(image.data);
      r.data = w.Take();
      // Cursor directories hold WORD sizes, the height doubled as in the image header.
      dir.U16(image.width);
      dir.U16(static_cast<std::uint32_t>(image.height) * 2);
    } else {
      r.data = image.data;
      dir.U8(image.width >= 256 ? 0 : image.width);
      dir.U8(image.height >= 256 ? 0 : image.height);
      dir.U8(image.colorCount);
      dir.U8(0);
    }
    dir.U16(image.planes);
    dir.U16(image.bitCount);
    dir.U32(static_cast<std::uint32_t>(r.data.size()));
    dir.U16(id);
    out.push_back(std::move(r));
  }
  Resource group;
  group.type = ResourceId::Ordinal(cursor ? rt::kGroupCursor : rt::kGroupIcon);
  group.name = target.name;
  group.language = target.language;
  group.memoryFlags = target.memoryFlags;
  group.data = dir.Take();
  out.push_back(std::move(group));
}

}  // namespace qvrc::detail
