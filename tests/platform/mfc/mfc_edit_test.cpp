// CEdit: creation, the members over the EDIT messages, and the notifications through the
// parent's message map or reflected to the control.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/clipboard.h"
#include "support/platform_test.h"

namespace {

// Creates edit controls under a parent window and compares what they report with exact expected
// values. Handlers in the parent and in the reflecting edit append a line to the shared Calls
// list, so one comparison checks which handlers ran, in what order and with what text. SetUp
// empties that list and creates the parent; a test must then point parent.edit at its control
// before the control can send a change. The second test follows one multiline text through
// selection, clipboard, undo, limits, margins and positions, so its steps depend on each other.
constexpr UINT kId = 300;

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Casts each UTF-16 unit to one char, which is enough for the ASCII texts used here; other
// characters would be cut down to their low byte.
std::string Narrow(const CString& s) {
    std::string out;
    for (int i = 0; i < s.GetLength(); ++i) out += static_cast<char>(s[i]);
    return out;
}

class CParentWnd : public CWnd {
public:
    // OnEditChange dereferences this without a null check, so it is set before the control is
    // created.
    CEdit* edit = nullptr;

protected:
    afx_msg void OnEditUpdate() { Calls().push_back("parent update"); }
    afx_msg void OnEditChange() {
        CString text;
        edit->GetWindowText(text);
        Calls().push_back("parent change " + Narrow(text));
    }
    afx_msg void OnEditMaxText() { Calls().push_back("parent max"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_EN_UPDATE(kId, &CParentWnd::OnEditUpdate)
    ON_EN_CHANGE(kId, &CParentWnd::OnEditChange)
    ON_EN_MAXTEXT(kId, &CParentWnd::OnEditMaxText)
END_MESSAGE_MAP()

// Handles its own changes; lets its parent see the update too.
class CReflectingEdit : public CEdit {
public:
    BOOL passUpdate = TRUE;

protected:
    afx_msg void OnChange() {
        CString text;
        GetWindowText(text);
        Calls().push_back("edit change " + Narrow(text));
    }
    // The result of an _EX reflection handler says whether the notification is finished: TRUE
    // stops it at the control, FALSE lets it go on to the parent. Hence passUpdate is inverted.
    afx_msg BOOL OnUpdate() {
        Calls().push_back("edit update");
        return !passUpdate;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectingEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CReflectingEdit::OnChange)
    ON_CONTROL_REFLECT_EX(EN_UPDATE, &CReflectingEdit::OnUpdate)
END_MESSAGE_MAP()

class MfcEditTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Calls().clear();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    }
    CParentWnd parent;
};

TEST_F(MfcEditTest, NotificationsReachTheParentsMapOrTheControlItself) {
    CEdit edit;
    parent.edit = &edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 5, 150, 25), &parent, kId));
    EXPECT_TRUE(edit.IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_EQ(::GetDlgCtrlID(edit.m_hWnd), static_cast<int>(kId));
    edit.SetWindowText(u"abc");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent update", "parent change abc"}));

    Calls().clear();
    // Three characters are present and the limit is 4, so of "de" only the "d" fits. The control
    // reports the overflow first, then the update and change for the shortened insertion.
    edit.LimitText(4);
    edit.SetSel(3, 3);
    edit.ReplaceSel(u"de");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent max", "parent update", "parent change abcd"}));

    CReflectingEdit own;
    parent.edit = &own;
    ASSERT_TRUE(own.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, CRect(5, 30, 150, 50), &parent, kId));
    Calls().clear();
    own.SetWindowText(u"x");
    // The control's handler takes the change; its _EX handler passes the update on.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"edit update", "parent update", "edit change x"}));
    own.passUpdate = FALSE;
    Calls().clear();
    own.SetWindowText(u"y");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"edit update", "edit change y"}));
}

TEST_F(MfcEditTest, TheMembersSendTheEditMessages) {
    CEdit edit;
    parent.edit = &edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                            CRect(5, 5, 200, 100), &parent, kId));
    edit.SetWindowText(u"first\r\nsecond line");
    EXPECT_EQ(edit.GetLineCount(), 2);
    EXPECT_EQ(edit.LineIndex(1), 7);
    EXPECT_EQ(edit.LineLength(7), 11);
    EXPECT_EQ(edit.LineFromChar(9), 1);
    WCHAR buffer[16] = {};
    EXPECT_EQ(edit.GetLine(1, buffer, 6), 6);
    // EM_GETLINE does not terminate the copied text, so the string is built with an explicit
    // length.
    EXPECT_EQ(std::u16string(buffer, 6), u"second");
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);

    edit.SetSel(7, 13);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 7);
    EXPECT_EQ(end, 13);
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(7, 13)));
    edit.Copy();
    EXPECT_EQ(qvtest::ClipboardText(), u"second");
    // Cutting leaves "first\r\n line"; pasting at index 0 then puts "second" in front of it.
    edit.Cut();
    edit.SetSel(0, 0);
    edit.Paste();
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"secondfirst\r\n line"));
    EXPECT_TRUE(edit.CanUndo());
    // This takes back only the paste, so the text is "first\r\n line" again and the selection 0 to
    // 5 below covers exactly "first".
    EXPECT_TRUE(edit.Undo());
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    edit.SetSel(0, 5);
    edit.Clear();
    edit.ReplaceSel(u"1st", TRUE);
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString(u"1st\r\n line"));
    EXPECT_TRUE(edit.CanUndo());

    EXPECT_TRUE(edit.GetModify());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
    edit.SetLimitText(50);
    EXPECT_EQ(edit.GetLimitText(), 50u);
    edit.SetMargins(4, 2);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(4, 2)));
    CRect r;
    edit.GetRect(&r);
    // The formatting rectangle starts after the left margin of 4 that was just set.
    EXPECT_EQ(r.left, 4);

    CPoint p = edit.PosFromChar(1);
    EXPECT_EQ(p.y, 0);
    EXPECT_GT(p.x, 4);
    // For a multiline control the high word carries the line number, so only the low word is
    // compared with the character index.
    EXPECT_EQ(LOWORD(static_cast<DWORD>(edit.CharFromPos(p))), 1);
    EXPECT_EQ(edit.PosFromChar(999), CPoint(-1, -1));

    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
    edit.SetReadOnly(FALSE);
    EXPECT_EQ(edit.GetStyle() & ES_READONLY, 0u);
}

}  // namespace
