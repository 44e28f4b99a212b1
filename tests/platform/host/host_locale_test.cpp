// JmLocale: built-in, custom and invariant languages, their names and their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/mfc/collections_test_support.h"
#include "qvtest/host.h"
#include "qvtest/reset.h"
#include "support/platform_test.h"
#include "win32/collation.h"

namespace {

using HostLocaleTest = PlatformTest;

// Copies the enumeration into a vector so that the standard algorithms can be used on it. The
// order is kept, which the check on all.back() further down depends on.
std::vector<JmLocale> AllBuiltin() {
    CArray<JmLocale> all;
    JmLocale::GetAllBuiltinLocales(all);
    return std::vector<JmLocale>(all.GetData(), all.GetData() + all.GetSize());
}

bool Contains(const std::vector<JmLocale>& v, const JmLocale& l) { return std::find(v.begin(), v.end(), l) != v.end(); }

TEST_F(HostLocaleTest, BuiltinLocalesByLcidAndByName) {
    struct Case {
        LCID lcid;
        const char16_t* name;
        const char16_t* localized;
        const char16_t* native;
        bool specific;
    };
    const Case cases[] = {
        {0x0409, u"en-US", u"English (United States)", u"English (United States)", true},
        {0x0407, u"de-DE", u"German (Germany)", u"Deutsch (Deutschland)", true},
        {0x0007, u"de", u"German", u"Deutsch", false},
        {0x040C, u"fr-FR", u"French (France)", u"fran\u00E7ais (France)", true},
        {0x0411, u"ja-JP", u"Japanese (Japan)", u"\u65E5\u672C\u8A9E (\u65E5\u672C)", true},
    };
    for (const Case& c : cases) {
        // Prints the failing row's LCID in hex, the form in which the table writes it.
        SCOPED_TRACE(testing::Message() << std::hex << c.lcid);
        JmLocale byLcid(c.lcid);
        EXPECT_EQ(byLcid.Lcid(), c.lcid);
        EXPECT_EQ(byLcid.Name(), CString(c.name));
        EXPECT_EQ(byLcid.LocalizedName(), CString(c.localized));
        EXPECT_EQ(byLcid.NativeName(), CString(c.native));
        EXPECT_EQ(byLcid.IsSpecificCulture(), c.specific);
        EXPECT_FALSE(byLcid.IsCustom());
        EXPECT_FALSE(byLcid.IsInvariant());
        // Both constructors must lead to the same value, so the lookup by name has to agree with
        // the lookup by LCID.
        EXPECT_EQ(JmLocale(c.name), byLcid);
    }
    // Name lookup ignores case: "DE-de" finds the same language as 0x0407.
    EXPECT_EQ(JmLocale(u"DE-de"), JmLocale(static_cast<LCID>(0x0407)));
}

TEST_F(HostLocaleTest, UnknownLocalesAreTheInvariantLocale) {
    // Default construction, an unknown LCID, an unknown name, a null name, an empty name and the
    // accessor must all give one and the same value. A lookup that fails is therefore seen through
    // IsInvariant(), not through an exception.
    const JmLocale candidates[] = {JmLocale(), JmLocale(static_cast<LCID>(0x7777)), JmLocale(u"xx-YY"),
                                   JmLocale(static_cast<LPCWSTR>(nullptr)), JmLocale(u""),
                                   JmLocale::GetInvariantLocale()};
    for (const JmLocale& l : candidates) {
        EXPECT_TRUE(l.IsInvariant());
        EXPECT_EQ(l.Lcid(), LOCALE_INVARIANT);
        EXPECT_TRUE(l.Name().IsEmpty());
        EXPECT_TRUE(l.LocalizedName().IsEmpty());
        EXPECT_FALSE(l.IsSpecificCulture());
        EXPECT_EQ(l, JmLocale::GetInvariantLocale());
    }
    // The invariant value is what a failed lookup returns, so it must not turn up among the
    // languages offered by the enumeration.
    EXPECT_FALSE(Contains(AllBuiltin(), JmLocale()));
}

TEST_F(HostLocaleTest, CompareIsATotalOrderAgreeingWithEquality) {
    std::vector<JmLocale> all = AllBuiltin();
    all.push_back(JmLocale());
    // Added after AllBuiltin() has run. An installed custom language is enumerated too, so the
    // opposite order would put it in the list twice and the adjacent_find check would fail.
    all.push_back(qvtest::host::AddCustomLocale(u"x-plant", u"Plant Jargon", u"Plant Jargon"));
    for (const JmLocale& a : all) {
        for (const JmLocale& b : all) {
            int ab = a.Compare(b);
            // Each pair is tried in both directions, and each value against itself. Compare() must
            // give 0 exactly when operator== holds, and swapping the operands must swap the sign.
            EXPECT_EQ(ab == 0, a == b);
            EXPECT_EQ(ab < 0, b.Compare(a) > 0);
        }
    }
    // Sorting brings equal values next to each other, so one pass of adjacent_find is enough to
    // find a duplicate anywhere in the list.
    std::sort(all.begin(), all.end(), [](const JmLocale& a, const JmLocale& b) { return a.Compare(b) < 0; });
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());  // no two the same
}

