#include "foundation/trace_dump.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qvtest/clock.h"
#include "qvtest/kernel.h"
#include "support/platform_test.h"
#include "win32/kernel.h"
#include "win32/user.h"

namespace {

// A stand-in for the outside trace program's window: it reads each text from the atom.
std::vector<std::u16string> g_received;

LRESULT CALLBACK TraceWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static UINT traceMessage = 0;
    traceMessage = RegisterWindowMessageW(u"*WM_TRACE_MSG");
    if (message == traceMessage) {
        WCHAR name[256] = {};
        UINT n = GlobalGetAtomNameW(static_cast<ATOM>(wParam), name, 256);
        g_received.emplace_back(name, n);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND CreateTraceWindow() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &TraceWindowProc;
    wc.lpszClassName = u"MfxTraceWindow";
    RegisterClassW(&wc);
    return CreateWindowExW(0, u"MfxTraceWindow", u"Trace", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                           nullptr, nullptr);
}

class TraceDumpTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        g_received.clear();
        // The library remembers its last start of the trace program for the whole process:
        // each case starts its clock far beyond the previous case's.
        static DWORD start = 0;
        start += 1000000;
        qvtest::InstallManualClock(start);
        qvtest::SetTrustedProgramDirectory(u"C:\\Program Files\\Env\\Bin");
    }
    void Write(const std::u16string& text) {
        file.Write(text.c_str(), static_cast<UINT>(text.size() * sizeof(WCHAR)));
    }
    Qv_CDumpFile file;
};

}  // namespace

TEST_F(TraceDumpTest, LongTextsAreCutTo123UnitsAndAnEllipsis) {
    ASSERT_NE(CreateTraceWindow(), nullptr);
    std::u16string exact(127, u'a');
    std::u16string longer = std::u16string(123, u'b') + u"cccccccccc";  // 133 units
    std::u16string one_more(128, u'd');
    Write(exact);
    Write(longer);
    Write(one_more);
    ASSERT_EQ(g_received.size(), 3u);
    EXPECT_EQ(g_received[0], exact);
    EXPECT_EQ(g_received[1], std::u16string(123, u'b') + u"...");
    EXPECT_EQ(g_received[2], std::u16string(123, u'd') + u"...");
    EXPECT_TRUE(qvtest::DebugOutput().empty());
    // Each atom is deleted once the window has read it.
    EXPECT_EQ(GlobalFindAtomW(exact.c_str()), 0);
}

TEST_F(TraceDumpTest, NothingHappensForNullDataOrZeroCount) {
    ASSERT_NE(CreateTraceWindow(), nullptr);
    file.Write(nullptr, 10);
    file.Write(u"text", 0);
    EXPECT_TRUE(g_received.empty());
    EXPECT_TRUE(qvtest::ProgramStarts().empty());
}

TEST_F(TraceDumpTest, WithoutWindowOrProgramEveryTextGoesToTheDebuggerAndTriesAStart) {
    Write(u"first");
    Write(u"second");
    std::vector<std::u16string> expected = {u"first", u"second"};
    EXPECT_EQ(qvtest::DebugOutput(), expected);
    ASSERT_EQ(qvtest::ProgramStarts().size(), 2u) << "each write tries to start the program again";
    EXPECT_EQ(qvtest::ProgramStarts()[0].commandLine, u"tracewin.exe");
    EXPECT_LE(qvtest::ProgramStarts()[0].result, 31u);
}

TEST_F(TraceDumpTest, AStartedProgramWhoseWindowShowsAtOnceReceivesTheText) {
    int starts = 0;
    qvtest::InstallProgram(u"tracewin.exe", [&](const std::u16string&, UINT show) {
        ++starts;
        EXPECT_EQ(show, static_cast<UINT>(SW_SHOW));
        CreateTraceWindow();
    });
    Write(u"hello");
    Write(u"again");
    EXPECT_EQ(starts, 1);
    std::vector<std::u16string> expected = {u"hello", u"again"};
    EXPECT_EQ(g_received, expected);
    EXPECT_TRUE(qvtest::DebugOutput().empty());
}

TEST_F(TraceDumpTest, ASlowProgramIsNotStartedAgainForEveryLine) {
    int starts = 0;
    qvtest::InstallProgram(u"tracewin.exe", [&](const std::u16string&, UINT) { ++starts; });
    for (int i = 0; i < 20; ++i) Write(u"line");
    EXPECT_EQ(starts, 1) << "one start while the program is still coming up";
    EXPECT_EQ(qvtest::DebugOutput().size(), 20u);
    qvtest::AdvanceClock(10000);
    Write(u"later");
    EXPECT_EQ(starts, 2) << "a program that never showed its window is started again later";
}

TEST_F(TraceDumpTest, TheProgramIsNeverLookedUpOutsideTheTrustedDirectory) {
    qvtest::SetTrustedProgramDirectory(u"");
    int starts = 0;
    qvtest::InstallProgram(u"tracewin.exe", [&](const std::u16string&, UINT) { ++starts; });
    Write(u"text");
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(qvtest::DebugOutput().size(), 1u);
}

TEST_F(TraceDumpTest, TheDumpContextIsMadeOnceAndWritesToTheTraceWindow) {
    ASSERT_NE(CreateTraceWindow(), nullptr);
    CDumpContext* dc = QvGetTraceDump();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(QvGetTraceDump(), dc);
    *dc << u"value " << 42;
    std::vector<std::u16string> expected = {u"value ", u"42"};
    EXPECT_EQ(g_received, expected);
    QvReleaseTraceDump();
    EXPECT_NE(QvGetTraceDump(), nullptr) << "made afresh after a release";
    QvReleaseTraceDump();
}
