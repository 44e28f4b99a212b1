// The tree combo box through injected input: the drop-down tree with its expand boxes, leaf
// choices and ignored rows, close-ups that keep only allowed rows, the texts answered from the
// tree, the edit that searches the tree and hands Left and Right to it, the drop-down's place
// on the screen, the flicker-hiding move and the control-state XML.
#include "combo_fixture.h"
#include "qvtest/screen_capture.h"
#include "controls/combos/tree_combo_box.h"
#include "win32/edit_control.h"
#include "win32/monitors.h"
#include "win32/system_metrics.h"
#include "win32/version_info.h"
#include "win32/virtual_keys.h"

namespace combo_test {
namespace {

std::u16string Xml(const AF_GString& s) { return std::u16string(s.begin(), s.end()); }

// Branch rows may be allowed or not; the combo box records its own moves.
class TestTreeCombo : public AF_CTreeComboBoxEx {
public:
    bool allowBranches = true;
    std::vector<POINT> moves;

    bool IsItemAllowedToBeSelected(int row) override {
        if (!allowBranches && m_treeList.m_hWnd) {
            CTreeNode* node = m_treeList.RowNode(row);
            if (node && node->GetNumberOfChildren() > 0) return false;
        }
        return AF_CTreeComboBoxEx::IsItemAllowedToBeSelected(row);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_WINDOWPOSCHANGED) {
            const auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
            if (!(pos->flags & SWP_NOMOVE)) moves.push_back(POINT{pos->x, pos->y});
        }
        return AF_CTreeComboBoxEx::WindowProc(message, wParam, lParam);
    }
};

class TreeComboTest : public ComboFixture {
protected:
    // Rows while collapsed: 0 Controller Tags (Belt_Speed, Motor_Run, Pump_On), 1 Tasks
    // (MainTask (Conveyor)), 2 Zeta.
    void Make(DWORD style = CBS_DROPDOWNLIST, int x = 10, int y = 10, int dropHeight = 200) {
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_OWNERDRAWFIXED | style,
                                 CRect(x, y, x + 200, y + dropHeight), &parent, kComboId));
        tree = combo.GetListBox();
        ASSERT_NE(tree, nullptr);
        int tags = Add(u"Controller Tags", -1);
        Add(u"Belt_Speed", tags, 11);
        Add(u"Motor_Run", tags, 12);
        Add(u"Pump_On", tags, 13);
        int tasks = Add(u"Tasks", -1);
        int main = Add(u"MainTask", tasks);
        Add(u"Conveyor", main, 14);
        Add(u"Zeta", -1, 15);
        Pump();
        parent.commands.clear();
    }
    int Add(const char16_t* text, int parentHandle, DWORD data = 0) {
        int handle = -1;
        tree->AddItem(CString(text), 0, 1, data, parentHandle, &handle, false);
        return handle;
    }
    int Rows() { return static_cast<int>(tree->SendMessage(LB_GETCOUNT)); }
    void Drop() {
        combo.ShowDropDown(TRUE);
        Pump();
        parent.commands.clear();
    }
    // A point on a row of the dropped tree, on the screen.
    POINT OnRow(int row, int x) {
        const int height = static_cast<int>(tree->SendMessage(LB_GETITEMHEIGHT));
        const int top = static_cast<int>(tree->SendMessage(LB_GETTOPINDEX));
        POINT p{x, (row - top) * height + height / 2};
        ::ClientToScreen(tree->m_hWnd, &p);
        return p;
    }

    // Drops the list on Belt_Speed, moves two leaves down with the keyboard and clicks outside.
    void ExpectOutsideClickRestoresTheRowAtDropTime(DWORD style) {
        Make(style);
        combo.Expand(0);  // 0 Controller Tags, 1 Belt_Speed, 2 Motor_Run, 3 Pump_On, 4 Tasks, 5 Zeta
        ASSERT_EQ(combo.SelectItemFromIndex(1, false), 1);
        HWND edit = EditOf(combo.m_hWnd);
        ::SetFocus(edit ? edit : combo.m_hWnd);
        Drop();
        Press(VK_DOWN);
        Press(VK_DOWN);
        ASSERT_TRUE(combo.GetDroppedState());
        ASSERT_EQ(combo.GetCurSel(), 3);  // the combo box was told of each leaf on the way
        ClickScreen(POINT{kParentX + 390, kParentY + 390});
        EXPECT_FALSE(combo.GetDroppedState());
        EXPECT_EQ(combo.SendMessage(CB_GETCURSEL), 1);
        EXPECT_EQ(Text(combo.m_hWnd), u"Belt_Speed");
        if (edit) {
            EXPECT_EQ(Text(edit), u"Belt_Speed");
        }
    }

    TestTreeCombo combo;
    QV_CTreeComboBoxListBox* tree = nullptr;
};

