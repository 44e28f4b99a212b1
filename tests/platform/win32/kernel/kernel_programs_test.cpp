/*
 * Tests WinExec, which here starts programs registered with InstallProgram, and only from one
 * trusted directory. A start resolves the program part of the command line against that directory,
 * runs the registered callback and records the attempt. InstallTool's callback fills runs, so a
 * test can compare what WinExec returned with what really ran. Both the directory and the program
 * must be set up before a start succeeds.
 */
#include <cstring>
#include <string>
#include <vector>

#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/error_codes.h"
#include "win32/programs.h"

namespace {

constexpr UINT kShowNormal = 1;
constexpr UINT kShowMinimized = 2;
constexpr char16_t kTrusted[] = u"C:\\Program Files\\Env\\Bin";

struct ProgramRun {
    std::u16string commandLine;
    UINT show;
};

class WinExecTest : public PlatformTest {
protected:
    // The callback captures this fixture and appends to its runs, so the program must not be
    // started after the test object is gone.
    void InstallTool() {
        qvtest::InstallProgram(u"EnvTool.exe", [this](const std::u16string& commandLine, UINT show) {
            runs.push_back({commandLine, show});
        });
    }
    // Belongs to the fixture, so ResetPlatform leaves it alone.
    std::vector<ProgramRun> runs;
};

}  // namespace

TEST_F(WinExecTest, NothingStartsWithoutATrustedDirectory) {
    InstallTool();
    EXPECT_EQ(WinExec("EnvTool.exe", kShowNormal), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(WinExec("\"C:\\Program Files\\Env\\Bin\\EnvTool.exe\"", kShowNormal), static_cast<UINT>(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(runs.empty());
    // A directory that is not a plain absolute path is not trusted either.
    for (const char16_t* dir : {u"Env\\Bin", u"C:Env", u"C:\\Env\\..\\Bin", u"\\Env\\Bin", u""}) {
        // Relative, drive-relative, parent-containing, driveless and empty paths are refused, and
        // a refusal leaves no directory set, so even a bare name fails.
        EXPECT_FALSE(qvtest::SetTrustedProgramDirectory(dir));
        EXPECT_EQ(WinExec("EnvTool.exe", kShowNormal), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    }
    EXPECT_TRUE(runs.empty());
}

TEST_F(WinExecTest, ResolvesOnlyInsideTheTrustedDirectory) {
    ASSERT_TRUE(qvtest::SetTrustedProgramDirectory(kTrusted));
    InstallTool();
    struct Case {
        const char* commandLine;
        UINT result;
    };
    // WinExec reports success with a value above 31; here it is 33. A bare name that is not
    // installed gives ERROR_FILE_NOT_FOUND, as does a missing program inside the directory. A path
    // leading elsewhere, or written with dot parts or doubled separators, gives
    // ERROR_PATH_NOT_FOUND.
    const Case cases[] = {
        {"EnvTool.exe", 33},
        {"envtool.EXE /quiet", 33},
        {"envtool -x", 33},  // ".exe" is implied
        {"  EnvTool.exe", 33},
        {"\"C:\\Program Files\\Env\\Bin\\EnvTool.exe\" /a \"b c\"", 33},
        {"\"c:\\program files\\env\\bin\\ENVTOOL.EXE\"", 33},
        {"\"C:/Program Files/Env/Bin/EnvTool.exe\"", 33},
        {"Missing.exe", ERROR_FILE_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\Bin\\Missing.exe\"", ERROR_FILE_NOT_FOUND},
        {"", ERROR_FILE_NOT_FOUND},
        {"\"\"", ERROR_FILE_NOT_FOUND},
        // Unquoted, the program part ends at the first blank: "C:\Program".
        {"C:\\Program Files\\Env\\Bin\\EnvTool.exe", ERROR_PATH_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\Bin\\Sub\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\Bin\\..\\Bin\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\Bin\\.\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"\"C:\\Program Files\\Env\\Bin\\\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"\"D:\\Program Files\\Env\\Bin\\EnvTool.exe\"", ERROR_PATH_NOT_FOUND},
        {"..\\EnvTool.exe", ERROR_PATH_NOT_FOUND},
        {"..", ERROR_PATH_NOT_FOUND},
        {"Bin\\EnvTool.exe", ERROR_PATH_NOT_FOUND},
        {"\\Program Files\\Env\\Bin\\EnvTool.exe", ERROR_PATH_NOT_FOUND},
        {"C:EnvTool.exe", ERROR_PATH_NOT_FOUND},
        {"\\\\server\\share\\EnvTool.exe", ERROR_PATH_NOT_FOUND},
    };
    std::size_t expectedRuns = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(WinExec(c.commandLine, kShowNormal), c.result) << c.commandLine;
        if (c.result == 33) ++expectedRuns;
        // Checked after each case, so a refused command that still ran the callback shows up under
        // its own command line.
        EXPECT_EQ(runs.size(), expectedRuns) << c.commandLine;
    }
    // Every attempt is recorded in order with its result.
    std::vector<qvtest::ProgramStart> starts = qvtest::ProgramStarts();
    // Refused attempts count too, even the empty command line.
    ASSERT_EQ(starts.size(), std::size(cases));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Each char is widened to one char16_t, which is enough because the cases are plain ASCII.
        EXPECT_EQ(starts[i].commandLine, std::u16string(cases[i].commandLine, cases[i].commandLine + std::strlen(cases[i].commandLine)));
        EXPECT_EQ(starts[i].result, cases[i].result);
    }
    qvtest::ClearProgramStarts();
    EXPECT_TRUE(qvtest::ProgramStarts().empty());
}

TEST_F(WinExecTest, TheProgramReceivesTheWholeCommandLineAndShowCommand) {
    // Unlike kTrusted, this spelling ends in a backslash, and it must match the same paths.
    ASSERT_TRUE(qvtest::SetTrustedProgramDirectory(u"C:\\Program Files\\Env\\Bin\\"));
    InstallTool();
    ASSERT_EQ(WinExec("\"C:\\Program Files\\Env\\Bin\\EnvTool.exe\" -open \"My Project.acd\"", kShowMinimized), 33u);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].commandLine, u"\"C:\\Program Files\\Env\\Bin\\EnvTool.exe\" -open \"My Project.acd\"");
    EXPECT_EQ(runs[0].show, kShowMinimized);
}

TEST_F(WinExecTest, ResetForgetsDirectoryProgramsAndRecords) {
    qvtest::SetTrustedProgramDirectory(kTrusted);
    InstallTool();
    WinExec("EnvTool.exe", kShowNormal);
    qvtest::ResetPlatform();
    EXPECT_TRUE(qvtest::ProgramStarts().empty());
    EXPECT_EQ(WinExec("EnvTool.exe", kShowNormal), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    // With the directory set again, the failure below shows that the program registration is gone
    // too.
    qvtest::SetTrustedProgramDirectory(kTrusted);
    EXPECT_EQ(WinExec("EnvTool.exe", kShowNormal), static_cast<UINT>(ERROR_FILE_NOT_FOUND));
    // The one entry is from the start before the reset.
    EXPECT_EQ(runs.size(), 1u);
}
