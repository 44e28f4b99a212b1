/*
 * Drives the name, type and value edits as live windows: keys and clipboard text go in, and the
 * resulting text, selection and beeps are compared exactly. The fixtures derive from EditTest,
 * whose Create has to run before Type, Paste, Text or Sel because these act on the edit it
 * remembers and focuses. The type tests also build controllers with data types on the host side,
 * which completion looks up as letters are typed. The character tables of the value edit are
 * tested by direct calls, without a window.
 */
#include <string>
#include <vector>

#include "controls/edits/name_edit.h"
#include "controls/edits/type_edit.h"
#include "controls/edits/value_edit.h"
#include "qvtest/host.h"
#include "validating_edit_fixture.h"

namespace validating_edit_test {
namespace {

class NameEditTest : public EditTest {
protected:
    // A fixture member, so the object outlives the test body and TearDown can still destroy its
    // window.
    Qv_CValidatNameControl e;
};

TEST_F(NameEditTest, ABlankBecomesAnUnderscoreAndARefusedCharacterBeeps) {
    Create(e);
    EXPECT_FALSE(e.IsCheckingCompleteText());
    Type(u"my tag-1");
    // Eight characters are typed: the blank turns into an underscore and the hyphen is dropped
    // with the single beep, which leaves seven units and the caret at 7.
    EXPECT_EQ(Text(), u"my_tag1");
    EXPECT_EQ(Sel(), (Selection{7, 7}));
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0}));
}

TEST_F(NameEditTest, TheHostDecidesWhichCharactersANameTakes) {
    // Only "a" and "." pass this rule, so "b", an ordinary letter that the paste test below keeps,
    // is refused here.
    qvtest::host::SetValidCharacterRule([](WCHAR ch) { return ch == u'a' || ch == u'.'; });
    Create(e);
    Type(u"a.b");
    EXPECT_EQ(Text(), u"a.");
    EXPECT_EQ(BeepCount(), 1u);
}

TEST_F(NameEditTest, APasteLosesRefusedCharactersAndGetsUnderscoresForBlanks) {
    Create(e);
    SetText(u"x");
    Paste(u"a b-c!d  e");
    // The hyphen and "!" vanish, and each of the three blanks gives its own underscore, so the
    // double blank stays two wide. Eight units are added to the "x", and unlike typing, a paste
    // drops characters silently.
    EXPECT_EQ(Text(), u"xa_bcd__e");
    EXPECT_EQ(Sel(), (Selection{9, 9}));
    EXPECT_EQ(BeepCount(), 0u);
}

class TypeEditTest : public EditTest {
protected:
    void SetUp() override {
        EditTest::SetUp();
        plc = qvtest::host::AddController(u"PLC");
        // The order matters: DWORD stands before DINT, so a lone "D" must propose DWORD.
        for (const char16_t* name : {u"BOOL", u"DWORD", u"DINT", u"LINT"}) qvtest::host::AddDataType(plc, name);
        qvtest::host::AddDataType(plc, u"LREAL", false);
    }
    JmController* plc = nullptr;
};

TEST_F(TypeEditTest, TypingCompletesFromTheSupportedTypesWithTheTailSelected) {
    Qv_CValidateTypeControl e;
    e.SetController(plc);
    Create(e);
    Type(u"D");
    EXPECT_EQ(Text(), u"DWORD");  // the first in the controller's order
    EXPECT_EQ(Sel(), (Selection{1, 5}));
    // The "I" replaces the selected tail "WORD", leaving "DI", which now matches only DINT.
    Type(u"I");
    EXPECT_EQ(Text(), u"DINT");
    EXPECT_EQ(Sel(), (Selection{2, 4}));

    e.SetWindowText(u"");
    Type(u"li");  // any letter case; the name as the host spells it
    EXPECT_EQ(Text(), u"LINT");
    EXPECT_EQ(Sel(), (Selection{2, 4}));
    e.SetWindowText(u"");
    Type(u"lr");  // "L" proposes LINT; "LR" would be only the unsupported LREAL
    // The "L" is the host's spelling, left from the LINT proposal; the typed "r" replaced its tail
    // and keeps its own case because nothing matched.
    EXPECT_EQ(Text(), u"Lr");
    EXPECT_EQ(Sel(), (Selection{2, 2}));
    EXPECT_EQ(BeepCount(), 0u);
}

TEST_F(TypeEditTest, ArrayDimensionsAreAcceptedAndABlankBecomesAnUnderscore) {
    Qv_CValidateTypeControl e;
    Create(e);  // no controller: nothing completes
    Type(u"x[1,2] y-");
    EXPECT_EQ(Text(), u"x[1,2]_y");
    EXPECT_EQ(BeepCount(), 1u);
    SetText(u"");
    Paste(u"a [2, 3]!");
    // Blanks become underscores inside the brackets as well, and the "!" is dropped.
    EXPECT_EQ(Text(), u"a_[2,_3]");
}

TEST_F(TypeEditTest, AnotherControllerBringsItsOwnTypes) {
    JmController* other = qvtest::host::AddController(u"Other");
    qvtest::host::AddDataType(other, u"DATE");
    Qv_CValidateTypeControl e;
    e.SetController(plc);
    Create(e);
    Type(u"D");
    EXPECT_EQ(Text(), u"DWORD");
    // The controller changes while the window exists; types kept from the first one would propose
    // DWORD again.
    e.SetController(other);
    e.SetWindowText(u"");
    Type(u"D");
    EXPECT_EQ(Text(), u"DATE");
}

