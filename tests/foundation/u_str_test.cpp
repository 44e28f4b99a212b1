// The wide/narrow string holder and the sorting string array.
#include "foundation/u_str.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/sorting_string_array.h"

namespace {

std::u16string Wide(const WCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

}  // namespace

TEST(UStr, NarrowTextIsConvertedOnceOnDemand) {
    const char* text = "abc";
    AF_CUStr holder(text);
    EXPECT_EQ(static_cast<const char*>(holder), text);  // the borrowed text itself
    const WCHAR* wide = holder;
    EXPECT_EQ(Wide(wide), u"abc");
    EXPECT_EQ(static_cast<const WCHAR*>(holder), wide);  // the same copy again
}

TEST(UStr, WideTextIsBorrowedAndNarrowedInTheSystemCodePage) {
    const WCHAR* text = u"Gr\u00FC\u00DFe \u20AC \u4E2D";
    AF_CUStr holder(text);
    EXPECT_EQ(static_cast<const WCHAR*>(holder), text);
    const char* narrow = holder;
    ASSERT_NE(narrow, nullptr);
    // Windows-1252: u-umlaut, sharp s and the euro sign have bytes; the rest becomes '?'.
    EXPECT_EQ(std::string(narrow), std::string("Gr\xFC\xDF" "e \x80 ?"));

    AF_CUStr fromNarrow("Gr\xFC\xDF" "e \x80");
    EXPECT_EQ(Wide(fromNarrow), u"Gr\u00FC\u00DFe \u20AC");
}

TEST(UStr, NarrowCopyAlwaysEndsWithItsNul) {
    // Surrogate pairs and unmappable units may shorten the text: the end is still there.
    const WCHAR text[] = {0xD83D, 0xDE00, u'x', 0};
    char* copy = AF_CUStr::uxdup(text);
    ASSERT_NE(copy, nullptr);
    EXPECT_LE(std::strlen(copy), 3u);
    EXPECT_EQ(copy[std::strlen(copy) - 1], 'x');
    std::free(copy);

    char* empty = AF_CUStr::uxdup(u"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty[0], 0);
    std::free(empty);
    EXPECT_EQ(AF_CUStr::uxdup(static_cast<const WCHAR*>(nullptr)), nullptr);
    EXPECT_EQ(AF_CUStr::uxdup(static_cast<const char*>(nullptr)), nullptr);
}

TEST(UStr, NullTextGivesNullInBothWidths) {
    AF_CUStr holder(static_cast<const char*>(nullptr));
    EXPECT_EQ(static_cast<const WCHAR*>(holder), nullptr);
    EXPECT_EQ(static_cast<const char*>(holder), nullptr);
}

// A copy borrows the text and makes its own conversion: destroying both frees each copy once
// (the sanitizer build checks the frees).
TEST(UStr, CopiesConvertOnTheirOwn) {
    const WCHAR* text = u"Motor_1";
    auto* original = new AF_CUStr(text);
    const char* first = *original;
    AF_CUStr copy(*original);
    EXPECT_EQ(static_cast<const WCHAR*>(copy), text);
    const char* second = copy;
    EXPECT_NE(second, first);
    EXPECT_STREQ(second, "Motor_1");
    delete original;
    EXPECT_STREQ(static_cast<const char*>(copy), "Motor_1");

    AF_CUStr assigned("other");
    EXPECT_STREQ(static_cast<const char*>(assigned), "other");
    (void)static_cast<const WCHAR*>(assigned);
    assigned = copy;  // frees its own conversion, borrows the wide text
    EXPECT_EQ(static_cast<const WCHAR*>(assigned), text);
    EXPECT_STREQ(static_cast<const char*>(assigned), "Motor_1");
    assigned = assigned;
    EXPECT_STREQ(static_cast<const char*>(assigned), "Motor_1");
}

TEST(UStrNcc, GivesWritableTexts) {
    char text[] = "tag";
    AF_CUStrNcc holder(text);
    char* narrow = holder;
    EXPECT_EQ(narrow, text);
    WCHAR* wide = holder;
    ASSERT_NE(wide, nullptr);
    wide[0] = u'T';
    EXPECT_EQ(Wide(static_cast<WCHAR*>(holder)), u"Tag");
    AF_CUStrNcc copy(holder);
    EXPECT_EQ(Wide(static_cast<WCHAR*>(copy)), u"tag");  // converted afresh from the borrowed text
}

namespace {
int ByLength(const CString* a, const CString* b) { return a->GetLength() - b->GetLength(); }
}  // namespace

TEST(SortingStringArray, SortsByTheGivenComparison) {
    AF_CSortingStringArray array;
    for (const WCHAR* s : {u"a", u"B", u"ccc", u"A", u"bb"}) array.Add(CString(s));
    array.Sort();
    std::u16string order;
    for (INT_PTR i = 0; i < array.GetSize(); ++i) order += std::u16string(array[i].GetString()) + u" ";
    EXPECT_EQ(order, u"A B a bb ccc ");  // ordinal: upper case first

    array.Sort(&ByLength);
    EXPECT_EQ(array[0].GetLength(), 1);
    EXPECT_EQ(array[3], CString(u"bb"));
    EXPECT_EQ(array[4], CString(u"ccc"));

    AF_CSortingStringArray empty;
    empty.Sort();
    EXPECT_EQ(empty.GetSize(), 0);
    array.Sort(nullptr);  // no comparison: left as it is
    EXPECT_EQ(array[4], CString(u"ccc"));
}
