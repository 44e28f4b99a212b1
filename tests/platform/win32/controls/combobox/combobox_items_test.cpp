// COMBOBOX items and selection through its messages: the original's return values and search
// rules, the list window and edit child, the closed height and the text of the field.
#include <gmock/gmock.h>

#include "platform/win32/controls/combobox/combobox_test_support.h"

namespace combo_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ComboTest, ItemMessagesReturnTheOriginalValues) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    EXPECT_EQ(Send(cb, CB_GETCOUNT), 0);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(Add(cb, u"beta"), 0);
    EXPECT_EQ(Add(cb, u"alpha"), 1);  // unsorted: appended
    EXPECT_EQ(Send(cb, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"gamma")), 0);
    EXPECT_EQ(Send(cb, CB_INSERTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"delta")), 3);
    EXPECT_EQ(Send(cb, CB_INSERTSTRING, 9, reinterpret_cast<LPARAM>(u"x")), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETCOUNT), 4);
    EXPECT_EQ(ItemText(cb, 1), u"beta");
    EXPECT_EQ(Send(cb, CB_GETLBTEXTLEN, 3), 5);
    EXPECT_EQ(Send(cb, CB_GETLBTEXTLEN, 4), CB_ERR);
    WCHAR buf[16];
    EXPECT_EQ(Send(cb, CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(buf)), CB_ERR);
    EXPECT_EQ(Send(cb, CB_SETITEMDATA, 2, 0x1234), 0);
    EXPECT_EQ(Send(cb, CB_GETITEMDATA, 2), 0x1234);
    EXPECT_EQ(Send(cb, CB_GETITEMDATA, 8), CB_ERR);
    EXPECT_EQ(Send(cb, CB_DELETESTRING, 0), 3);  // the count that remains
    EXPECT_EQ(Send(cb, CB_DELETESTRING, 3), CB_ERR);
    EXPECT_EQ(Send(cb, CB_RESETCONTENT), CB_OKAY);
    EXPECT_EQ(Send(cb, CB_GETCOUNT), 0);
    EXPECT_EQ(Send(cb, CB_DIR, 0, reinterpret_cast<LPARAM>(u"*.*")), CB_ERR);
}

TEST_F(ComboTest, SearchesArePrefixOrWholeWithoutCaseAndWrapAfterTheStart) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    AddAll(cb, {u"Apple", u"apricot", u"Banana", u"apple"});
    auto find = [&](UINT msg, int start, LPCWSTR text) {
        return Send(cb, msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
    };
    EXPECT_EQ(find(CB_FINDSTRING, -1, u"AP"), 0);
    EXPECT_EQ(find(CB_FINDSTRING, 0, u"ap"), 1);       // after the start
    EXPECT_EQ(find(CB_FINDSTRING, 3, u"ap"), 0);       // wraps round
    EXPECT_EQ(find(CB_FINDSTRINGEXACT, -1, u"APPLE"), 0);
    EXPECT_EQ(find(CB_FINDSTRINGEXACT, 0, u"apple"), 3);
    EXPECT_EQ(find(CB_FINDSTRINGEXACT, -1, u"App"), CB_ERR);
    EXPECT_EQ(find(CB_FINDSTRING, -1, u"cherry"), CB_ERR);
    // CB_SELECTSTRING selects the prefix match; a miss leaves the selection.
    EXPECT_EQ(find(CB_SELECTSTRING, -1, u"ban"), 2);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_EQ(find(CB_SELECTSTRING, -1, u"zz"), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 2);
    EXPECT_THAT(TheParent().commands, IsEmpty());  // programs' changes are not notified
}

