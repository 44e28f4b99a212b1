#include <gtest/gtest.h>

#include "qvrc/cpp_writer.h"
#include "qvrc/res_writer.h"
#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

TEST(RcWriter, ResFileEntriesAreDwordAligned) {
  Resource named;
  named.type = ResourceId::Name(u"AVI");
  named.name = ResourceId::Name(u"CLIP");
  named.language = 0x0407;
  named.memoryFlags = 0x0030;
  named.version = 5;
  named.characteristics = 6;
  named.data = {1, 2, 3};
  Resource ordinal;
  ordinal.type = ResourceId::Ordinal(rt::kRcData);
  ordinal.name = ResourceId::Ordinal(9);
  ordinal.language = 0x0409;
  ordinal.data = {7, 8, 9, 10};

  Bytes e;
  e.U32(0).U32(32).Ord(0).Ord(0).U32(0).U16(0).U16(0).U32(0).U32(0);
  // "AVI" and "CLIP" take 8 + 10 bytes, then 2 bytes of padding before DataVersion.
  e.U32(3).U32(8 + 8 + 10 + 2 + 16).Str(u"AVI").Str(u"CLIP").Align4();
  e.U32(0).U16(0x0030).U16(0x0407).U32(5).U32(6).U8(1).U8(2).U8(3).Align4();
  e.U32(4).U32(32).Ord(10).Ord(9).U32(0).U16(0).U16(0x0409).U32(0).U32(0).U8(7).U8(8).U8(9).U8(10);
  EXPECT_EQ(WriteRes({named, ordinal}), e.get());
}

TEST(RcWriter, CppSourceDefinesArrayAndSize) {
  const std::string cpp = WriteCpp({0, 255, 16}, "my_res");
  EXPECT_NE(cpp.find("#include <cstddef>"), std::string::npos);
  EXPECT_NE(cpp.find("extern const unsigned char my_res[] = {\n0,255,16,\n};"), std::string::npos) << cpp;
  EXPECT_NE(cpp.find("extern const std::size_t my_res_size = 3;"), std::string::npos) << cpp;
  // Many values share a line.
  const std::string big = WriteCpp(std::vector<std::uint8_t>(100, 1), "b");
  EXPECT_LT(std::count(big.begin(), big.end(), '\n'), 12);
  EXPECT_NE(WriteCpp({}, "e").find("e_size = 0;"), std::string::npos);
  EXPECT_TRUE(IsValidSymbol("qvlib_resources"));
  EXPECT_FALSE(IsValidSymbol("9lives"));
  EXPECT_FALSE(IsValidSymbol("a-b"));
}

TEST(RcWriter, CompiledScriptRoundTripsThroughResFile) {
  CompileResult r = CompileWith("LANGUAGE 7, 1\nmovie AVI \"clip.avi\"\n", {{"clip.avi", "RIFF"}});
  ASSERT_TRUE(r.ok()) << Errors(r);
  ASSERT_EQ(r.resources.size(), 1u);
  EXPECT_EQ(r.resources[0].type, ResourceId::Name(u"AVI"));
  EXPECT_EQ(r.resources[0].name, ResourceId::Name(u"MOVIE"));
  EXPECT_EQ(r.resources[0].language, 0x0407);
  const std::vector<std::uint8_t> res = WriteRes(r.resources);
  ASSERT_EQ(res.size(), 32u + 8 + 8 + 12 + 16 + 4);
  EXPECT_EQ(ReadU32(res, 32), 4u);
  EXPECT_EQ(std::string(res.end() - 4, res.end()), "RIFF");
}

}  // namespace
}  // namespace qvrc::testing
