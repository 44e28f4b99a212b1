// CComboBox: its members over the COMBOBOX messages, the ON_CBN_* entries of the parent's
// message map, and owner drawing reflected to the combo box object.
#include <algorithm>
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/list_box.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

constexpr UINT kId = 5;

// Lists the notifications in order of arrival, so the tests can check their sequence and also that
// nothing unexpected came.
class CComboParent : public CWnd {
public:
    std::vector<std::string> calls;

protected:
    afx_msg void OnSelChange() { calls.push_back("selchange"); }
    afx_msg void OnSelEndOk() { calls.push_back("selendok"); }
    afx_msg void OnDropDown() { calls.push_back("dropdown"); }
    afx_msg void OnCloseUp() { calls.push_back("closeup"); }
    afx_msg void OnSelEndCancel() { calls.push_back("selendcancel"); }
    afx_msg void OnErrSpace() { calls.push_back("errspace"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CComboParent, CWnd)
    ON_CBN_SELCHANGE(kId, &CComboParent::OnSelChange)
    ON_CBN_SELENDOK(kId, &CComboParent::OnSelEndOk)
    ON_CBN_SELENDCANCEL(kId, &CComboParent::OnSelEndCancel)
    ON_CBN_DROPDOWN(kId, &CComboParent::OnDropDown)
    ON_CBN_CLOSEUP(kId, &CComboParent::OnCloseUp)
    ON_CBN_ERRSPACE(kId, &CComboParent::OnErrSpace)
END_MESSAGE_MAP()

// An owner-drawn combo box whose items are numbers.
class CNumberCombo : public CComboBox {
public:
    // Item ids in the order they were asked about; an id of -1 stands for the combo box's field
    // instead of a row.
    std::vector<UINT> measured;
    std::vector<UINT> drawn;
    std::vector<ULONG_PTR> deleted;
    int compares = 0;

    // Gives the field 21 pixels and the rows 18, two different heights that a test can tell apart
    // through GetItemHeight.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        measured.push_back(mis->itemID);
        mis->itemHeight = mis->itemID == static_cast<UINT>(-1) ? 21 : 18;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }
    // Orders items by their data in three ways: -1, 1, or 0 for equal values. Comparing avoids the
    // wraparound that subtracting unsigned values would bring.
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        ++compares;
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
    // Keeps the data of each removed item, since the item itself is gone afterwards.
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { deleted.push_back(dis->itemData); }
};

// A list object that takes over the combo box's list window, as a tree list does: it draws
// the rows and hears the list's own notifications reflected to it.
class CTakeOverList : public CListBox {
public:
    std::vector<UINT> drawn;
    int selChanges = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemID); }

protected:
    afx_msg void OnSelChange() { ++selChanges; }
    DECLARE_MESSAGE_MAP()
};
// The reflect entry lets the list handle a notification that its parent window receives.
BEGIN_MESSAGE_MAP(CTakeOverList, CListBox)
    ON_CONTROL_REFLECT(LBN_SELCHANGE, &CTakeOverList::OnSelChange)
END_MESSAGE_MAP()

class ComboBoxTest : public PlatformTest {
protected:
    // The parent's client area starts at (50, 50) on the screen, and it is made active so that
    // keyboard input can reach its controls.
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 300, nullptr, nullptr));
        SetActiveWindow(parent.m_hWnd);
    }
    CComboParent parent;
};

TEST_F(ComboBoxTest, MembersSendTheComboBoxMessages) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT, CRect(10, 10, 130, 160), &parent, kId));
    EXPECT_EQ(combo.AddString(u"pear"), 0);
    // Sorting puts "apple" before "pear", so the second string also gets index 0.
    EXPECT_EQ(combo.AddString(u"apple"), 0);
    EXPECT_EQ(combo.InsertString(-1, u"zz"), 2);  // inserted as given, not sorted
    EXPECT_EQ(combo.GetCount(), 3);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_TRUE(text == u"pear");
    // There is no item 7, and the string is emptied instead of keeping "pear".
    combo.GetLBText(7, text);
    EXPECT_TRUE(text.IsEmpty());
    WCHAR buf[8];
    // The answer is the length without the terminator; "apple" needs 6 of the 8 characters.
    EXPECT_EQ(combo.GetLBText(0, buf), 5);
    EXPECT_EQ(combo.GetLBTextLen(2), 2);
    // FindString matches the start of an item and ignores case, while FindStringExact wants the
    // whole text, so "pe" does not find "pear".
    EXPECT_EQ(combo.FindString(-1, u"PE"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, u"pe"), CB_ERR);
    int payload = 0;
    // The combo box stores the pointer's value and hands back the same address; the object pointed
    // to stays with the caller.
    EXPECT_NE(combo.SetItemDataPtr(2, &payload), CB_ERR);
    EXPECT_EQ(combo.GetItemDataPtr(2), &payload);
    EXPECT_EQ(combo.SelectString(-1, u"app"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    CString shown;
    combo.GetWindowText(shown);
    EXPECT_TRUE(shown == u"zz");
    EXPECT_EQ(combo.LimitText(5), CB_ERR);  // a drop-down list has no edit
    // Wider than the control's own 120 pixels, so the width of the dropped rectangle checked below
    // must come from this setting.
    EXPECT_EQ(combo.SetDroppedWidth(200), 200);
    EXPECT_EQ(combo.GetDroppedWidth(), 200);
    EXPECT_EQ(combo.SetItemHeight(0, 17), 0);
    EXPECT_EQ(combo.GetItemHeight(0), 17);
    EXPECT_EQ(combo.SetTopIndex(1), 0);  // every row fits: the list stays at its top
    EXPECT_EQ(combo.GetTopIndex(), 0);
    // Three items have indexes 0 to 2, so 3 is out of range.
    EXPECT_EQ(combo.SetTopIndex(3), CB_ERR);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    EXPECT_EQ(info.hwndCombo, combo.m_hWnd);
    CRect dropped;
    combo.GetDroppedControlRect(&dropped);
    EXPECT_EQ(dropped.Width(), 200);
    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());
    // Closing the list without a choice reports a cancelled selection before the close. The
    // selections made by code above add no entries.
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"dropdown", "selendcancel", "closeup"}));
    // Answers the number of items left, not the index that was deleted.
    EXPECT_EQ(combo.DeleteString(0), 2);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ComboBoxTest, TheParentsMapReceivesTheUsersChoices) {
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 130, 160), &parent, kId));
    combo.AddString(u"one");
    combo.AddString(u"two");
    ::SetFocus(combo.m_hWnd);
    // With the list closed and nothing selected, the down arrow picks item 0 at once, and the
    // parent hears the choice without any dropdown or closeup.
    qvtest::PressKey(VK_DOWN);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"selendok", "selchange"}));
    EXPECT_EQ(combo.GetCurSel(), 0);
    // Out of room: the list's LBN_ERRSPACE reaches the parent as CBN_ERRSPACE.
    parent.calls.clear();
    // The shift clears the top bit and leaves the largest positive count, far more items than
    // storage can be found for.
    EXPECT_EQ(combo.SendMessage(CB_INITSTORAGE, static_cast<WPARAM>(-1) >> 1, 0), CB_ERRSPACE);
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"errspace"}));
}

