/*
 * Checks an edit whose limit counts UTF-8 bytes, not characters, against typing, pasting and
 * direct calls. Typed input that would exceed the limit is refused whole with a beep, while a
 * paste is silently cut to its longest leading part that fits. Neither may split a surrogate pair.
 * The windowed tests create the control through the base fixture and then read its text, selection
 * and beeps; the last test calls the trimming function without a window.
 */
#include "controls/edits/limit_bytes_edit.h"

#include <string>
#include <vector>

#include "validating_edit_fixture.h"
#include "win32/code_pages.h"

namespace validating_edit_test {
namespace {

constexpr char16_t kEuro = u'\u20AC';              // three bytes in UTF-8
constexpr char16_t kPair[] = u"\U0001F600";        // four bytes, two units
const std::u16string kSmiley(kPair);

// Zero refuses the text and any other value accepts it. One digit anywhere is enough to refuse,
// and an empty text is accepted.
int RefuseDigits(LPCWSTR text, int) {
    for (; *text; ++text)
        if (*text >= u'0' && *text <= u'9') return 0;
    return 1;
}

class LimitBytesTest : public EditTest {
protected:
    // Types a character as the system delivers it, a pair as two WM_CHAR.
    void TypeUnits(std::u16string_view units) {
        for (char16_t u : units) edit->SendMessage(WM_CHAR, u, 1);
        qvtest::PumpUntilIdle();
    }
    // Five bytes is the limit the tests below count with, unless they change it or create a
    // control of their own.
    AF_CLimitBytesValidateControl e{5};
};

TEST_F(LimitBytesTest, TypedCharactersStopAtTheLimitInBytes) {
    Create(e);
    Type(u"abcde");
    EXPECT_EQ(Text(), u"abcde");
    EXPECT_EQ(BeepCount(), 0u);  // without a callback the length alone decides
    Type(u"f");
    EXPECT_EQ(Text(), u"abcde");
    EXPECT_EQ(Sel(), (Selection{5, 5}));
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));

    // Replacing a selection measures the text as it would be.
    edit->SendMessage(EM_SETSEL, 3, 5);
    // The limit is applied to the text as it would be after the replacement: "abc" plus 3 bytes
    // makes 6, over 5, although the euro sign is a single character.
    TypeUnits(std::u16string(1, kEuro));  // "abc" + 3 bytes: too long
    EXPECT_EQ(Text(), u"abcde");
    edit->SendMessage(EM_SETSEL, 3, 5);
    TypeUnits(u"\u00E9");  // two bytes fit in the two that remain
    EXPECT_EQ(Text(), u"abc\u00E9");
    // One beep for the f and one for the euro sign.
    EXPECT_EQ(BeepCount(), 2u);
}

TEST_F(LimitBytesTest, ASurrogatePairIsTakenOrRefusedWhole) {
    Create(e);
    Type(u"ab");
    TypeUnits(kSmiley);  // 2 + 4 bytes: refused, and the low half is not left behind
    EXPECT_EQ(Text(), u"ab");
    // Two WM_CHAR messages arrive but one beep sounds, so the pair is judged as one character.
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));
    Press(VK_BACK);
    // After Backspace "a" is left, and 1 + 4 bytes fill the limit exactly.
    TypeUnits(kSmiley);
    EXPECT_EQ(Text(), u"a" + kSmiley);
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(LimitBytesTest, TheLimitHoldsInPerCharacterModeToo) {
    e.SetCheckCompleteText(FALSE);
    e.SetValidationCallback(&RefuseDigits);
    Create(e);
    Type(u"abcdefg");
    EXPECT_EQ(Text(), u"abcde");
    // The callback accepts letters, so both beeps come from the length: one for f, one for g.
    EXPECT_EQ(BeepCount(), 2u);
}

TEST_F(LimitBytesTest, ACallbackStillJudgesTheText) {
    e.SetValidationCallback(&RefuseDigits);
    Create(e);
    // The refused digit does not end the typing: the c after it is judged anew and accepted, at 3
    // of 5 bytes.
    Type(u"ab1c");
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(LimitBytesTest, APasteKeepsTheLongestLeadingPartThatFits) {
    Create(e);
    SetText(u"ab");
    // The cut ends the paste. The d is dropped as well, though "abcd" would fit, because what is
    // kept is a leading part and not a selection of characters that fit.
    Paste(u"c" + kSmiley + u"d");  // "abc" + 4 bytes: the pair goes whole
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(Sel(), (Selection{3, 3}));
    EXPECT_EQ(BeepCount(), 0u);

    // The new limit applies to the window that already exists. "abc" plus three two-byte letters
    // would be 9 bytes, so two of them are kept, making exactly 7.
    e.SetNumBytesToLimit(7);
    Paste(u"\u00E9\u00E9\u00E9");
    EXPECT_EQ(Text(), u"abc\u00E9\u00E9");
    EXPECT_TRUE(edit->SendMessage(EM_GETMODIFY) != 0);
}

TEST_F(LimitBytesTest, APasteIsLimitedInPerCharacterModeToo) {
    e.SetCheckCompleteText(FALSE);
    Create(e);
    Paste(u"abcdefgh");
    EXPECT_EQ(Text(), u"abcde");
    EXPECT_EQ(Sel(), (Selection{5, 5}));
}

// A negative limit, the default, means no limit at all. Zero is a real limit that lets nothing in,
// yet the empty text still counts as valid.
TEST_F(LimitBytesTest, NegativeAndZeroLimits) {
    AF_CLimitBytesValidateControl unlimited;
    EXPECT_EQ(unlimited.GetNumBytesToLimit(), -1);
    Create(unlimited);
    std::u16string longText(300, u'x');
    Paste(longText);
    EXPECT_EQ(Text(), longText);
    unlimited.DestroyWindow();

    AF_CLimitBytesValidateControl none(0);
    Create(none);
    Type(u"a");
    Paste(u"b");
    EXPECT_EQ(Text(), u"");
    EXPECT_TRUE(none.IsValidLength(CString()));
}

TEST(LimitPastedText, CutsBetweenCodePointsToTheLimit) {
    struct Case {
        int limit;
        std::u16string text;
        std::u16string kept;
    };
    const std::u16string lone(1, u'\xD83D');  // a broken pair converts as U+FFFD, three bytes
    const Case cases[] = {
        {-1, u"abcdef", u"abcdef"},
        {0, u"a", u""},
        {3, u"abc", u"abc"},
        {3, u"abcd", u"abc"},
        {4, u"ab\u00E9\u00E9", u"ab\u00E9"},
        {5, u"a" + kSmiley + u"b", u"a" + kSmiley},
        {4, u"a" + kSmiley, u"a"},      // never half a pair
        {3, kSmiley, u""},
        {4, u"a" + lone + u"b", u"a" + lone},
        {3, u"a" + lone, u"a"},
        {6, std::u16string(3, kEuro), std::u16string(2, kEuro)},
    };
    for (const Case& c : cases) {
        AF_CLimitBytesValidateControl e(c.limit);
        CString text(c.text.c_str(), static_cast<int>(c.text.size()));
        // The text is shortened in place and the result tells whether anything was cut. What
        // remains must also pass IsValidLength, so trimming and checking have to count bytes in
        // the same way.
        bool shortened = e.LimitPastedText(text);
        EXPECT_EQ(Str(text), c.kept) << "limit " << c.limit;
        EXPECT_EQ(shortened, c.kept != c.text);
        EXPECT_TRUE(e.IsValidLength(text));
    }
}

}  // namespace
}  // namespace validating_edit_test
