#include <gtest/gtest.h>

#include "tools/rc_test_helpers.h"

namespace qvrc::testing {
namespace {

std::u16string CountedString(const std::vector<std::uint8_t>& block, int index) {
  std::size_t at = 0;
  for (int i = 0;; ++i) {
    const std::uint16_t len = ReadU16(block, at);
    at += 2;
    if (i == index) {
      std::u16string s;
      for (std::uint16_t k = 0; k < len; ++k) s.push_back(static_cast<char16_t>(ReadU16(block, at + 2 * k)));
      return s;
    }
    at += 2u * len;
  }
}

TEST(RcStringTable, BlocksOfSixteenCountedStrings) {
  CompileResult r = CompileWith(R"(
#define IDS_BASE 16
STRINGTABLE
BEGIN
  1 "one ""quoted"""
  2, "tab\there\\n"
  3 "oct\101\x42" " joined"
  4 "Größe"
END
STRINGTABLE DISCARDABLE
{
  IDS_BASE+1 "seventeen"
  20 L"wide \x263A"
}
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  const Resource* first = FindResource(r, rt::kString, ResourceId::Ordinal(1));
  const Resource* second = FindResource(r, rt::kString, ResourceId::Ordinal(2));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->language, 0x0409);
  EXPECT_EQ(first->memoryFlags, 0x1030);

  Bytes e;
  e.U16(0);  // id 0 is missing: an empty counted string
  for (std::u16string_view s : {std::u16string_view(u"one \"quoted\""), std::u16string_view(u"tab\there\\n"),
                                std::u16string_view(u"octAB joined"), std::u16string_view(u"Gr\u00f6\u00dfe")}) {
    e.U16(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) e.U16(c);
  }
  for (int i = 5; i < 16; ++i) e.U16(0);
  EXPECT_EQ(first->data, e.get());

  EXPECT_EQ(CountedString(second->data, 0), u"");
  EXPECT_EQ(CountedString(second->data, 1), u"seventeen");
  EXPECT_EQ(CountedString(second->data, 4), u"wide \u263A");
  EXPECT_EQ(CountedString(second->data, 15), u"");
}

TEST(RcStringTable, LanguagesKeepSeparateBlocks) {
  CompileResult r = CompileWith(R"(
STRINGTABLE BEGIN 5 "five" END
LANGUAGE LANG_GERMAN, SUBLANG_GERMAN
STRINGTABLE BEGIN 5 "fuenf" END
STRINGTABLE LANGUAGE LANG_FRENCH, SUBLANG_FRENCH BEGIN 5 "cinq" END
)");
  ASSERT_TRUE(r.ok()) << Errors(r);
  ASSERT_EQ(r.resources.size(), 3u);
  std::map<std::uint16_t, std::u16string> byLanguage;
  for (const Resource& res : r.resources) byLanguage[res.language] = CountedString(res.data, 5);
  EXPECT_EQ(byLanguage[0x0409], u"five");
  EXPECT_EQ(byLanguage[0x0407], u"fuenf");
  EXPECT_EQ(byLanguage[0x040C], u"cinq");
}

}  // namespace
}  // namespace qvrc::testing