TEST_F(TreeComboTest, TextsAreAnsweredFromTheTree) {
    Make();
    EXPECT_EQ(combo.SelectItemFromIndex(2, false), 2);
    WCHAR buffer[32] = {};
    EXPECT_EQ(combo.SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 15);
    EXPECT_EQ(std::u16string(buffer), u"Controller Tags");
    EXPECT_EQ(combo.SendMessage(CB_GETLBTEXTLEN, 1), 5);
    EXPECT_EQ(combo.SendMessage(CB_GETLBTEXTLEN, 40), 0);
    EXPECT_EQ(combo.SendMessage(CB_GETLBTEXT, 40, reinterpret_cast<LPARAM>(buffer)), -1);
    EXPECT_EQ(Text(combo.m_hWnd), u"Zeta");
    EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH), 4);
    // A small buffer gets a truncated, terminated text.
    WCHAR small[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(combo.SendMessage(WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::u16string(small), u"Ze");
    EXPECT_EQ(combo.GetCurSelItemData(), 15u);
    CString text;
    EXPECT_EQ(combo.GetLBItemText(40, text), -1);
    EXPECT_EQ(combo.GetItemCount(), 8);
    // The search of the tree reaches into collapsed branches.
    EXPECT_EQ(combo.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"pump")), 3);
    EXPECT_TRUE(tree->RowNode(0)->IsExpanded());
    EXPECT_EQ(combo.SelectItemFromIndex(-1, false), -1);
    EXPECT_EQ(combo.SelectItemFromIndex(combo.GetItemCount(), false), -1);
    EXPECT_EQ(combo.SelectItemFromItemData(14, true), 6);  // Tasks and MainTask opened
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Conveyor"));
    EXPECT_EQ(parent.Count(CBN_SELCHANGE), 1);
    EXPECT_EQ(combo.SelectItemFromString(CString(u"belt_speed"), false), 1);
}

TEST_F(TreeComboTest, ClicksOnExpandBoxesToggleBranchesAndKeepTheListOpen) {
    Make();
    Drop();
    const int before = WindowRect(tree->m_hWnd).bottom - WindowRect(tree->m_hWnd).top;
    ClickScreen(OnRow(0, 8));
    EXPECT_EQ(Rows(), 6);
    EXPECT_TRUE(combo.GetDroppedState());
    ClickScreen(OnRow(4, 8));  // Tasks
    EXPECT_EQ(Rows(), 7);
    ClickScreen(OnRow(5, 24));  // MainTask's box, one level in
    EXPECT_EQ(Rows(), 8);
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_GE(WindowRect(tree->m_hWnd).bottom - WindowRect(tree->m_hWnd).top, before);
    tree->SendMessage(LB_SETTOPINDEX, 0);  // the highlight scrolled the list
    ClickScreen(OnRow(0, 8));
    EXPECT_EQ(Rows(), 5);
    // A double click anywhere on a branch row toggles it too.
    qvtest::ClickAt(OnRow(1, 80).x, OnRow(1, 80).y);
    qvtest::AdvanceClock(50);
    qvtest::Click();
    Pump();
    EXPECT_FALSE(tree->RowNode(1)->IsExpanded());
    EXPECT_TRUE(combo.GetDroppedState());
    EXPECT_EQ(parent.Count(CBN_SELENDOK), 0);
}

TEST_F(TreeComboTest, ALeafClickedIsChosenAndTheListClosesWithTwoSelEndOks) {
    Make();
    combo.Expand(0);
    Drop();
    ClickScreen(OnRow(2, 60));
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Motor_Run"));
    EXPECT_EQ(combo.GetLastAllowedTreeSelection(), 2);
    // One from the choice, one from the close-up.
    EXPECT_EQ(parent.Count(CBN_SELENDOK), 2);
}

