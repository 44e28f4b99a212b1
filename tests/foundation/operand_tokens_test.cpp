#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "foundation/library.h"
#include "foundation/operand_text.h"
#include "support/platform_test.h"
#include "win32/modules.h"

namespace {

// ASCII view of a text, for readable failure messages.
std::string A(const CString& text) {
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

std::string Operand(const char16_t* text, int pos, eTokenOptions option, BOOL* found = nullptr) {
    CString operand(u"stale");
    BOOL ok = QvGetOneTagOperandFromText(CString(text), pos, operand, option);
    if (found) *found = ok;
    return A(operand);
}

}  // namespace

TEST(OperandTokens, DelimiterSets) {
    EXPECT_EQ(A(QvGetTokenDelimiters(eTokenNameParts)), " +-/()\"[].<>=*");
    EXPECT_EQ(A(QvGetTokenDelimiters(eTokenElementSeparators)), ".[]");
    EXPECT_EQ(A(QvGetTokenDelimiters(eTokenWholeTag)), " +-/()\"<>=*");
    EXPECT_EQ(A(QvGetTokenDelimiters(eTokenArgument)), ",)+-/()\"<>=*");
    EXPECT_EQ(A(QvGetTokenDelimiters(eTokenSubscripts)), " []+-/()\"<>=*");
    EXPECT_TRUE(QvGetTokenDelimiters(static_cast<eTokenOptions>(9)).IsEmpty());
}

TEST(OperandTokens, FindOneOf) {
    const CString text(u"ab.cd.ef");
    const CString dots(u".");
    struct Case {
        int pos;
        BOOL forward;
        int expected;
    } cases[] = {
        {0, TRUE, 1}, {0, FALSE, -1}, {3, FALSE, 3}, {4, TRUE, 4}, {7, TRUE, 8}, {6, FALSE, 6},
        {2, TRUE, 1}, {2, FALSE, 3},  // a delimiter at pos itself
        {8, TRUE, 8}, {20, FALSE, 20}, {-3, TRUE, -3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QvFindOneOf(c.pos, text, c.forward, dots), c.expected) << c.pos << " " << c.forward;
    // Clamped into the text: a delimiter at index 0 met walking forward.
    EXPECT_EQ(QvFindOneOf(0, CString(u".x"), TRUE, dots), 0);
    EXPECT_EQ(QvFindOneOf(0, CString(u"abc"), TRUE, CString()), 3);
}

TEST(OperandTokens, GetTokenBoundsAndTrimming) {
    const CString text(u"A + Bee");
    const CString set(u"+");
    int start = 99, end = 99;
    EXPECT_EQ(A(QvGetToken(5, text, set, start, end)), "Bee");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 7);
    EXPECT_EQ(A(QvGetToken(0, text, set, start, end)), "A");
    EXPECT_EQ(start, -1);
    EXPECT_EQ(end, 1);
    // On the delimiter itself start passes end.
    EXPECT_EQ(A(QvGetToken(2, text, set, start, end)), "");
    EXPECT_GT(start, end);
    // At the length: both bounds are the length.
    EXPECT_EQ(A(QvGetToken(7, text, set, start, end)), "");
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 7);
    // Outside the text: nothing written.
    start = end = 42;
    EXPECT_EQ(A(QvGetToken(8, text, set, start, end)), "");
    EXPECT_EQ(A(QvGetToken(-1, text, set, start, end)), "");
    EXPECT_EQ(A(QvGetToken(0, CString(), set, start, end)), "");
    EXPECT_EQ(start, 42);
    EXPECT_EQ(end, 42);
    EXPECT_EQ(A(QvGetToken(1, CString(u"x.y"), CString(u"."))), "");
}

