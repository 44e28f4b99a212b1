// F1 as the framework's help request: in a modal dialog through the message filter the
// framework sets, in a modeless dialog and in other windows through the thread's message
// pump. WM_COMMANDHELP goes to the active window (a dialog adding its template's context);
// unanswered, the request reaches CWinApp::WinHelp.
#include <gtest/gtest.h>

#include <memory>

#include "mfc/afxwin.h"
#include "mfc/message_map.h"
#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/help.h"
#include "qvtest/input.h"
#include "win32/message_queue.h"

namespace {

using namespace dialog_test;

constexpr UINT kTemplateId = 2001;

// Answers WM_COMMANDHELP with `answer`, recording the context it was handed.
class HelpDialog : public CDialog {
public:
    LRESULT answer = FALSE;
    std::vector<LPARAM> asked;
    afx_msg LRESULT OnCommandHelp(WPARAM, LPARAM lParam) {
        asked.push_back(lParam);
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HelpDialog, CDialog)
ON_MESSAGE(WM_COMMANDHELP, &HelpDialog::OnCommandHelp)
END_MESSAGE_MAP()

Template Form() {
    Template t;
    t.items = {
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, {}, kEdit, u"tag"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, IDOK, kPushClass, 0, u"OK"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDCANCEL, kPushClass, 0, u"Cancel"},
    };
    return t;
}

class F1HelpTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(
            main.CreateEx(0, nullptr, u"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        app.m_pMainWnd = &main;
        app.m_pszHelpFilePath = u"Environment.chm";
        block = std::make_unique<Block>(bytes);  // after the reset, which frees global memory
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        main.DestroyWindow();
        DialogTest::TearDown();
    }
    // The application's own loop, until the queue is empty.
    void PumpApp() {
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!app.PumpMessage()) break;
    }
    std::vector<BYTE> bytes = Build(Form());
    std::unique_ptr<Block> block;
    CWinApp app{u"F1HelpTest"};
    CWnd main;
};

TEST_F(F1HelpTest, InAModalDialogF1AsksTheDialogThenTheApplication) {
    struct Case {
        LRESULT answer;
        size_t helpRequests;
    };
    for (Case c : {Case{TRUE, 0}, Case{FALSE, 1}}) {
        qvtest::ClearHelpRequests();
        HelpDialog dlg;
        dlg.answer = c.answer;
        dlg.m_nIDHelp = kTemplateId;
        ASSERT_TRUE(dlg.InitModalIndirect(block->get(), &main));
        // The loop goes on after the help: Esc still ends it.
        qvtest::RespondToModalDialogs([](HWND) {
            qvtest::PressKey(VK_F1);
            qvtest::PressKey(VK_ESCAPE);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(dlg.asked.size(), 1u) << "answer " << c.answer;
        EXPECT_EQ(dlg.asked[0], static_cast<LPARAM>(HID_BASE_RESOURCE + kTemplateId));
        const std::vector<qvtest::HelpRequest> requests = qvtest::HelpRequests();
        ASSERT_EQ(requests.size(), c.helpRequests);
        if (!requests.empty()) {
            EXPECT_EQ(requests[0].command, HELP_CONTEXT);
            EXPECT_EQ(requests[0].data, HID_BASE_RESOURCE + kTemplateId);
            EXPECT_EQ(requests[0].window, main.m_hWnd);
        }
    }
}

TEST_F(F1HelpTest, InAModelessDialogTheApplicationsPumpTakesF1) {
    HelpDialog dlg;
    dlg.answer = TRUE;
    ASSERT_TRUE(dlg.CreateIndirect(block->get(), &main));
    ::ShowWindow(dlg.m_hWnd, SW_SHOW);
    ::SetActiveWindow(dlg.m_hWnd);
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, 10));

    qvtest::PressKey(VK_F1);
    PumpApp();
    ASSERT_EQ(dlg.asked.size(), 1u);
    EXPECT_EQ(dlg.asked[0], 0) << "no template id, no context";

    // Shift+F1 is the help mode's key, not F1 help.
    qvtest::KeyDown(VK_SHIFT);
    qvtest::PressKey(VK_F1);
    qvtest::KeyUp(VK_SHIFT);
    PumpApp();
    EXPECT_EQ(dlg.asked.size(), 1u);
    EXPECT_TRUE(qvtest::HelpRequests().empty());
    dlg.DestroyWindow();
}

TEST_F(F1HelpTest, F1InAWindowNobodyAnswersOpensTheHelpContents) {
    ::SetActiveWindow(main.m_hWnd);
    ::SetFocus(main.m_hWnd);
    qvtest::PressKey(VK_F1);
    PumpApp();
    const std::vector<qvtest::HelpRequest> requests = qvtest::HelpRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].command, HELP_FINDER);
    EXPECT_EQ(requests[0].file, u"Environment.chm");
}

}  // namespace
