#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

constexpr const char* kIconPix = R"(; two sizes
pix icon
palette
. transparent
r #FF0000
b #0000FF
image 16 16
r...............
................
................
................
................
................
................
................
................
................
................
................
................
................
................
bbbbbbbbbbbbbbbb
image 32 32
)";

std::string IconPix() {
  std::string s = kIconPix;
  for (int y = 0; y < 32; ++y) s += std::string(32, y == 0 ? 'b' : '.') + "\n";
  return s;
}

// The 32-bit pixel at (x, y) from the top of an icon image of the given size.
std::uint32_t IconPixel(const std::vector<std::uint8_t>& d, int size, int x, int y) {
  return ReadU32(d, 40 + static_cast<std::size_t>(((size - 1 - y) * size + x) * 4));
}
// The AND mask bit at (x, y): true means transparent.
bool MaskBit(const std::vector<std::uint8_t>& d, int size, int x, int y) {
  const std::size_t row = static_cast<std::size_t>((size + 31) / 32 * 4);
  const std::size_t at = 40 + static_cast<std::size_t>(size * size * 4) + (size - 1 - y) * row + x / 8;
  return (d.at(at) & (0x80 >> (x % 8))) != 0;
}

TEST(RcImages, PixIconBecomesIconImagesAndGroup) {
  CompileResult r = CompileWith("7 ICON \"art/app.pix\"\n", {{"art/app.pix", IconPix()}});
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* small = FindResource(r, rt::kIcon, ResourceId::Ordinal(1));
  const Resource* large = FindResource(r, rt::kIcon, ResourceId::Ordinal(2));
  const Resource* group = FindResource(r, rt::kGroupIcon, ResourceId::Ordinal(7));
  ASSERT_TRUE(small && large && group);
  EXPECT_EQ(small->memoryFlags, 0x1010);
  EXPECT_EQ(group->memoryFlags, 0x1030);

  const std::vector<std::uint8_t>& d = small->data;
  ASSERT_EQ(d.size(), 40u + 16 * 16 * 4 + 16 * 4);
  EXPECT_EQ(ReadU32(d, 0), 40u);
  EXPECT_EQ(ReadU32(d, 4), 16u);
  EXPECT_EQ(ReadU32(d, 8), 32u);  // XOR and AND stacked
  EXPECT_EQ(ReadU16(d, 12), 1);
  EXPECT_EQ(ReadU16(d, 14), 32);
  EXPECT_EQ(ReadU32(d, 20), 16u * 16 * 4 + 16 * 4);
  EXPECT_EQ(IconPixel(d, 16, 0, 0), 0xFFFF0000u);   // red, opaque (BGRA in memory)
  EXPECT_EQ(IconPixel(d, 16, 1, 0), 0u);            // transparent
  EXPECT_EQ(IconPixel(d, 16, 5, 15), 0xFF0000FFu);  // blue bottom row
  EXPECT_FALSE(MaskBit(d, 16, 0, 0));
  EXPECT_TRUE(MaskBit(d, 16, 1, 0));
  EXPECT_TRUE(MaskBit(d, 16, 9, 7));
  EXPECT_FALSE(MaskBit(d, 16, 15, 15));
  EXPECT_EQ(d.at(40 + 16 * 16 * 4), 0x00);           // bottom mask row: all opaque
  EXPECT_EQ(d.at(40 + 16 * 16 * 4 + 15 * 4), 0x7F);  // top row: only the first pixel opaque
  EXPECT_EQ(d.at(40 + 16 * 16 * 4 + 15 * 4 + 2), 0x00);  // row padding

  EXPECT_FALSE(MaskBit(large->data, 32, 31, 0));
  EXPECT_TRUE(MaskBit(large->data, 32, 31, 1));

  Bytes dir;
  dir.U16(0).U16(1).U16(2);
  dir.U8(16).U8(16).U8(0).U8(0).U16(1).U16(32).U32(static_cast<std::uint32_t>(small->data.size())).U16(1);
  dir.U8(32).U8(32).U8(0).U8(0).U16(1).U16(32).U32(static_cast<std::uint32_t>(large->data.size())).U16(2);
  EXPECT_EQ(group->data, dir.get());
}

TEST(RcImages, PixCursorCarriesHotSpot) {
  const std::string pix = "pix cursor\npalette\n. transparent\nk #000000\nimage 2 2 hotspot 1 0\nk.\n.k\n";
  CompileResult r = CompileWith("arrow CURSOR \"c.pix\"\n", {{"c.pix", pix}});
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* image = FindResource(r, rt::kCursor, ResourceId::Ordinal(1));
  const Resource* group = FindResource(r, rt::kGroupCursor, ResourceId::Name(u"ARROW"));
  ASSERT_TRUE(image && group);
  EXPECT_EQ(ReadU16(image->data, 0), 1);  // hot spot x, y
  EXPECT_EQ(ReadU16(image->data, 2), 0);
  EXPECT_EQ(ReadU32(image->data, 4), 40u);
  Bytes dir;
  dir.U16(0).U16(2).U16(1).U16(2).U16(4).U16(1).U16(32).U32(static_cast<std::uint32_t>(image->data.size())).U16(1);
  EXPECT_EQ(group->data, dir.get());
}