TEST(OperandTokens, TagOperandAroundPosition) {
    struct Case {
        const char16_t* text;
        int pos;
        eTokenOptions option;
        const char* expected;
    } cases[] = {
        {u"Tag[5].Mem", 0, eTokenNameParts, "Tag[5]"},
        {u"Tag[5].Mem", 4, eTokenNameParts, "5"},
        {u"Tag[5].Mem", 8, eTokenNameParts, "Mem"},
        {u"Tag[5].Mem", 0, eTokenWholeTag, "Tag[5].Mem"},
        {u"Tag[5].Mem", 4, eTokenWholeTag, "Tag[5].Mem"},
        {u"Tag[5].Mem", 8, eTokenWholeTag, "Tag[5].Mem"},
        {u"Tag[5].Mem", 0, eTokenArgument, "Tag[5].Mem"},
        {u"Tag[5].Mem", 4, eTokenArgument, "Tag[5].Mem"},
        {u"Tag[5].Mem", 8, eTokenArgument, "Tag[5].Mem"},
        {u"Tag[5].Mem", 0, eTokenSubscripts, "Tag[5].Mem"},
        {u"Tag[5].Mem", 4, eTokenSubscripts, "5"},
        {u"Tag[5].Mem", 8, eTokenSubscripts, "Tag[5].Mem"},
        {u"Arr[Idx[2]].Bit", 0, eTokenNameParts, "Arr[Idx[2]]"},
        {u"Arr[Idx[2]].Bit", 5, eTokenNameParts, "Idx[2]"},
        {u"Arr[Idx[2]].Bit", 13, eTokenSubscripts, "Arr[Idx[2]].Bit"},
        {u"MOV(Src[1],Dst)", 5, eTokenArgument, "Src[1]"},
        {u"A + B[3]", 0, eTokenNameParts, "A"},
        {u"A + B[3]", 4, eTokenSubscripts, "B[3]"},
        {u"Tag", 3, eTokenNameParts, ""},
    };
    for (const Case& c : cases) {
        BOOL found = FALSE;
        EXPECT_EQ(Operand(c.text, c.pos, c.option, &found), c.expected) << A(CString(c.text)) << " @" << c.pos
                                                                         << " option " << c.option;
        EXPECT_TRUE(found);
    }
}

TEST(OperandTokens, TagOperandOnDelimiterIsRefused) {
    BOOL found = TRUE;
    Operand(u"Tag[5].Mem", 3, eTokenNameParts, &found);
    EXPECT_FALSE(found);
    Operand(u"A + B", 2, eTokenWholeTag, &found);
    EXPECT_FALSE(found);
}

TEST(OperandTokens, TagTokenWithinOperand) {
    struct Case {
        const char16_t* operand;
        int expected;
    } cases[] = {
        {u"Tag+1", 3},         // no brackets: the delimiter's own index
        {u"Tag", -1},
        {u"+Tag", 0},
        {u"Tag[1]+2", 5},      // with brackets: the index before the delimiter
        {u"Tag[a+b]", -1},     // inside brackets nothing ends the tag
        {u"Tag[x[1] ]*3", 9},
        {u"\"a b\"[1] x", 7},  // a quote opening the operand hides its blanks
        {u"[1]+x", 2},
        {u"x [1]", 0},
    };
    for (const Case& c : cases) {
        CString operand(c.operand);
        EXPECT_EQ(QvFindTagTokenWithinOperand(operand), c.expected) << A(operand);
    }
}

TEST(OperandTokens, SeparateElementsFromTag) {
    struct Case {
        const char16_t* text;
        BOOL keepEmbedded;
        BOOL result;
        const char* tag;
        const char* elements;
    } cases[] = {
        {u"MyTag.Member", FALSE, TRUE, "MyTag", "Member"},
        {u"MyTag[3].Bit", FALSE, TRUE, "MyTag", "[3].Bit"},
        {u"MyTag[3, 4].Bit", FALSE, TRUE, "MyTag", "[3, 4].Bit"},
        {u"MyTag[Idx].Bit", FALSE, TRUE, "MyTag", ""},
        {u"MyTag[Idx].Bit", TRUE, TRUE, "MyTag", "[Idx].Bit"},
        {u"MyTag.Member+1", FALSE, TRUE, "MyTag", "Member"},
        {u"MyTag", FALSE, FALSE, "MyTag", ""},
        {u"16#FF", FALSE, FALSE, "16#FF", ""},
        {u"??", FALSE, FALSE, "??", ""},
        {u"", FALSE, FALSE, "", ""},
    };
    for (const Case& c : cases) {
        CString tag(u"x"), elements(u"y");
        EXPECT_EQ(QvSeperateElementsFromTag(CString(c.text), c.keepEmbedded, tag, elements), c.result)
            << A(CString(c.text));
        EXPECT_EQ(A(tag), c.tag) << A(CString(c.text));
        EXPECT_EQ(A(elements), c.elements) << A(CString(c.text));
    }
}

TEST(OperandTokens, EmbeddedTagsInSubscripts) {
    EXPECT_FALSE(QvDoesArrayPossiblyContainEmbeddedTags(CString(u"[1,2][3 .4]")));
    EXPECT_TRUE(QvDoesArrayPossiblyContainEmbeddedTags(CString(u"[1][i]")));
    EXPECT_TRUE(QvDoesArrayPossiblyContainEmbeddedTags(CString(u"[1+2]")));
    EXPECT_FALSE(QvDoesArrayPossiblyContainEmbeddedTags(CString(u"[1].x")));
    EXPECT_FALSE(QvDoesArrayPossiblyContainEmbeddedTags(CString(u"[abc")));
    EXPECT_FALSE(QvDoesArrayPossiblyContainEmbeddedTags(CString()));
}

