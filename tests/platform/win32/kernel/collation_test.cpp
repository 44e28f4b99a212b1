// CompareStringW by locale, and the table of locale identifiers.
#include <gtest/gtest.h>

#include <string>

#include "support/platform_test.h"
#include "win32/collation.h"
#include "win32/detail/locale_ids.h"
#include "win32/error_codes.h"

namespace {

class CollationTest : public PlatformTest {};

// A length of -1 means each string ends at its NUL. A successful comparison returns one of the
// nonzero CSTR values, so 0 is left to mean failure.
int Compare(LCID lcid, const std::u16string& a, const std::u16string& b, DWORD flags = 0) {
    return CompareStringW(lcid, flags, a.c_str(), -1, b.c_str(), -1);
}

TEST_F(CollationTest, OrdersByTheLocalesCollation) {
    struct Case {
        LCID lcid;
        std::u16string a, b;
        int expected;
    };
    // The two umlaut rows compare nearly the same words and expect opposite results, so one
    // ordering shared by all locales could not pass both.
    const Case cases[] = {
        {0x0409, u"apple", u"Banana", CSTR_LESS_THAN},  // alphabetic, not by code unit
        {0x0409, u"a", u"A", CSTR_LESS_THAN},           // lower case first, at the tertiary level
        {0x0409, u"abc", u"abc", CSTR_EQUAL},
        {0x0407, u"\u00E4pfel", u"zebra", CSTR_LESS_THAN},     // German: a-umlaut sorts with a
        {0x041D, u"\u00E4pple", u"zebra", CSTR_GREATER_THAN},  // Swedish: after z
        {0x007F, u"b", u"a", CSTR_GREATER_THAN},               // the invariant locale
        {LOCALE_USER_DEFAULT, u"a", u"b", CSTR_LESS_THAN},
    };
    for (const Case& c : cases) EXPECT_EQ(Compare(c.lcid, c.a, c.b), c.expected) << std::hex << c.lcid;
    // Case is the sole difference between the strings, so ignoring it turns the earlier "less
    // than" into equality.
    EXPECT_EQ(Compare(0x0409, u"a", u"A", NORM_IGNORECASE), CSTR_EQUAL);
}

TEST_F(CollationTest, CountedStringsMayHoldNuls) {
    const char16_t a[] = {u'a', 0, u'b'};
    const char16_t b[] = {u'a', 0, u'c'};
    // With a count of 3 the comparison must go past the NUL to reach b and c. A count of 1 stops
    // at the equal first letters, and a count of 0 is an empty string, which sorts before a
    // non-empty one.
    EXPECT_EQ(CompareStringW(0x0409, 0, a, 3, b, 3), CSTR_LESS_THAN);
    EXPECT_EQ(CompareStringW(0x0409, 0, a, 1, b, 1), CSTR_EQUAL);
    EXPECT_EQ(CompareStringW(0x0409, 0, a, 0, b, 1), CSTR_LESS_THAN);
}

TEST_F(CollationTest, UnknownLocalesAndBadArgumentsFail) {
    for (LCID bad : {LCID{0x1000}, LCID{0x0C00}, LCID{0x12345}}) {
        // Clearing the last error first proves that the code read afterwards was set by this call.
        SetLastError(0);
        EXPECT_EQ(Compare(bad, u"a", u"b"), 0) << std::hex << bad;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
    EXPECT_EQ(CompareStringW(0x0409, 0, nullptr, -1, u"a", -1), 0);
    EXPECT_EQ(CompareStringW(0x0409, 0, u"a", -2, u"a", -1), 0);
    SetLastError(0);
    // A bad flag has its own error code, distinct from the one for a bad locale.
    EXPECT_EQ(CompareStringW(0x0409, 0x80000000u, u"a", -1, u"a", -1), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_FLAGS));
}

TEST_F(CollationTest, OneCollatorPerLocaleIsKept) {
    // Collators live for the process, so earlier cases may have opened this one already.
    const std::size_t before = win32::detail::OpenCollatorCount();
    Compare(0x0C07, u"x", u"y");
    const std::size_t opened = win32::detail::OpenCollatorCount();
    // The first use adds at most one collator, or none if it was already open; the 50 repeats must
    // then add nothing.
    EXPECT_LE(opened, before + 1);
    for (int i = 0; i < 50; ++i) Compare(0x0C07, u"x", u"y");
    EXPECT_EQ(win32::detail::OpenCollatorCount(), opened);
    Compare(0x1000, u"x", u"y");  // an unknown locale opens nothing
    EXPECT_EQ(win32::detail::OpenCollatorCount(), opened);
}

TEST_F(CollationTest, LocaleNamesAndIdentifiersRoundTrip) {
    // Walks the whole table in both directions: name to identifier, then identifier back to the
    // exact name.
    for (const win32::detail::LocaleId& id : win32::detail::KnownLocales()) {
        EXPECT_EQ(LocaleNameToLCID(id.name, 0), id.lcid);
        char16_t buf[LOCALE_NAME_MAX_LENGTH];
        ASSERT_GT(LCIDToLocaleName(id.lcid, buf, LOCALE_NAME_MAX_LENGTH, 0), 0);
        EXPECT_EQ(std::u16string(buf), std::u16string(id.name));
        EXPECT_NE(Compare(id.lcid, u"a", u"b"), 0) << std::hex << id.lcid;  // ICU knows it
    }
    // Names are matched without regard to case, and an unknown name gives 0.
    EXPECT_EQ(LocaleNameToLCID(u"DE-de", 0), 0x0407u);
    EXPECT_EQ(LocaleNameToLCID(u"xx-YY", 0), 0u);
    char16_t small[3];
    SetLastError(0);
    // "de-DE" needs 5 units plus the terminator, so 3 is too small. A null buffer of size 0 asks
    // for the required size, which is 6 with the terminator.
    EXPECT_EQ(LCIDToLocaleName(0x0407, small, 3, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(LCIDToLocaleName(0x0407, nullptr, 0, 0), 6);
}

}  // namespace