TEST_F(HostLocaleTest, ValuesCopyAndAssign) {
    JmLocale a(static_cast<LCID>(0x0C07));
    JmLocale b = a;
    JmLocale c;
    c = b;
    EXPECT_EQ(c.NativeName(), CString(u"Deutsch (\u00D6sterreich)"));
    // Assigning to c must leave b and a as they were, since each is a value of its own.
    c = JmLocale();
    EXPECT_TRUE(c.IsInvariant());
    EXPECT_EQ(b, a);
}

TEST_F(HostLocaleTest, CustomLocalesShareOneLcidAndInstalledOnesAreBuiltin) {
    JmLocale plant = qvtest::host::AddCustomLocale(u"en-x-plant", u"Plant English", u"Plant English");
    // With both flags false the language is neither a specific culture nor part of the
    // enumeration. The one above takes the default arguments and is both.
    JmLocale draft = qvtest::host::AddCustomLocale(u"de-x-draft", u"Draft German", u"Entwurf", false, false);
    EXPECT_TRUE(plant.IsCustom());
    EXPECT_TRUE(plant.IsSpecificCulture());
    EXPECT_FALSE(draft.IsSpecificCulture());
    EXPECT_EQ(plant.Lcid(), LOCALE_CUSTOM_UNSPECIFIED);
    EXPECT_EQ(draft.Lcid(), LOCALE_CUSTOM_UNSPECIFIED);
    // Both carry the same LCID, so equality cannot rest on the LCID alone.
    EXPECT_NE(plant, draft);
    // A custom name is also looked up without regard to case.
    EXPECT_EQ(JmLocale(u"EN-X-PLANT"), plant);
    EXPECT_EQ(JmLocale(u"de-x-draft").NativeName(), CString(u"Entwurf"));

    std::vector<JmLocale> all = AllBuiltin();
    EXPECT_TRUE(Contains(all, plant));
    EXPECT_FALSE(Contains(all, draft));
    // The installed custom language comes after the ones the host starts with.
    EXPECT_EQ(all.back(), plant);

    // A known name gives the known locale, not a new one.
    JmLocale again = qvtest::host::AddCustomLocale(u"de-DE", u"Other", u"Other");
    // The names passed along with a known name are dropped: "Other" does not replace "German
    // (Germany)".
    EXPECT_FALSE(again.IsCustom());
    EXPECT_EQ(again.LocalizedName(), CString(u"German (Germany)"));
}

TEST_F(HostLocaleTest, ResetForgetsCustomLocalesButHeldValuesKeepTheirNames) {
    JmLocale plant = qvtest::host::AddCustomLocale(u"en-x-plant", u"Plant English", u"Plant English");
    // The reset empties the table of custom languages while plant is still held. Looking the name
    // up again now gives the invariant locale, but plant must still answer with its own names, so
    // it cannot depend on the table entry.
    qvtest::ResetPlatform();
    EXPECT_TRUE(JmLocale(u"en-x-plant").IsInvariant());
    EXPECT_FALSE(Contains(AllBuiltin(), plant));
    EXPECT_EQ(plant.LocalizedName(), CString(u"Plant English"));
}

TEST_F(HostLocaleTest, DefaultLocaleIsSettableAndResets) {
    EXPECT_EQ(JmLocale::GetDefaultLocale().Name(), CString(u"en-US"));
    // The default is state shared by the whole process, so the reset below has to bring it back to
    // 0x0409.
    qvtest::host::SetUserDefaultLocale(JmLocale(u"fr-CA"));
    EXPECT_EQ(JmLocale::GetDefaultLocale().LocalizedName(), CString(u"French (Canada)"));
    qvtest::ResetPlatform();
    EXPECT_EQ(JmLocale::GetDefaultLocale().Lcid(), 0x0409u);
}

}  // namespace

// The host's cultures and the platform's locale identifiers are one table.
TEST(HostLocaleIds, EveryBuiltinCultureIsKnownToThePlatformByTheSameId) {
    CArray<JmLocale> all;
    JmLocale::GetAllBuiltinLocales(all);
    // Without this an empty enumeration would skip the loop and pass.
    ASSERT_GT(all.GetSize(), 0);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        // Custom languages share LOCALE_CUSTOM_UNSPECIFIED, so their LCID does not identify a
        // name.
        if (all[i].IsCustom()) continue;
        // LocaleNameToLCID returns 0 for a name it does not know, which then shows up as a
        // mismatch.
        EXPECT_EQ(LocaleNameToLCID(all[i].Name(), 0), all[i].Lcid()) << i;
    }
}
