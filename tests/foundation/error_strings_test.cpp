// Error-code texts: the table, the host's descriptions and the generic texts.
#include "foundation/error_strings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "qvtest/host.h"
#include "support/case_name.h"
#include "support/cstring_print.h"
#include "support/platform_test.h"

namespace {

struct CodeCase {
    const char* name;
    LONG code;
    UINT id;
    const char16_t* text;
};

class ErrorStringTest : public PlatformTest, public ::testing::WithParamInterface<CodeCase> {};

LONG Code(unsigned bits) { return static_cast<LONG>(bits); }


}  // namespace

// The generic texts are formatted as messages, whose line break is a carriage return and a line feed.
TEST_P(ErrorStringTest, CodeGivesItsIdAndText) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(AF_GetErrorStringID(c.code), c.id);
    EXPECT_EQ(AF_GetErrorString(c.code), CString(c.text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrorStringTest,
    ::testing::Values(
        CodeCase{"Unexpected", Code(0x8000FFFF), 2201, u"An unexpected error occurred."},
        CodeCase{"Fail", Code(0x80004005), 2209, u"There was an unspecified failure."},
        CodeCase{"AlreadyExistsSystem", 0xB7, 2608, u"It already exists."},
        CodeCase{"AlreadyExistsShared", Code(0x80042003), 2608, u"It already exists."},
        CodeCase{"SuccessCode", 0x00042901, 2545, u"Program doesn't have associated main routine."},
        CodeCase{"VerifyFailed", Code(0x80042C41), 2716, u"Routine failed to verify."},
        // The insert stays unfilled: callers format it with their own text.
        CodeCase{"UnexplainedKeepsInsert", Code(0x80042C50), 2730, u"%1!s!: Unknown or unexplained error occurred."},
        CodeCase{"OutOfMemory", Code(0x80042981), 3080, u"Controller out of memory."},
        CodeCase{"Mendrel", Code(0x80042509), 2562, u"An error occurred in a call to Mendrel."},
        CodeCase{"TimedOut", Code(0x8004250D), 2561, u"Communications timed out."},
        CodeCase{"Unknown", Code(0x80040000), 0, u"\r\nCode = 80040000."},
        CodeCase{"ServicesRange", Code(0x80042990), 0,
                 u"Unknown controller services communications error.\r\nCode = 80042990."},
        CodeCase{"ServicesRangeLast", Code(0x800429DF), 0,
                 u"Unknown controller services communications error.\r\nCode = 800429DF."},
        CodeCase{"PastServicesRange", Code(0x800429E0), 0, u"\r\nCode = 800429E0."},
        CodeCase{"Zero", 0, 0, u"\r\nCode = 0."}),
    test_support::CaseName());

TEST_F(PlatformTest, ErrorTableKeepsItsOrderAndSize) {
    // Codes shared by several entries answer with the first.
    EXPECT_EQ(AF_GetErrorStringID(Code(0x8004200E)), 2614u);
    EXPECT_EQ(AF_GetErrorStringID(Code(0x8004202E)), 2934u);
    EXPECT_EQ(AF_GetErrorStringID(Code(0x800428A6)), 3358u);  // the last pair
    EXPECT_EQ(AF_GetErrorStringID(0x00042032), 2549u);
    EXPECT_EQ(AF_GetErrorStringID(Code(0x80042032)), 2934u);  // same low bits, other code

    ASSERT_EQ(QvCommStatusTableSize(), 150);
    const QvCommStatusEntry* table = QvCommStatusTable();
    EXPECT_EQ(table[0].status, 0x1u);
    EXPECT_EQ(table[149].status, 0xF01Du);
    EXPECT_EQ(table[149].stringId, 3170u);
    std::set<DWORD> statuses;
    for (int i = 0; i < 150; ++i) statuses.insert(table[i].status);
    EXPECT_EQ(statuses.size(), 150u);
    EXPECT_EQ(QvFindCommStatusStringId(0xFE), 3053u);
    EXPECT_EQ(QvFindCommStatusStringId(0x9999), 0u);
}

TEST_F(PlatformTest, HostDescribesCodesTheTableDoesNot) {
    qvtest::host::SetErrorDescription(Code(0x80040000), u"Tag is locked.", u"E_TAGLOCKED");
    EXPECT_EQ(AF_GetErrorString(Code(0x80040000)), CString(u"Tag is locked."));
    // The table comes first.
    qvtest::host::SetErrorDescription(Code(0x80042C41), u"Host text");
    EXPECT_EQ(AF_GetErrorString(Code(0x80042C41)), CString(u"Routine failed to verify."));
}

// Ids the table names whose text the string table lacks fall through instead of giving an
// empty message.
TEST_F(PlatformTest, CodeWithoutTextFallsThroughToHostThenGenericText) {
    ASSERT_EQ(AF_GetErrorStringID(Code(0x80042C00)), 2700u);
    EXPECT_EQ(AF_GetErrorString(Code(0x80042C00)), CString(u"\r\nCode = 80042C00."));
    qvtest::host::SetErrorDescription(Code(0x80042C00), u"Routine is open elsewhere.");
    EXPECT_EQ(AF_GetErrorString(Code(0x80042C00)), CString(u"Routine is open elsewhere."));
    // In the services range the generic text still says so.
    ASSERT_EQ(AF_GetErrorStringID(Code(0x80042989)), 3044u);
    EXPECT_EQ(AF_GetErrorString(Code(0x80042989)),
              CString(u"Unknown controller services communications error.\r\nCode = 80042989."));
}

TEST_F(PlatformTest, CommunicationStatusTexts) {
    EXPECT_EQ(AF_GetModuleErrorString(0x1), CString(u"Connection failure"));
    EXPECT_EQ(AF_GetModuleErrorString(0xF000), CString(u"Unknown Sottle error"));
    EXPECT_EQ(AF_GetModuleErrorString(0x9999), CString(u"An unknown error occurred.\r\nCode = 9999."));
    EXPECT_EQ(AF_GetModuleErrorString(0), CString(u"An unknown error occurred.\r\nCode = 0."));
    // A status the table names without a text gets the generic text, never an empty one.
    ASSERT_EQ(QvFindCommStatusStringId(0x2), 2994u);
    EXPECT_EQ(AF_GetModuleErrorString(0x2), CString(u"An unknown error occurred.\r\nCode = 2."));
}
