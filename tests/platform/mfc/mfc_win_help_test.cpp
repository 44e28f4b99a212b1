// CWinApp::WinHelp hands the request to WinHelpW with the main window and the help file;
// WinHelpW records it for tests, in order.
#include "mfc/afxwin.h"
#include "qvtest/help.h"
#include "support/platform_test.h"

namespace {

using WinHelpTest = PlatformTest;

TEST_F(WinHelpTest, TheApplicationsHelpReachesWinHelpWithItsFileAndMainWindow) {
    CWinApp app(u"WinHelpTest");
    app.m_pszHelpFilePath = u"C:\\Help\\Environment.chm";
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"Main", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
    app.m_pMainWnd = &main;
    app.WinHelp(0x30000 + 2004);
    app.WinHelp(0, HELP_FINDER);
    app.m_pMainWnd = nullptr;
    const std::vector<qvtest::HelpRequest> asked = qvtest::HelpRequests();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].window, main.m_hWnd);
    EXPECT_EQ(asked[0].file, u"C:\\Help\\Environment.chm");
    EXPECT_EQ(asked[0].command, HELP_CONTEXT);
    EXPECT_EQ(asked[0].data, 0x30000u + 2004u);
    EXPECT_EQ(asked[1].command, HELP_FINDER);
}

}  // namespace
