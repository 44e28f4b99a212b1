#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

// The DWORDs of the RCDATA resource named `id`.
std::vector<std::uint32_t> Dwords(const CompileResult& r, std::uint16_t id) {
  const Resource* res = FindResource(r, rt::kRcData, ResourceId::Ordinal(id));
  std::vector<std::uint32_t> out;
  if (res == nullptr) return out;
  for (std::size_t at = 0; at + 4 <= res->data.size(); at += 4) out.push_back(ReadU32(res->data, at));
  return out;
}

TEST(RcPreprocessor, IncludesSearchIncludingDirectoryThenIncludeDirs) {
  CompileResult r = CompileWith(R"(#include "ui/ids.h"
#include <common.h>
1 RCDATA BEGIN IDX_LOCAL, IDX_NESTED, IDX_COMMON END
)",
                                {{"ui/ids.h", "#define IDX_LOCAL 11L\n#include \"nested.h\"\n"},
                                 {"ui/nested.h", "#define IDX_NESTED 12L\n"},
                                 {"inc/common.h", "// shared\n#define IDX_COMMON 13L /* c */\n"}},
                                {"inc"});
  ASSERT_TRUE(r.ok()) << Errors(r);
  EXPECT_EQ(Dwords(r, 1), (std::vector<std::uint32_t>{11, 12, 13}));
}

TEST(RcPreprocessor, ConditionalsAndExpressions) {
  CompileResult r = CompileWith(R"(
#define FEATURE
#define LEVEL 3
#undef GONE
#ifdef FEATURE
1 RCDATA BEGIN 1L END
#else
1 RCDATA BEGIN 0L END
#endif
#ifndef FEATURE
  this is skipped, even an unterminated " string
#elif LEVEL > 2 && defined(FEATURE) && !defined GONE
2 RCDATA BEGIN 2L END
#else
2 RCDATA BEGIN 0L END
#endif
#if 0
#if 1
#error not reached
#endif
#elif (LEVEL * 2 - 1) % 5 == 0 || WS_CHILD == 0x40000000
3 RCDATA BEGIN 3L END
#endif
4 RCDATA BEGIN
  WS_CHILD | WS_VISIBLE, (LEVEL + 1) * 2L, ~0L, -1L, 0x10 | 0x01 & 0x11L, 10/3L
END
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  EXPECT_EQ(Dwords(r, 1), std::vector<std::uint32_t>{1});
  EXPECT_EQ(Dwords(r, 2), std::vector<std::uint32_t>{2});
  EXPECT_EQ(Dwords(r, 3), std::vector<std::uint32_t>{3});
  // Items without an L suffix are WORDs, so the style keeps only its low half.
  Bytes e;
  e.U16(0).U32(8).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(0x11).U32(3);
  const Resource* mixed = FindResource(r, rt::kRcData, ResourceId::Ordinal(4));
  ASSERT_NE(mixed, nullptr);
  EXPECT_EQ(mixed->data, e.get());
}

TEST(RcPreprocessor, RawDataItemSizes) {
  CompileResult r = CompileWith("1 RCDATA BEGIN 0x1234, 0x12345678L, \"ab\", L\"c\", WS_CHILD | WS_TABSTOP END\n");
  ASSERT_TRUE(r.ok()) << Errors(r);
  Bytes e;
  e.U16(0x1234).U32(0x12345678).U8('a').U8('b').U16('c').U16(0x0000);
  EXPECT_EQ(r.resources.at(0).data, e.get());  // WS_CHILD | WS_TABSTOP as a WORD keeps the low half
}

TEST(RcPreprocessor, NotRemovesStyleBitsAndDefinesComeFromOptions) {
  Options options;
  options.defines = {{"BUTTON_ID", "40"}, {"FLAG", ""}};
  options.readFile = [](const std::string&) { return std::nullopt; };
  CompileResult r = Compile(R"(
#if FLAG
1 DIALOG 0, 0, 9, 9
STYLE WS_POPUP | WS_CAPTION | NOT WS_BORDER | DS_MODALFRAME
BEGIN
  CONTROL "b", BUTTON_ID, "Button", BS_PUSHBUTTON | NOT WS_VISIBLE | WS_DISABLED, 0, 0, 9, 9
END
#endif
)",
                            options);
  ASSERT_TRUE(r.ok()) << Errors(r);
  ASSERT_EQ(r.resources.size(), 1u);
  const std::vector<std::uint8_t>& d = r.resources[0].data;
  EXPECT_EQ(ReadU32(d, 0), 0x80400080u);  // the caption bits less WS_BORDER, plus DS_MODALFRAME
  EXPECT_EQ(ReadU32(d, 24), 0x48000000u);
  EXPECT_EQ(ReadU16(d, 24 + 16), 40);
}

}  // namespace
}  // namespace qvrc::testing
