// The free host services: error descriptions, the audit trail and the name-character rule.
#include <gtest/gtest.h>

#include "platform/mfc/collections_test_support.h"
#include "qvtest/host.h"
#include "qvtest/reset.h"
#include "support/platform_test.h"

namespace {

using HostServicesTest = PlatformTest;

TEST_F(HostServicesTest, ErrorDescriptionsOfKnownCodes) {
    const LONG known = static_cast<LONG>(0x80042C41u);
    qvtest::host::SetErrorDescription(known, u"Routine failed to verify.", u"E_ROUTINE_VERIFY");
    // Filled with marker values so that the failed lookup below can be seen to leave both outputs
    // untouched.
    CString other(u"o"), text(u"t");
    EXPECT_FALSE(JmGetErrorDescription(static_cast<LONG>(0x80040000u), other, text));
    EXPECT_EQ(text, CString(u"t"));
    EXPECT_EQ(other, CString(u"o"));
    // The output order is the reverse of the setter's: the first output receives the third
    // argument of SetErrorDescription, the second output receives its description text.
    EXPECT_TRUE(JmGetErrorDescription(known, other, text));
    EXPECT_EQ(text, CString(u"Routine failed to verify."));
    EXPECT_EQ(other, CString(u"E_ROUTINE_VERIFY"));
    qvtest::ResetPlatform();
    EXPECT_FALSE(JmGetErrorDescription(known, other, text));
}

TEST_F(HostServicesTest, AuditTrailKeepsEntriesInOrderAndNullApartFromEmpty) {
    MDLogAuditTrailMsg(JmAudit::eAuditDiagnostic, u"QvInternalPumpMessage()", u"Sleep(150) before Dispatch...",
                       nullptr, nullptr, nullptr);
    MDLogAuditTrailMsg(JmAudit::eAuditWarning, u"", nullptr, u"a", u"", u"c");
    const auto& trail = qvtest::host::AuditTrail();
    ASSERT_EQ(trail.size(), 2u);
    // The entry stores the enumerator's numeric value, pinned here as 132 for eAuditDiagnostic.
    EXPECT_EQ(trail[0].type, 132);
    EXPECT_EQ(trail[0].source, CString(u"QvInternalPumpMessage()"));
    EXPECT_EQ(trail[0].message, CString(u"Sleep(150) before Dispatch..."));
    // A detail passed as null is kept as absent and tests false. One passed as an empty string is
    // kept as present and equals CString(), as detail2 of the second entry shows.
    EXPECT_FALSE(trail[0].detail1 || trail[0].detail2 || trail[0].detail3);
    EXPECT_EQ(trail[1].source, CString());
    EXPECT_FALSE(trail[1].message);
    EXPECT_EQ(trail[1].detail2, CString());
    EXPECT_EQ(trail[1].detail3, CString(u"c"));
    qvtest::ResetPlatform();
    EXPECT_TRUE(qvtest::host::AuditTrail().empty());
}

TEST_F(HostServicesTest, DefaultNameCharactersAreLettersDigitsAndUnderscore) {
    struct Case {
        WCHAR ch;
        bool valid;
    };
    // The table takes both ends of each accepted range and the characters just outside them: '@'
    // and '[' around A to Z, '`' before 'a', ':' after '9'. The last three rows are letters in
    // Unicode but not in ASCII, and must be refused.
    const Case cases[] = {{u'A', true},  {u'Z', true},  {u'a', true},      {u'z', true},      {u'0', true},
                          {u'9', true},  {u'_', true},  {u' ', false},     {u'[', false},     {u']', false},
                          {u',', false}, {u'.', false}, {u'-', false},     {u':', false},     {u'@', false},
                          {0, false},    {u'`', false}, {u'\u00E9', false}, {u'\u0410', false}, {u'\uFF21', false}};
    for (const Case& c : cases) {
        // The result is a BOOL, so it is compared with FALSE before it meets a bool. The code is
        // printed as a number because some rows have no readable character.
        EXPECT_EQ(JmIsValidCharacter(c.ch) != FALSE, c.valid) << static_cast<int>(c.ch);
    }
}

TEST_F(HostServicesTest, TheRuleCanBeReplacedAndIsRestoredByResetOrAnEmptyRule) {
    // The new rule replaces the default instead of adding to it, so 'A' is refused while it is in
    // force.
    qvtest::host::SetValidCharacterRule([](WCHAR ch) { return ch == u'#'; });
    EXPECT_TRUE(JmIsValidCharacter(u'#'));
    EXPECT_FALSE(JmIsValidCharacter(u'A'));
    qvtest::host::SetValidCharacterRule({});
    EXPECT_TRUE(JmIsValidCharacter(u'A'));
    // Refusing everything makes the effect of the reset visible: 'A' can be valid again only if
    // the default rule is back.
    qvtest::host::SetValidCharacterRule([](WCHAR) { return false; });
    qvtest::ResetPlatform();
    EXPECT_TRUE(JmIsValidCharacter(u'A'));
}

}  // namespace