TEST_F(TypeEditTest, ATypeWhoseNameCannotBeReadIsSkipped) {
    JmController* c = qvtest::host::AddController(u"Broken");
    JmDataType* broken = qvtest::host::AddDataType(c, u"DWORD");
    qvtest::host::AddDataType(c, u"DINT");
    // The unreadable type comes first in the order, so DINT is reached only if the search goes on
    // past the failure.
    qvtest::host::SetNameFailure(broken, E_FAIL);
    Qv_CValidateTypeControl e;
    e.SetController(c);
    Create(e);
    Type(u"D");
    EXPECT_EQ(Text(), u"DINT");
}

TEST_F(TypeEditTest, AHostFailureOffersNothingAndTheNextLookupTriesAgain) {
    Qv_CValidateTypeControl e;
    e.SetController(plc);
    Create(e);
    qvtest::host::SetCollectionFailure(plc, E_FAIL);
    Type(u"D");
    EXPECT_EQ(Text(), u"D");
    qvtest::host::SetCollectionFailure(plc, S_OK);
    qvtest::host::SetEnumeratorFailure(plc, E_OUTOFMEMORY);
    Type(u"I");
    EXPECT_EQ(Text(), u"DI");
    qvtest::host::SetEnumeratorFailure(plc, S_OK);
    // Taking the "I" away and typing it again repeats the lookup with both failures cleared; a
    // remembered failure would leave "DI".
    Press(VK_BACK);
    Type(u"I");
    EXPECT_EQ(Text(), u"DINT");
    // Lookups that failed halfway count here too: a collection or enumerator not released on one
    // of those paths leaves a number above zero.
    EXPECT_EQ(qvtest::host::LiveObjects(qvtest::host::CountedKind::Collection), 0);
    EXPECT_EQ(qvtest::host::LiveObjects(qvtest::host::CountedKind::Enumerator), 0);
}

TEST_F(TypeEditTest, TheControllerIsHeldByAReferenceUntilReplacedOrDestroyed) {
    ULONG before = qvtest::host::ReferenceCount(plc);
    JmController* other = qvtest::host::AddController(u"Other");
    {
        Qv_CValidateTypeControl e;
        e.SetController(plc);
        // Setting the same controller twice must still add just one reference.
        e.SetController(plc);
        EXPECT_EQ(qvtest::host::ReferenceCount(plc), before + 1);
        e.SetController(other);
        EXPECT_EQ(qvtest::host::ReferenceCount(plc), before);
        e.SetController(nullptr);
        // Left set at the end of the block, so the destructor has to give this reference back.
        e.SetController(plc);
    }
    EXPECT_EQ(qvtest::host::ReferenceCount(plc), before);
    EXPECT_EQ(qvtest::host::ReferenceCount(other), 1u);
}

TEST(ValueEdit, CharacterTablesPerKind) {
    using K = Qv_CValidateValueEdit::DATA_TYPE_ENUM;
    struct Case {
        int kind;
        const char16_t* accepted;
        const char16_t* refused;
    };
    // The check is looser than the notation: kinds 2 to 4 take "z" as well as "a". Kinds 7 and -1
    // refuse even "0" and backspace.
    const Case cases[] = {
        {0, u"0123456789+- .\beE", u",aAfx#"},
        {1, u"0123456789+- .\beE", u",aAfx#"},
        {2, u"0123456789azAZ\u00E9+- .\b", u",#_*"},
        {3, u"0123456789azAZ#+- .\b", u",_*"},
        {4, u"01234567azAZ .\b", u"89+-#,"},
        {5, u"01 .\b", u"2a+-#,"},
        {6, u"0123456789 .\b", u"a+-eE#,"},
        {7, u"", u"0a .\b,"},
        {-1, u"", u"0a .\b,"},
    };
    for (const Case& c : cases) {
        Qv_CValidateValueEdit e;
        e.SetDataType(static_cast<K>(c.kind));
        EXPECT_EQ(e.GetDataType(), c.kind);
        for (const char16_t* p = c.accepted; *p; ++p) EXPECT_TRUE(e.IsValidateChar(*p)) << c.kind << ": " << int(*p);
        for (const char16_t* p = c.refused; *p; ++p) EXPECT_FALSE(e.IsValidateChar(*p)) << c.kind << ": " << int(*p);
    }
    Qv_CValidateValueEdit e;
    EXPECT_EQ(e.GetDataType(), Qv_CValidateValueEdit::eInteger);
    EXPECT_FALSE(e.ValidateText(nullptr));
    EXPECT_TRUE(e.ValidateText(u""));
    // The character must come back unchanged when no replacement is made.
    UINT ch = u',';
    EXPECT_FALSE(e.ReplaceInvalidChar(ch));
    EXPECT_EQ(ch, UINT{u','});
}

class ValueEditTest : public EditTest {
protected:
    Qv_CValidateValueEdit e;
};

TEST_F(ValueEditTest, RefusedCharactersBeepAndAreNeverReplaced) {
    e.SetDataType(Qv_CValidateValueEdit::eHexadecimal);
    Create(e);
    Type(u"16#1F,A_0");
    // The comma and the underscore are refused with one beep each; the "16#" prefix passes.
    EXPECT_EQ(Text(), u"16#1FA0");
    EXPECT_EQ(qvtest::Beeps(), (std::vector<UINT>{0, 0}));
}

TEST_F(ValueEditTest, APasteKeepsOnlyTheKindsCharacters) {
    e.SetDataType(Qv_CValidateValueEdit::eBinary);
    Create(e);
    Paste(u"2#1010,0112");
    // Characters are judged singly, so the prefix "2#" is lost along with the comma and the last
    // "2": "1010" and "011" remain.
    EXPECT_EQ(Text(), u"1010011");
    EXPECT_EQ(BeepCount(), 0u);
}

}  // namespace
}  // namespace validating_edit_test
