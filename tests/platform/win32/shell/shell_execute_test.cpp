// ShellExecuteW: the open of a document or an address reaches the host's handler as that
// text only; programs, parameters and other verbs are refused; no handler means no association.
#include <gtest/gtest.h>

#include <fstream>

#include "qvtest/files.h"
#include "qvtest/kernel.h"
#include "qvtest/shell.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/shell.h"
#include "win32/windows_core.h"

namespace {

// Opens are sent through ShellExecuteW and judged twice: by the number packed into the returned
// HINSTANCE, which Result unpacks, and by what the qvtest host recorded. The fixture supplies one
// real document, and each test chooses whether a handler answers and with what number.
// ShellRequests also lists calls that were refused, while ShellOpens shows what was passed on to
// the handler.
INT_PTR Result(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

class ShellExecuteTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // The temporary stream closes at the end of this statement, so the document is complete
        // before a test asks for it as C:\manual.pdf. Without it those opens would meet a missing
        // file instead of the answer under test.
        std::ofstream(qvtest::ScratchDirectory() + "/manual.pdf") << "pdf";
    }
};

TEST_F(ShellExecuteTest, WithoutAHandlerEveryOpenIsRefusedAsUnassociated) {
    EXPECT_EQ(Result(ShellExecuteW(nullptr, u"open", u"https://example.com/help", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
    // A null verb is treated as "open", so the outcome matches the call above.
    EXPECT_EQ(Result(ShellExecuteW(nullptr, nullptr, u"C:\\manual.pdf", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
    ASSERT_EQ(qvtest::ShellRequests().size(), 2u);
    EXPECT_FALSE(qvtest::ShellRequests()[0].handled);
}

TEST_F(ShellExecuteTest, AnOpenReachesTheHandlerAsTheTargetTextAndShowCommand) {
    // Results above 32 mean success for ShellExecuteW, so 42 cannot be mistaken for an SE_ERR
    // code.
    qvtest::AnswerShellOpens(42);
    HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(Result(ShellExecuteW(owner, u"open", u"https://example.com/a b?x=1&y", nullptr, nullptr, SW_SHOWNORMAL)),
              42);
    // The document was created in lower case, so finding it ignores case, while the handler still
    // receives the caller's spelling. Empty parameters count as none and do not cause a refusal.
    EXPECT_EQ(Result(ShellExecuteW(nullptr, nullptr, u"C:\\MANUAL.PDF", u"", nullptr, SW_MAXIMIZE)), 42);
    EXPECT_EQ(Result(ShellExecuteW(nullptr, u"OPEN", u"mailto:someone@example.com", nullptr, nullptr, SW_SHOW)), 42);
    const auto opens = qvtest::ShellOpens();
    ASSERT_EQ(opens.size(), 3u);
    // The space, question mark and ampersand arrive as they were given, neither escaped nor split.
    EXPECT_EQ(opens[0].target, u"https://example.com/a b?x=1&y");
    EXPECT_TRUE(opens[0].address);
    EXPECT_EQ(opens[0].owner, owner);
    EXPECT_EQ(opens[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(opens[1].target, u"C:\\MANUAL.PDF");
    EXPECT_FALSE(opens[1].address);
    EXPECT_EQ(opens[1].show, SW_MAXIMIZE);
    EXPECT_TRUE(opens[2].address);
}

TEST_F(ShellExecuteTest, TheHandlersRefusalIsTheResult) {
    qvtest::AnswerShellOpens(SE_ERR_ACCESSDENIED);
    EXPECT_EQ(Result(ShellExecuteW(nullptr, u"open", u"https://example.com", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_ACCESSDENIED);
    // Removing the handler brings back the unassociated answer; the earlier refusal is not
    // remembered.
    qvtest::RemoveShellOpenHandler();
    EXPECT_EQ(Result(ShellExecuteW(nullptr, u"open", u"https://example.com", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_NOASSOC);
}

// Nothing of these reaches the handler, and no program is started.
TEST_F(ShellExecuteTest, ProgramsParametersOtherVerbsAndMissingDocumentsAreRefused) {
    // A program is installed so that the empty ProgramStarts list at the end proves a refusal, not
    // merely that there was nothing to start.
    ASSERT_TRUE(qvtest::SetTrustedProgramDirectory(u"C:\\Bin"));
    qvtest::InstallProgram(u"tool.exe", [](const std::u16string&, UINT) {});
    qvtest::AnswerShellOpens(42);
    struct Case {
        LPCWSTR verb;
        LPCWSTR file;
        LPCWSTR parameters;
        INT_PTR result;
    };
    // The extension is judged without regard to case, and for web addresses too: TOOL.Cmd is
    // denied although only tool.exe was installed, and so is setup.exe behind https. A missing
    // file in an existing folder and a missing folder give different codes, while an empty or null
    // name counts as a file not found.
    const Case cases[] = {
        {u"open", u"C:\\Bin\\tool.exe", nullptr, SE_ERR_ACCESSDENIED},
        {u"open", u"C:\\Bin\\TOOL.Cmd", nullptr, SE_ERR_ACCESSDENIED},
        {u"open", u"https://example.com/setup.exe", nullptr, SE_ERR_ACCESSDENIED},
        {u"open", u"C:\\manual.pdf", u"/p & del *", SE_ERR_ACCESSDENIED},
        {u"print", u"C:\\manual.pdf", nullptr, SE_ERR_NOASSOC},
        {u"explore", u"C:\\", nullptr, SE_ERR_NOASSOC},
        {u"runas", u"C:\\manual.pdf", nullptr, SE_ERR_NOASSOC},
        {u"open", u"C:\\missing.pdf", nullptr, ERROR_FILE_NOT_FOUND},
        {u"open", u"C:\\nowhere\\missing.pdf", nullptr, ERROR_PATH_NOT_FOUND},
        {u"open", u"", nullptr, ERROR_FILE_NOT_FOUND},
        {u"open", nullptr, nullptr, ERROR_FILE_NOT_FOUND},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Result(ShellExecuteW(nullptr, c.verb, c.file, c.parameters, nullptr, SW_SHOWNORMAL)), c.result)
            << (c.file ? std::string(c.file, c.file + std::char_traits<char16_t>::length(c.file)) : "null");
    EXPECT_TRUE(qvtest::ShellOpens().empty());
    EXPECT_TRUE(qvtest::ProgramStarts().empty());
    // Each row is still logged as a request, although none became an open.
    EXPECT_EQ(qvtest::ShellRequests().size(), std::size(cases));
}

}  // namespace