TEST_F(ComboTest, SortedComboBoxesInsertInOrderAndInsertStringDoesNot) {
    HWND cb = Make(CBS_DROPDOWNLIST | CBS_SORT);
    EXPECT_EQ(Add(cb, u"pear"), 0);
    EXPECT_EQ(Add(cb, u"Apple"), 0);
    EXPECT_EQ(Add(cb, u"fig"), 1);
    EXPECT_EQ(Send(cb, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zucchini")), 0);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 4; ++i) texts.push_back(ItemText(cb, i));
    EXPECT_THAT(texts, ElementsAre(u"zucchini", u"Apple", u"fig", u"pear"));
}

TEST_F(ComboTest, SetCurSelAndTheFieldText) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    AddAll(cb, {u"one", u"two", u"three"});
    EXPECT_EQ(Send(cb, CB_SETCURSEL, 1), 1);
    EXPECT_EQ(WindowText(cb), u"two");
    EXPECT_EQ(GetWindowTextLengthW(cb), 3);
    WCHAR small[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(Send(cb, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    EXPECT_EQ(std::u16string(small), u"tw");
    // A drop-down list has no edit to take a text.
    EXPECT_EQ(Send(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"three")), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    // -1 or a row beyond the end clears the selection and answers CB_ERR.
    EXPECT_EQ(Send(cb, CB_SETCURSEL, 5), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(WindowText(cb), u"");
    Send(cb, CB_SETCURSEL, 2);
    Send(cb, CB_DELETESTRING, 2);  // the selected item goes, and with it the selection
    EXPECT_EQ(Send(cb, CB_GETCURSEL), CB_ERR);
    EXPECT_EQ(WindowText(cb), u"");
}

TEST_F(ComboTest, TheListIsAPopupComboLBoxOwnedByTheComboBox) {
    HWND cb = Make(CBS_DROPDOWNLIST | CBS_SORT);
    COMBOBOXINFO info = Info(cb);
    ASSERT_NE(info.hwndList, nullptr);
    EXPECT_EQ(info.hwndCombo, cb);
    EXPECT_EQ(info.hwndItem, cb);  // no edit
    WCHAR cls[32] = {};
    GetClassNameW(info.hwndList, cls, 32);
    EXPECT_EQ(std::u16string(cls), u"ComboLBox");
    LONG style = GetWindowLongW(info.hwndList, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_TRUE(style & LBS_COMBOBOX);
    EXPECT_TRUE(style & LBS_SORT);
    EXPECT_FALSE(GetWindowLongW(cb, GWL_STYLE) & WS_VSCROLL);  // the list has it
    EXPECT_TRUE(GetWindowLongW(info.hwndList, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(info.hwndList, GW_OWNER), parent);  // a pop-up's owner is top-level
    EXPECT_FALSE(IsWindowVisible(info.hwndList));
    EXPECT_EQ(info.stateButton, 0u);
    // The items are the list's.
    Add(cb, u"b");
    Add(cb, u"a");
    EXPECT_EQ(SendMessageW(info.hwndList, LB_GETCOUNT, 0, 0), 2);
    // Destroying the combo box takes its list with it.
    DestroyWindow(cb);
    EXPECT_FALSE(IsWindow(info.hwndList));
}

TEST_F(ComboTest, TheClosedHeightIsTheFieldsAndTheRestIsTheDropDowns) {
    HWND cb = Make(CBS_DROPDOWNLIST, 150);
    RECT r = ScreenRect(cb);
    LRESULT field = Send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1));
    int closed = static_cast<int>(field) + 2 * GetSystemMetrics(SM_CYEDGE) + 2;
    EXPECT_EQ(r.bottom - r.top, closed);
    RECT dropped{};
    EXPECT_TRUE(Send(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
    EXPECT_EQ(dropped.top, r.top);
    EXPECT_EQ(dropped.bottom, r.top + 150);
    // A new size keeps the closed height; the height asked for becomes the drop-down's room.
    SetWindowPos(cb, nullptr, 0, 0, 140, 250, SWP_NOMOVE | SWP_NOZORDER);
    r = ScreenRect(cb);
    EXPECT_EQ(r.bottom - r.top, closed);
    EXPECT_EQ(r.right - r.left, 140);
    Send(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_EQ(dropped.bottom - dropped.top, 250);
    // The field's height can be set; it changes the closed height.
    EXPECT_EQ(Send(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 30), CB_OKAY);
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 30);
    r = ScreenRect(cb);
    EXPECT_EQ(r.bottom - r.top, 30 + 2 * GetSystemMetrics(SM_CYEDGE) + 2);
    EXPECT_EQ(Send(cb, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0), CB_ERR);
    // Row heights are the list's.
    EXPECT_EQ(Send(cb, CB_SETITEMHEIGHT, 0, 20), CB_OKAY);
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, 0), 20);
    EXPECT_EQ(SendMessageW(Info(cb).hwndList, LB_GETITEMHEIGHT, 0, 0), 20);
}

TEST_F(ComboTest, DroppedWidthExtendedUiAndEditMessagesOfADropDownList) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    // Never narrower than the combo box itself.
    EXPECT_EQ(Send(cb, CB_GETDROPPEDWIDTH), 120);
    EXPECT_EQ(Send(cb, CB_SETDROPPEDWIDTH, 50), 120);
    EXPECT_EQ(Send(cb, CB_SETDROPPEDWIDTH, 200), 200);
    EXPECT_EQ(Send(cb, CB_GETDROPPEDWIDTH), 200);
    EXPECT_EQ(Send(cb, CB_GETEXTENDEDUI), FALSE);
    EXPECT_EQ(Send(cb, CB_SETEXTENDEDUI, TRUE), CB_OKAY);
    EXPECT_EQ(Send(cb, CB_GETEXTENDEDUI), TRUE);
    EXPECT_EQ(Send(cb, CB_GETMINVISIBLE), 30);
    EXPECT_EQ(Send(cb, CB_SETMINVISIBLE, 0), FALSE);
    EXPECT_EQ(Send(cb, CB_SETMINVISIBLE, 5), TRUE);
    EXPECT_EQ(Send(cb, CB_GETMINVISIBLE), 5);
    // There is no edit to limit or select in.
    EXPECT_EQ(Send(cb, CB_LIMITTEXT, 10), CB_ERR);
    EXPECT_EQ(Send(cb, CB_GETEDITSEL), CB_ERR);
    EXPECT_EQ(Send(cb, CB_SETEDITSEL, 0, MAKELPARAM(0, 2)), CB_ERR);
    // Top index and horizontal extent are the list's.
    for (int i = 0; i < 40; ++i) Add(cb, u"row");
    EXPECT_EQ(Send(cb, CB_SETTOPINDEX, 40), CB_ERR);
    EXPECT_EQ(Send(cb, CB_SETTOPINDEX, 3), 0);
    EXPECT_EQ(Send(cb, CB_GETTOPINDEX), 3);
    Send(cb, CB_SETHORIZONTALEXTENT, 0);
    EXPECT_EQ(Send(cb, CB_GETHORIZONTALEXTENT), 0);  // the list has no horizontal bar
    EXPECT_GE(Send(cb, CB_INITSTORAGE, 100, 1000), 140);
}

TEST_F(ComboTest, GetComboBoxInfoRefusesBadArguments) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info) - 1;
    SetLastError(0);
    EXPECT_FALSE(GetComboBoxInfo(cb, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    info.cbSize = sizeof(info);
    EXPECT_FALSE(GetComboBoxInfo(parent, &info));  // not a combo box
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    HWND gone = Make(CBS_DROPDOWNLIST);
    DestroyWindow(gone);
    EXPECT_FALSE(GetComboBoxInfo(gone, &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The field lies left of the button, both inside the client area.
    info = Info(cb);
    RECT client{};
    GetClientRect(cb, &client);
    EXPECT_LE(info.rcItem.right, info.rcButton.left);
    EXPECT_EQ(info.rcButton.right, client.right - GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(info.rcButton.right - info.rcButton.left, GetSystemMetrics(SM_CXVSCROLL));
}

}  // namespace
}  // namespace combo_test