TEST_F(ComboBoxTest, OwnerDrawingIsReflectedToTheComboBoxObject) {
    CNumberCombo combo;
    // Owner-drawn without CBS_HASSTRINGS, so the items hold bare values and CBS_SORT has to ask
    // CompareItem for their order.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                             CRect(10, 10, 130, 160), &parent, kId));
    // Measured while the window is being made: the field first, then the rows.
    EXPECT_EQ(combo.measured, (std::vector<UINT>{static_cast<UINT>(-1), 0u}));
    EXPECT_EQ(combo.GetItemHeight(-1), 21);
    EXPECT_EQ(combo.GetItemHeight(0), 18);
    // The number travels in the string parameter and is kept as the item's data; it is never read
    // as an address.
    combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(3)));
    combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(1)));
    combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(2)));
    EXPECT_GT(combo.compares, 0);
    // Added as 3, 1, 2 and sorted to 1, 2, 3, so row 0 holds 1 and row 2 holds 3.
    EXPECT_EQ(combo.GetItemData(0), 1u);
    EXPECT_EQ(combo.GetItemData(2), 3u);
    combo.SetCurSel(1);
    combo.drawn.clear();
    ::RedrawWindow(combo.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The closed combo box draws its field alone, with the selected row's id 1 instead of -1.
    EXPECT_EQ(combo.drawn, (std::vector<UINT>{1u}));
    combo.drawn.clear();
    combo.ShowDropDown();
    // The rows of the drop-down are drawn by the combo box object as well.
    for (UINT row : {0u, 1u, 2u}) EXPECT_NE(std::find(combo.drawn.begin(), combo.drawn.end(), row), combo.drawn.end());
    combo.ShowDropDown(FALSE);
    combo.DeleteString(2);
    EXPECT_EQ(combo.deleted, (std::vector<ULONG_PTR>{3u}));
    combo.DestroyWindow();
    // Destroying the window reports the two items still present, which with the one deleted before
    // makes three.
    EXPECT_EQ(combo.deleted.size(), 3u);
}

TEST_F(ComboBoxTest, AListObjectSubclassingTheDropDownDrawsItsRowsAndHearsItsChoices) {
    CNumberCombo combo;
    // Here CBS_HASSTRINGS makes the combo box keep the text, and no sorting is asked for, so the
    // rows stay in the order added.
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
                             CRect(10, 10, 130, 160), &parent, kId));
    combo.AddString(u"one");
    combo.AddString(u"two");
    COMBOBOXINFO info{};
    // The structure's size has to be filled in before the call, which then supplies the handle of
    // the drop-down list.
    info.cbSize = sizeof(info);
    ASSERT_TRUE(combo.GetComboBoxInfo(&info));
    CTakeOverList list;
    // From here on the list window's messages go to this object first, ahead of the combo box's
    // usual handling.
    ASSERT_TRUE(list.SubclassWindow(info.hwndList));
    combo.drawn.clear();
    combo.ShowDropDown();
    // The rows went to the list object; the combo box object drew only its field.
    EXPECT_EQ(list.drawn, (std::vector<UINT>{0u, 1u}));
    for (UINT id : combo.drawn) EXPECT_EQ(id, static_cast<UINT>(-1));
    RECT row{};
    list.GetItemRect(1, &row);
    // The middle of row 1 in the list's client coordinates, converted to screen coordinates before
    // the click.
    CPoint at((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    ::ClientToScreen(info.hwndList, &at);
    qvtest::ClickAt(at.x, at.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(list.selChanges, 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_FALSE(combo.GetDroppedState());
    // A click in the open list closes it between selendok and selchange, so the parent hears of
    // the new selection after the list has gone.
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"dropdown", "selendok", "closeup", "selchange"}));
    // Gives the window back while the combo box still exists; list is declared later and so would
    // be destroyed first, still attached to a window it did not create.
    list.UnsubclassWindow();
}

}  // namespace