TEST_F(TreeComboTest, ABranchRowReachedWithTheKeyboardOpensTheClosedList) {
    Make();
    combo.SetCurSel(2);
    ::SetFocus(combo.m_hWnd);
    Press(VK_UP);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_TRUE(combo.GetDroppedState());
}

TEST_F(TreeComboTest, AHeaderRowClickIsIgnored) {
    Make();
    tree->AddHeader(CString(u"Header"));
    combo.SelectItemFromIndex(2, false);
    Drop();
    ::SetFocus(combo.m_hWnd);
    ClickScreen(OnRow(3, 60));
    EXPECT_TRUE(combo.GetDroppedState());
    // The pointer's highlight may rest on the header; closing keeps the choice.
    Press(VK_ESCAPE);
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Zeta"));
}

TEST_F(TreeComboTest, CloseUpsKeepOnlyAllowedRowsAndAlwaysPostSelEndOk) {
    Make();
    combo.allowBranches = false;
    Drop();
    ClickScreen(OnRow(2, 60));  // Zeta
    ASSERT_EQ(combo.GetLastAllowedTreeSelection(), 2);
    parent.commands.clear();
    ::SetFocus(combo.m_hWnd);
    Drop();
    Press(VK_UP);  // onto the Tasks branch
    EXPECT_EQ(combo.GetCurSel(), 1);
    Press(VK_RETURN);
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), 2);
    // The combo box's own for Enter, and the one posted on every close-up.
    EXPECT_EQ(parent.Count(CBN_SELENDOK), 2);
    parent.commands.clear();
    // Closing with no selection brings the last allowed row back; Esc posts as well.
    combo.SetCurSel(-1);
    Drop();
    Press(VK_ESCAPE);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(parent.Count(CBN_SELENDOK), 1);
    // An outside click leaves the row the list had when it dropped.
    Drop();
    qvtest::MovePointer(OnRow(0, 60).x, OnRow(0, 60).y);
    Pump();
    ClickScreen(POINT{kParentX + 390, kParentY + 390});
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Zeta"));
}

TEST_F(TreeComboTest, SelectingAnIndexBeyondTheRowsChangesNothing) {
    Make();
    ASSERT_EQ(combo.SelectItemFromIndex(2, false), 2);  // Zeta
    parent.commands.clear();
    // Eight nodes, three rows: the nodes under the collapsed branches have no row.
    for (int row : {3, 5, 7}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(combo.SelectItemFromIndex(row, true), -1);
        EXPECT_EQ(combo.GetCurSel(), 2);
    }
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Zeta"));
    EXPECT_EQ(parent.Count(CBN_SELCHANGE), 0);
    // Once shown, the last row can be chosen, and is notified.
    combo.Expand(0);
    EXPECT_EQ(combo.SelectItemFromIndex(5, true), 5);
    EXPECT_EQ(combo.GetCurSelDisplayText(), CString(u"Zeta"));
    EXPECT_EQ(combo.SelectItemFromIndex(6, true), -1);
    EXPECT_EQ(parent.Count(CBN_SELCHANGE), 1);
}

TEST_F(TreeComboTest, AnOutsideClickAfterKeyboardMovesRestoresTheRowAtDropTime) {
    ExpectOutsideClickRestoresTheRowAtDropTime(CBS_DROPDOWN);
}

TEST_F(TreeComboTest, AnOutsideClickAfterKeyboardMovesRestoresTheRowAtDropTimeWithoutAnEdit) {
    ExpectOutsideClickRestoresTheRowAtDropTime(CBS_DROPDOWNLIST);
}

TEST_F(TreeComboTest, ARowNotAllowedIsNeverRecordedAsTheLastAllowedOne) {
    Make();
    combo.allowBranches = false;
    combo.SetCurSel(0);  // a branch, with nothing allowed chosen before
    ::SetFocus(combo.m_hWnd);
    Drop();
    Press(VK_ESCAPE);
    EXPECT_EQ(combo.GetLastAllowedTreeSelection(), -1);
    EXPECT_EQ(combo.GetCurSel(), -1);
}

