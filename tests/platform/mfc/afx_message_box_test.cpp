// AfxMessageBox: the application's name as caption, the main window as owner, and prompts
// from the string table.
#include "mfc/afx_message_box.h"
#include "mfc/afxwin.h"
#include "qvtest/dialogs.h"
#include "support/platform_test.h"

namespace {

class AfxMessageBoxTest : public PlatformTest {};

TEST_F(AfxMessageBoxTest, TheBoxCarriesTheApplicationsNameAndIsOwnedByTheMainWindow) {
    CWinApp app(u"Plant Editor");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    app.m_pMainWnd = &main;
    qvtest::MessageBoxView seen;
    HWND owner = nullptr;
    qvtest::RespondToModalDialogs([&](HWND dialog) {
        qvtest::ReadMessageBox(dialog, &seen);
        owner = ::GetParent(dialog);
        qvtest::PressMessageBoxButton(dialog, IDNO);
    });
    EXPECT_EQ(AfxMessageBox(u"Save the changes?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.caption, u"Plant Editor");
    EXPECT_EQ(seen.text, u"Save the changes?");
    EXPECT_EQ(seen.icon, MB_ICONQUESTION);
    EXPECT_EQ(owner, main.GetSafeHwnd());

    // A prompt id that names no string shows an empty text.
    qvtest::RespondToMessageBoxes([&](const qvtest::MessageBoxView& view) {
        seen = view;
        return IDOK;
    });
    EXPECT_EQ(AfxMessageBox(65000u), IDOK);
    EXPECT_EQ(seen.text, u"");
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

}  // namespace