TEST(RcImages, PixBitmapsAtEachDepth) {
  const std::string palette = "palette\nr #FF0000\ng #00FF00\nw #FFFFFF\nimage 3 2\nrgw\nwwr\n";
  CompileResult r = CompileWith("1 BITMAP \"a.pix\"\n2 BITMAP \"b.pix\"\n",
                                {{"a.pix", "pix bitmap\n" + palette}, {"b.pix", "pix bitmap 8\n" + palette}});
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* rgb = FindResource(r, rt::kBitmap, ResourceId::Ordinal(1));
  const Resource* indexed = FindResource(r, rt::kBitmap, ResourceId::Ordinal(2));
  ASSERT_TRUE(rgb && indexed);
  EXPECT_EQ(rgb->memoryFlags, 0x0030);

  Bytes e;
  e.U32(40).U32(3).U32(2).U16(1).U16(24).U32(0).U32(24).U32(0).U32(0).U32(0).U32(0);
  // Bottom row first, BGR, padded to 12 bytes.
  e.U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x00).U8(0x00).U8(0xFF).U8(0).U8(0).U8(0);
  e.U8(0x00).U8(0x00).U8(0xFF).U8(0x00).U8(0xFF).U8(0x00).U8(0xFF).U8(0xFF).U8(0xFF).U8(0).U8(0).U8(0);
  EXPECT_EQ(rgb->data, e.get());

  Bytes p;
  p.U32(40).U32(3).U32(2).U16(1).U16(8).U32(0).U32(8).U32(0).U32(0).U32(3).U32(0);
  p.U32(0x00FF0000).U32(0x0000FF00).U32(0x00FFFFFF);  // RGBQUADs in palette order
  p.U8(2).U8(2).U8(0).U8(0).U8(0).U8(1).U8(2).U8(0);
  EXPECT_EQ(indexed->data, p.get());
}

TEST(RcImages, BinaryBmpAndIcoFiles) {
  Bytes dib;  // a 1x1 24-bit DIB
  dib.U32(40).U32(1).U32(1).U16(1).U16(24).U32(0).U32(4).U32(0).U32(0).U32(0).U32(0).U32(0x00112233);
  Bytes bmp;
  bmp.U8('B').U8('M').U32(14 + 44).U32(0).U32(54);
  for (std::uint8_t b : dib.get()) bmp.U8(b);
  Bytes iconDib;  // a 1x1 32-bit icon image
  iconDib.U32(40).U32(1).U32(2).U16(1).U16(32).U32(0).U32(8).U32(0).U32(0).U32(0).U32(0).U32(0xFF010203).U32(0);
  Bytes ico;
  ico.U16(0).U16(1).U16(1).U8(1).U8(1).U8(0).U8(0).U16(0).U16(0).U32(48).U32(22);
  for (std::uint8_t b : iconDib.get()) ico.U8(b);
  const auto asString = [](const Bytes& b) { return std::string(b.get().begin(), b.get().end()); };

  CompileResult r = CompileWith("1 BITMAP \"x.bmp\"\n2 ICON \"x.ico\"\n3 ICON \"x.ico\"\n",
                                {{"x.bmp", asString(bmp)}, {"x.ico", asString(ico)}});
  ASSERT_TRUE(r.ok()) << Errors(r);
  EXPECT_EQ(FindResource(r, rt::kBitmap, ResourceId::Ordinal(1))->data, dib.get());
  EXPECT_EQ(FindResource(r, rt::kIcon, ResourceId::Ordinal(1))->data, iconDib.get());
  const Resource* second = FindResource(r, rt::kGroupIcon, ResourceId::Ordinal(3));
  ASSERT_NE(second, nullptr);
  // Image ids go on across groups; planes and bit count come from the image header.
  Bytes dir;
  dir.U16(0).U16(1).U16(1).U8(1).U8(1).U8(0).U8(0).U16(1).U16(32).U32(48).U16(2);
  EXPECT_EQ(second->data, dir.get());
}

TEST(RcImages, BadImagesAreReported) {
  struct Case {
    std::string file;
    std::string text;
    std::string statement;
    std::string file_in_message;
    int line;
    std::string message;
  };
  const std::string head = "pix icon\npalette\n. transparent\n";
  const Case cases[] = {
      {"a.pix", head + "image 2 2\n..\n.\n", "1 ICON \"a.pix\"", "a.pix", 6, "row has 1 pixels"},
      {"a.pix", head + "image 2 1\n.x\n", "1 ICON \"a.pix\"", "a.pix", 5, "not in the palette"},
      {"a.pix", head + "image 300 1\n", "1 ICON \"a.pix\"", "a.pix", 4, "image size"},
      {"a.pix", "pix bitmap\npalette\n. transparent\n", "1 BITMAP \"a.pix\"", "a.pix", 3, "32-bit"},
      {"a.pix", head + "image 1 1\n.\n", "1 BITMAP \"a.pix\"", "main.rc", 1, "not a bitmap"},
      {"a.ico", std::string("\0\0\1\0\1\0", 6), "1 ICON \"a.ico\"", "main.rc", 1, "truncated"},
      {"a.ico", "", "1 ICON \"missing.ico\"", "main.rc", 1, "cannot open"},
  };
  for (const Case& c : cases) {
    CompileResult r = CompileWith(c.statement + "\n", {{c.file, c.text}});
    ASSERT_FALSE(r.ok()) << c.statement;
    EXPECT_EQ(r.errors[0].file, c.file_in_message) << Errors(r);
    EXPECT_EQ(r.errors[0].line, c.line) << Errors(r);
    EXPECT_NE(r.errors[0].message.find(c.message), std::string::npos) << Errors(r);
  }
}

}  // namespace
}  // namespace qvrc::testing