TEST_F(TreeComboTest, TheEditSearchesTheTreeWithoutCompletingTheText) {
    Make(CBS_DROPDOWN);
    HWND edit = EditOf(combo.m_hWnd);
    ASSERT_NE(combo.GetTreeEdit(), nullptr);
    ::SetFocus(edit);
    Type(u"mo");
    EXPECT_EQ(Text(edit), u"mo");
    EXPECT_TRUE(tree->RowNode(0)->IsExpanded());
    const int caret = static_cast<int>(tree->SendMessage(LB_GETCURSEL));
    EXPECT_EQ(tree->GetDisplayText(caret), CString(u"Motor_Run"));
    Type(u"x");
    EXPECT_EQ(Text(edit), u"mox");
}

TEST_F(TreeComboTest, LeftAndRightInTheEditActOnTheDroppedTree) {
    Make(CBS_DROPDOWN);
    HWND edit = EditOf(combo.m_hWnd);
    ::SetFocus(edit);
    combo.SetCurSel(0);
    Drop();
    Press(VK_RIGHT);
    EXPECT_EQ(Rows(), 6);
    Press(VK_LEFT);
    EXPECT_EQ(Rows(), 3);
    // Closed: the keys move the edit's caret.
    Press(VK_RETURN);
    EXPECT_FALSE(combo.GetDroppedState());
    ::SendMessageW(edit, EM_SETSEL, 0, 0);
    Press(VK_RIGHT);
    DWORD start = 0;
    ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
    EXPECT_EQ(start, 1u);
    EXPECT_EQ(Rows(), 3);
}

TEST_F(TreeComboTest, WithoutAnEditTheDropDownFlipsAboveTheComboBoxInsideTheWorkArea) {
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    ::MoveWindow(parent.m_hWnd, kParentX, screenHeight - 60, 400, 60, TRUE);
    Make(CBS_DROPDOWNLIST, 10, 10, 40);  // a short drop-down: fewer than six rows tall
    for (int i = 0; i < 6; ++i) Add(u"More", -1);
    Drop();
    const RECT list = WindowRect(tree->m_hWnd);
    const RECT face = WindowRect(combo.m_hWnd);
    const int height = static_cast<int>(tree->SendMessage(LB_GETITEMHEIGHT));
    EXPECT_EQ(list.bottom - list.top, 6 * height);
    EXPECT_EQ(list.bottom, face.top);
    EXPECT_GE(list.top, 0);
}

TEST_F(TreeComboTest, TheDropDownIsWidenedForItsShownRowsAndFollowsExpansion) {
    Make();
    const CString longTag(u"A_rather_long_tag_name_of_the_conveyor_program");
    tree->AddItem(longTag, 0, 1, 0, 6, nullptr, false);  // under MainTask (handle 6), hidden
    Drop();
    HWND list = tree->m_hWnd;
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, longTag.GetString(), longTag.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    const int before = WindowRect(list).right - WindowRect(list).left;
    combo.Expand(1);
    combo.Expand(2);  // MainTask, now showing the long tag at level 2
    ASSERT_EQ(tree->GetDisplayText(4), longTag);
    const int scroll = ::SendMessageW(list, LB_GETCOUNT, 0, 0) * tree->SendMessage(LB_GETITEMHEIGHT) >
                               WindowRect(list).bottom - WindowRect(list).top - 2
                           ? ::GetSystemMetrics(SM_CXVSCROLL)
                           : 0;
    const int expected = size.cx + metrics.tmAveCharWidth + 2 * 16 + 39 + scroll +
                         4 * (::GetSystemMetrics(SM_CXBORDER) + metrics.tmAveCharWidth) + 16;
    EXPECT_GT(expected, before);
    EXPECT_EQ(WindowRect(list).right - WindowRect(list).left, expected);
    // Collapsing never narrows it.
    combo.Collapse(1);
    EXPECT_EQ(WindowRect(list).right - WindowRect(list).left, expected);
}

