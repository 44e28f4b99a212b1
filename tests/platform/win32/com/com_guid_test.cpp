/*
 * Checks the text form of GUIDs in both directions, the rejection of malformed text, and the bits
 * and uniqueness of newly created GUIDs.
 */
#include "win32/com_guid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The text is 38 characters, so 39 units are needed with the terminator. A failed conversion gives
// an empty string, which matches no expected text.
std::u16string Text(const GUID& g) {
    char16_t buffer[39];
    return StringFromGUID2(g, buffer, 39) == 39 ? std::u16string(buffer) : std::u16string();
}

TEST(ComGuid, TextIsBracedUpperCaseAndReadsBack) {
    const GUID g = {0x0123ABCD, 0x4567, 0x89EF, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};
    EXPECT_EQ(Text(g), u"{0123ABCD-4567-89EF-0123-456789ABCDEF}");
    EXPECT_EQ(Text(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");
    char16_t small[38];
    // Room for the characters but not the terminator counts as too small, and the result is 0
    // instead of a cut text.
    EXPECT_EQ(StringFromGUID2(g, small, 38), 0);
    GUID back{};
    EXPECT_EQ(CLSIDFromString(u"{0123abcd-4567-89ef-0123-456789abcdef}", &back), S_OK);
    EXPECT_TRUE(IsEqualGUID(back, g));
    EXPECT_EQ(IIDFromString(Text(g).c_str(), &back), S_OK);
    EXPECT_TRUE(IsEqualGUID(back, g));
}

TEST(ComGuid, RefusesTextThatIsNotExactlyABracedGuid) {
    for (const char16_t* bad : {u"0123ABCD-4567-89EF-0123-456789ABCDEF", u"{0123ABCD-4567-89EF-0123-456789ABCDEF",
                                u"{0123ABCD-4567-89EF-0123-456789ABCDEF}x", u"{0123ABCD-4567-89EF-0123456789ABCDEF}",
                                u"{0123ABCG-4567-89EF-0123-456789ABCDEF}", u"{"}) {
        GUID g{};
        // Both parsers refuse the same text but report different errors. On failure the message
        // shows only the first character.
        EXPECT_EQ(CLSIDFromString(bad, &g), CO_E_CLASSSTRING) << std::string(bad, bad + 1);
        EXPECT_EQ(IIDFromString(bad, &g), E_INVALIDARG);
    }
}

TEST(ComGuid, NewGuidsAreRandomVersionFour) {
    std::set<std::u16string> seen;
    for (int i = 0; i < 200; ++i) {
        GUID g;
        ASSERT_EQ(CoCreateGuid(&g), S_OK);
        // The version is the top four bits of Data3: 0x4A1B >> 12 is 4. The variant below is the
        // top two bits of Data4[0], which must be binary 10.
        EXPECT_EQ(g.Data3 >> 12, 4);
        EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
        seen.insert(Text(g));
    }
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

}  // namespace
