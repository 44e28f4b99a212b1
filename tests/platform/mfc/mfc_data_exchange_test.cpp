// Dialog data exchange: OnInitDialog fills the controls through UpdateData(FALSE), DDX_Control
// subclasses a control once, a failed validation keeps the dialog open with the focus on the
// culprit, and a control that is missing ends the dialog before it shows.
#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/input.h"

namespace {

using namespace dialog_test;

constexpr int kLabel = 10;
constexpr int kName = 11;

Template Form() {
    Template t;
    t.items = {
        {WS_CHILD | WS_VISIBLE, kLabel, {}, kStatic, u"Name:"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, kName, {}, kEdit, u""},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, IDOK, kPushClass, 0, u"OK"},
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, IDCANCEL, kPushClass, 0, u"Cancel"},
    };
    return t;
}

// Ties the label and the edit to members; the name must not be empty.
class NameDialog : public CDialog {
public:
    CStatic label;
    CEdit name;
    CStatic extra;
    CString value = u"first";
    int missingId = 0;  // a control id that the exchange asks for but the template lacks
    std::vector<BOOL> directions;

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        directions.push_back(pDX->m_bSaveAndValidate);
        DDX_Control(pDX, kLabel, label);
        DDX_Control(pDX, kName, name);
        if (missingId) DDX_Control(pDX, missingId, extra);
        if (pDX->m_bSaveAndValidate) {
            CString text;
            name.GetWindowText(text);
            if (text.IsEmpty()) {
                pDX->PrepareEditCtrl(kName);
                pDX->Fail();
            }
            value = text;
        } else {
            name.SetWindowText(value);
        }
    }
};

using DataExchangeTest = DialogTest;

TEST_F(DataExchangeTest, InitialisationFillsTheControlsAndSubclassesThemOnce) {
    std::vector<BYTE> bytes = Build(Form());
    Block block(bytes);
    NameDialog dlg;
    ASSERT_TRUE(dlg.CreateIndirect(block.get()));
    EXPECT_EQ(dlg.directions, std::vector<BOOL>{FALSE});
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kLabel)), &dlg.label);
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kName)), &dlg.name);
    CString shown;
    dlg.name.GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"first"));

    // Again: the controls stay with their objects, the text is read back.
    dlg.name.SetWindowText(u"second");
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.value, CString(u"second"));
    EXPECT_EQ(CWnd::FromHandlePermanent(::GetDlgItem(dlg.m_hWnd, kName)), &dlg.name);

    // A failed validation answers FALSE and puts the focus on the edit, its text selected.
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDOK));
    dlg.name.SetWindowText(u"");
    EXPECT_FALSE(dlg.UpdateData(TRUE));
    EXPECT_EQ(::GetFocus(), dlg.name.m_hWnd);
    EXPECT_EQ(dlg.value, CString(u"second")) << "the member keeps its value";
    dlg.DestroyWindow();

    CWnd none;
    EXPECT_FALSE(none.UpdateData(FALSE)) << "no window, no exchange";
}

TEST_F(DataExchangeTest, OkEndsTheDialogOnlyWhenTheDataValidates) {
    std::vector<BYTE> bytes = Build(Form());
    Block block(bytes);
    NameDialog dlg;
    dlg.value = u"";
    ASSERT_TRUE(dlg.InitModalIndirect(block.get()));
    int focusAfterFirstOk = 0;
    qvtest::RespondToModalDialogs([&](HWND d) {
        ::SetFocus(::GetDlgItem(d, IDOK));
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
        focusAfterFirstOk = ::GetDlgCtrlID(::GetFocus());
        ::SetWindowTextW(::GetDlgItem(d, kName), u"Motor_Run");
        ::SendMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.value, CString(u"Motor_Run"));
    EXPECT_EQ(focusAfterFirstOk, kName) << "the first OK failed and went back to the edit";
}

TEST_F(DataExchangeTest, AMissingControlEndsTheDialogBeforeItShows) {
    std::vector<BYTE> bytes = Build(Form());
    Block block(bytes);
    NameDialog dlg;
    dlg.missingId = 99;
    ASSERT_TRUE(dlg.InitModalIndirect(block.get()));
    bool shown = false;
    qvtest::RespondToModalDialogs([&](HWND) { shown = true; });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_FALSE(shown);
}

}  // namespace