TEST_F(TreeComboTest, WithNothingSelectedTheFaceShowsTheTitle) {
    Make();
    auto shows = [&](COLORREF colour) {
        ::InvalidateRect(combo.m_hWnd, nullptr, TRUE);
        qvtest::PumpUntilIdle();
        const qvtest::Image face = qvtest::CaptureWindow(combo.m_hWnd, true);
        int count = 0;
        for (int y = 0; y < face.height; ++y)
            for (int x = 0; x < face.width; ++x) count += face.At(x, y) == colour;
        return count;
    };
    const COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    combo.SetTitleText(CString());
    ::SetFocus(parent.m_hWnd);
    const int greyWithout = shows(grey);
    combo.SetTitleText(CString(u"Select a tag"));
    const int greyTitle = shows(grey);
    EXPECT_GT(greyTitle, greyWithout + 10);
    // With the focus the title is drawn in the highlight-text colour instead.
    ::SetFocus(combo.m_hWnd);
    EXPECT_LT(shows(grey), greyTitle - 10);
    // A selection hides the title.
    combo.SelectItemFromIndex(2, false);
    ::SetFocus(parent.m_hWnd);
    const int greySelected = shows(grey);
    combo.SetTitleText(CString());
    EXPECT_EQ(shows(grey), greySelected);
}

TEST_F(TreeComboTest, UseTreeHidesTheComboBoxWhileTheListFlashesAndSwitchesBack) {
    Make();
    combo.moves.clear();
    combo.UseTree(TRUE);
    const DWORD version = ::GetVersion();
    const int major = LOBYTE(LOWORD(version));
    const int minor = HIBYTE(LOWORD(version));
    if (major > 5 || (major == 5 && minor >= 1)) {
        ASSERT_EQ(combo.moves.size(), 2u);
        const LONG away = minor == 2 ? 0 : -1000;
        EXPECT_EQ(combo.moves[0].x, away - kParentX);
        EXPECT_EQ(combo.moves[0].y, away - kParentY);
    }
    ASSERT_FALSE(combo.moves.empty());
    EXPECT_EQ(combo.moves.back().x, 10);
    EXPECT_EQ(combo.moves.back().y, 10);
    combo.UseTree(FALSE);
    EXPECT_EQ(tree->m_hWnd, nullptr);
    EXPECT_EQ(combo.FindNode(1), nullptr);
    CString text(u"x");
    EXPECT_EQ(combo.AddItem(text, 0, 1, 0, -1), -1);
}

TEST_F(TreeComboTest, TheControlStateXmlOfAComboBoxWithoutAnEdit) {
    Make();
    tree->AddItem(CString(u"A&B <1>"), 0, 1, 0, -1, nullptr, false);
    combo.Expand(1);
    const char16_t* head = u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><TrkComboBox>";
    auto node = [](int id, bool expanded, bool selected, const char16_t* text, const char16_t* parentText) {
        return std::u16string(u"<TrkListNode><id>") + char16_t(u'0' + id) + u"</id><expanded>" +
               (expanded ? u"true" : u"false") + u"</expanded><selected>" + (selected ? u"true" : u"false") +
               u"</selected><text>" + text + u"</text><parent>" + parentText + u"</parent></TrkListNode>";
    };
    auto expected = [&](const char16_t* editText, int selected) {
        return std::u16string(head) + u"<TrkEdit><text>" + editText + u"</text><readonly>true</readonly></TrkEdit>" +
               u"<TrkTreeList>" + node(0, false, selected == 0, u"Controller Tags", u"") +
               node(1, true, selected == 1, u"Tasks", u"") + node(2, false, selected == 2, u"MainTask", u"Tasks") +
               node(3, false, selected == 3, u"Zeta", u"") + node(4, false, selected == 4, u"A&amp;B &lt;1&gt;", u"") +
               u"</TrkTreeList></TrkComboBox>";
    };
    EXPECT_EQ(Xml(combo.XmlGetString()), expected(u"", -1));
    combo.SelectItemFromIndex(4, false);
    EXPECT_EQ(Xml(combo.XmlGetString()), expected(u"A&amp;B &lt;1&gt;", 4));
}

TEST_F(TreeComboTest, TheControlStateXmlOfAComboBoxWithAnEdit) {
    Make(CBS_DROPDOWN);
    ASSERT_NE(combo.GetTreeEdit(), nullptr);
    Drop();
    ClickScreen(OnRow(2, 60));
    const std::u16string xml = Xml(combo.XmlGetString());
    std::string narrow(xml.begin(), xml.end());
    SCOPED_TRACE(narrow);
    EXPECT_NE(xml.find(u"<TrkEdit><text>Zeta</text><readonly>false</readonly></TrkEdit><TrkTreeList>"),
              std::u16string::npos);
}

}  // namespace
}  // namespace combo_test