TEST(OperandTokens, InstructionOperand) {
    struct Case {
        const char16_t* instruction;
        const char16_t* name;
        BOOL result;
        const char* value;
        const char* nameAfter;
    } cases[] = {
        {u"(Source:=Tag1,Dest:=Tag2[3])", u"Dest", TRUE, "Tag2[3]", "Dest:="},
        {u"(Source:=Tag1,Dest:=Tag2[3])", u"Source", TRUE, "Tag1", "Source:="},
        {u"(In:=A,Out=>B)", u"Out", TRUE, "B", "Out=>"},
        {u"(Src:=F(x,y),Dst:=Z)", u"Src", TRUE, "F(x,y)", "Src:="},
        {u"(A:=Arr[1,2] ,B:=2)", u"A", TRUE, "Arr[1,2]", "A:="},
        {u"  (A:=\"x,y\",B:=2)", u"A", TRUE, "\"x,y\"", "A:="},
        {u"(A:=1;B:=2)", u"A", FALSE, "", "A:="},
        {u"X(A:=1)", u"A", FALSE, "", "A"},
        {u"(Dest:=X", u"Dest", TRUE, "", "Dest:="},
        {u"(Dest:=", u"Dest", FALSE, "", "Dest:="},
        {u"(Other:=1)", u"Dest", FALSE, "", "Dest"},
    };
    for (const Case& c : cases) {
        CString instruction(c.instruction), name(c.name), value(u"stale");
        EXPECT_EQ(QvGetInstructionOperand(instruction, name, value), c.result) << A(CString(c.instruction));
        EXPECT_EQ(A(value), c.value) << A(CString(c.instruction));
        EXPECT_EQ(A(name), c.nameAfter) << A(CString(c.instruction));
    }
    CString empty, name(u"A"), value;
    EXPECT_FALSE(QvGetInstructionOperand(empty, name, value));
    CString instruction(u"(A:=1)"), noName;
    EXPECT_FALSE(QvGetInstructionOperand(instruction, noName, value));
}

TEST(OperandTokens, PossibleExpression) {
    EXPECT_TRUE(QvIsPossibleExpression(CString(u"A+B")));
    EXPECT_TRUE(QvIsPossibleExpression(CString(u"A>=B")));
    EXPECT_FALSE(QvIsPossibleExpression(CString(u"Arr[i+1]")));
    EXPECT_FALSE(QvIsPossibleExpression(CString(u"Tag.Member")));
    EXPECT_FALSE(QvIsPossibleExpression(CString()));
}

TEST(OperandTokens, OlderNotation) {
    struct Case {
        const char16_t* neutral;
        const char* older;
    } cases[] = {
        {u"ADD(A,(B))", "ADD{A,(B)}"},
        {u"MSG(\"a)b\",C)", "MSG{\"a)b\",C}"},
        {u"x)", "x)"},
        {u"\"x\" A(B)", "\"x\" A{B}"},  // quotes outside a call are not special
        {u"F(\"(\" B)", "F{\"(\" B}"},
        {u"A(B", "A{B"},
    };
    for (const Case& c : cases) {
        CString text(c.neutral);
        EXPECT_EQ(QvConvertNeutralTextStringToDunmoreString(text), text.GetLength());
        EXPECT_EQ(A(text), c.older);
    }
    CString text(u"ADD{A,(B)} \"{x}\"");
    QvConvertNeutralTextStringFromDunmoreString(text);
    EXPECT_EQ(A(text), "ADD(A,(B)) \"(x)\"");
    QvReplaceChar(u'(', u'<', text);
    EXPECT_EQ(A(text), "ADD<A,<B)) \"<x)\"");
}

using OperandExports = PlatformTest;

TEST_F(OperandExports, PlainNamesAreExported) {
    for (const char* name : {"QvIsNumeric", "QvGetDecimalValueFromString", "QvMakeFloatIfNeeded", "QvFindOneOf",
                             "QvFindTagTokenWithinOperand", "QvIsPossibleExpression", "QvToStrWithCommas",
                             "ConvertOctStringToDec", "QvConvertNeutralTextStringToDunmoreString",
                             "QvConvertNeutralTextStringFromDunmoreString"}) {
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
        EXPECT_NE(GetProcAddress(QvGetInstanceHandle(), name), nullptr) << name;
    }
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(QvGetInstanceHandle(), "QvIsNumeric")),
              reinterpret_cast<void*>(&QvIsNumeric));
}
