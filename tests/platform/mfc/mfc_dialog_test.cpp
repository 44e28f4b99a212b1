// CDialog over the dialog manager: OnInitDialog on creation, IDOK and IDCANCEL to OnOK and
// OnCancel inside the scripted modal loop, the focus and default-button helpers.
#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/input.h"

namespace {

using namespace dialog_test;

// Runs a four-control dialog built from an in-memory template, once modeless and once modal.
// RecordingDialog counts each virtual call and then forwards to CDialog, so the counts show which
// route was taken while the base class still does the real work. Form describes the controls,
// Build turns them into template bytes, and Block supplies the pointer that the dialog is created
// from.
class RecordingDialog : public CDialog {
public:
    int inits = 0;
    int oks = 0;
    int cancels = 0;
    BOOL OnInitDialog() override {
        ++inits;
        return CDialog::OnInitDialog();
    }
    void OnOK() override {
        ++oks;
        CDialog::OnOK();
    }
    void OnCancel() override {
        ++cancels;
        CDialog::OnCancel();
    }
};

// The item order is the tab order: 10, 11, OK, Cancel. The extra 1 in the OK style is
// BS_DEFPUSHBUTTON, which makes IDOK the default button that GetDefID reports later.
Template Form() {
    Template t;
    t.items = {
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, {}, kEdit, u"name"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 11, {}, kEdit, u""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, IDOK, kPushClass, 0, u"OK"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDCANCEL, kPushClass, 0, u"Cancel"},
    };
    return t;
}

using MfcDialogTest = DialogTest;

TEST_F(MfcDialogTest, CreateIndirectAttachesTheObjectBeforeOnInitDialog) {
    std::vector<BYTE> bytes = Build(Form());
    Block block(bytes);
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(block.get()));
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    EXPECT_EQ(dlg.inits, 1);
    // CDialog::OnInitDialog returns TRUE, which leaves the dialog manager to focus the first tab
    // stop, control 10.
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dlg.m_hWnd, 10));
    dlg.GotoDlgCtrl(CWnd::FromHandle(::GetDlgItem(dlg.m_hWnd, 11)));
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dlg.m_hWnd, 11));
    dlg.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), ::GetDlgItem(dlg.m_hWnd, 10));
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDOK, DC_HASDEFID)));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(dlg.GetDefID(), static_cast<DWORD>(MAKELONG(IDCANCEL, DC_HASDEFID)));
    // Dialog units scale with the dialog font, so the expected value comes from the API instead of
    // a constant. The later check against 4 catches the case where neither call converted
    // anything.
    RECT r{0, 0, 4, 8}, expected{0, 0, 4, 8};
    dlg.MapDialogRect(&r);
    ::MapDialogRect(dlg.m_hWnd, &expected);
    EXPECT_EQ(r.right, expected.right);
    EXPECT_GT(r.right, 4);
    dlg.DestroyWindow();
}

TEST_F(MfcDialogTest, DoModalEndsThroughOnOkAndOnCancel) {
    std::vector<BYTE> bytes = Build(Form());
    Block block(bytes);
    struct Case {
        UINT key;
        INT_PTR result;
        int oks, cancels;
    };
    for (Case c : {Case{VK_RETURN, IDOK, 1, 0}, Case{VK_ESCAPE, IDCANCEL, 0, 1}}) {
        HWND seen = nullptr;
        // The responder has to be in place before DoModal, which does not return until the dialog
        // ends.
        qvtest::RespondToModalDialogs([&](HWND d) {
            seen = d;
            qvtest::PressKey(c.key);
        });
        RecordingDialog dlg;
        ASSERT_TRUE(dlg.InitModalIndirect(block.get()));
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_NE(seen, nullptr);
        EXPECT_EQ(dlg.inits, 1);
        EXPECT_EQ(dlg.oks, c.oks);
        EXPECT_EQ(dlg.cancels, c.cancels);
        // The window is gone once DoModal returns, and the object must no longer hold its handle.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
}

}  // namespace
