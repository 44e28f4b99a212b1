// What the parts of a COMBOBOX send and answer: a subclass of the list window answers the
// combo box's item messages, the list's colour and owner-draw requests reach the parent as
// the combo box's, and the combo box paints its field, button and drop-down.
#include <gmock/gmock.h>

#include <map>

#include "platform/win32/controls/combobox/combobox_test_support.h"
#include "qvtest/gdi.h"
#include "win32/gdi.h"

namespace combo_test {
namespace {

using ::testing::ElementsAre;

// A list window subclass that holds its own rows, as a tree list does.
struct FakeTree {
    WNDPROC previous = nullptr;
    std::vector<UINT> seen;
    std::vector<std::u16string> rows{u"Controller", u"Program", u"Routine"};
};
FakeTree g_tree;

LRESULT FakeTreeProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_tree.seen.push_back(msg);
    auto row = static_cast<std::size_t>(wParam);
    switch (msg) {
    case LB_GETCOUNT: return static_cast<LRESULT>(g_tree.rows.size());
    case LB_GETTEXTLEN: return row < g_tree.rows.size() ? static_cast<LRESULT>(g_tree.rows[row].size()) : LB_ERR;
    case LB_GETTEXT: {
        if (row >= g_tree.rows.size()) return LB_ERR;
        auto* out = reinterpret_cast<LPWSTR>(lParam);
        std::copy(g_tree.rows[row].begin(), g_tree.rows[row].end(), out);
        out[g_tree.rows[row].size()] = u'\0';
        return static_cast<LRESULT>(g_tree.rows[row].size());
    }
    case LB_ADDSTRING:
        g_tree.rows.emplace_back(reinterpret_cast<LPCWSTR>(lParam));
        return static_cast<LRESULT>(g_tree.rows.size() - 1);
    default: return CallWindowProcW(g_tree.previous, hwnd, msg, wParam, lParam);
    }
}

TEST_F(ComboTest, ASubclassOfTheListAnswersTheItemMessages) {
    g_tree = FakeTree{};
    HWND cb = Make(CBS_DROPDOWNLIST);
    HWND list = Info(cb).hwndList;
    g_tree.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FakeTreeProc)));
    EXPECT_EQ(Send(cb, CB_GETCOUNT), 3);
    EXPECT_EQ(ItemText(cb, 1), u"Program");
    EXPECT_EQ(Add(cb, u"Tag"), 3);
    EXPECT_EQ(g_tree.rows.back(), u"Tag");
    EXPECT_EQ(ItemText(cb, 9), u"<err>");
    EXPECT_THAT(g_tree.seen, ::testing::IsSupersetOf({LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_ADDSTRING}));
    // Clicks in the dropped list pass through the subclass too.
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    g_tree.seen.clear();
    RECT r = ScreenRect(list);
    ClickAt(POINT{r.left + 5, r.top + 4});
    EXPECT_THAT(g_tree.seen, ::testing::IsSupersetOf({WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(Send(cb, CB_GETDROPPEDSTATE), FALSE);
    SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tree.previous));
}

// A subclass of the combo box itself sees the list's LBN_SELCHANGE of a mouse choice, where a
// framework object reflects it to the list's own object.
struct ComboSpy {
    WNDPROC previous = nullptr;
    std::vector<std::pair<WORD, HWND>> listCommands;
};
ComboSpy g_spy;

LRESULT ComboSpyProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) g_spy.listCommands.emplace_back(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
    return CallWindowProcW(g_spy.previous, hwnd, msg, wParam, lParam);
}

TEST_F(ComboTest, TheListReportsAMouseChoiceToItsComboBox) {
    g_spy = ComboSpy{};
    HWND cb = Make(CBS_DROPDOWNLIST);
    AddAll(cb, {u"a", u"b", u"c"});
    HWND list = Info(cb).hwndList;
    g_spy.previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(cb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboSpyProc)));
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    ClickAt(RowPoint(cb, 1));
    EXPECT_THAT(g_spy.listCommands, ElementsAre(std::make_pair(static_cast<WORD>(LBN_SELCHANGE), list)));
    EXPECT_EQ(Send(cb, CB_GETCURSEL), 1);
    SetWindowLongPtrW(cb, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_spy.previous));
}

TEST_F(ComboTest, OwnerDrawnComboBoxesMeasureCompareDrawAndDeleteAsTheComboBox) {
    TheParent().measuredHeight = 20;
    HWND cb = Make(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT);
    ASSERT_EQ(TheParent().measures.size(), 2u);
    EXPECT_EQ(TheParent().measures[0].itemID, static_cast<UINT>(-1));  // the field first
    EXPECT_EQ(TheParent().measures[1].itemID, 0u);                     // then the rows
    for (const MEASUREITEMSTRUCT& m : TheParent().measures) {
        EXPECT_EQ(m.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(m.CtlID, static_cast<UINT>(kComboId));
    }
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 20);
    EXPECT_EQ(Send(cb, CB_GETITEMHEIGHT, 0), 20);
    // Without strings the item data is the item: sorted by the parent, found by the parent.
    EXPECT_EQ(Send(cb, CB_ADDSTRING, 0, 30), 0);
    EXPECT_EQ(Send(cb, CB_ADDSTRING, 0, 10), 0);
    EXPECT_EQ(Send(cb, CB_ADDSTRING, 0, 20), 1);
    ASSERT_FALSE(TheParent().compares.empty());
    const COMPAREITEMSTRUCT& cmp = TheParent().compares.back();
    EXPECT_EQ(cmp.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(cmp.CtlID, static_cast<UINT>(kComboId));
    EXPECT_EQ(cmp.hwndItem, cb);
    EXPECT_EQ(cmp.itemData1, 20u);
    EXPECT_EQ(Send(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 30), 2);
    ULONG_PTR data = 0;
    EXPECT_EQ(Send(cb, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(&data)), static_cast<LRESULT>(sizeof(ULONG_PTR) / sizeof(WCHAR)));
    EXPECT_EQ(data, 20u);

    // The field: itemID -1 with ODS_COMBOBOXEDIT while nothing is selected.
    TheParent().draws.clear();
    InvalidateRect(cb, nullptr, TRUE);
    UpdateWindow(cb);
    ASSERT_EQ(TheParent().draws.size(), 1u);
    DRAWITEMSTRUCT field = TheParent().draws[0];
    EXPECT_EQ(field.CtlType, ODT_COMBOBOX);
    EXPECT_EQ(field.CtlID, static_cast<UINT>(kComboId));
    EXPECT_EQ(field.itemID, static_cast<UINT>(-1));
    EXPECT_EQ(field.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(field.itemState, ODS_COMBOBOXEDIT);
    EXPECT_EQ(field.hwndItem, cb);
    RECT item = Info(cb).rcItem;
    EXPECT_EQ(field.rcItem.left, item.left);
    EXPECT_EQ(field.rcItem.bottom, item.bottom);
    // Selected and focused: the item with its data, highlighted.
    Send(cb, CB_SETCURSEL, 2);
    SetFocus(cb);
    TheParent().draws.clear();
    UpdateWindow(cb);
    ASSERT_FALSE(TheParent().draws.empty());
    field = TheParent().draws.back();
    EXPECT_EQ(field.itemID, 2u);
    EXPECT_EQ(field.itemData, 30u);
    EXPECT_EQ(field.itemState, ODS_COMBOBOXEDIT | ODS_SELECTED | ODS_FOCUS);

    // The dropped rows are drawn by the parent as the combo box's, without ODS_COMBOBOXEDIT.
    TheParent().draws.clear();
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    std::vector<UINT> rows;
    for (const DRAWITEMSTRUCT& d : TheParent().draws) {
        if (d.itemState & ODS_COMBOBOXEDIT) continue;
        EXPECT_EQ(d.CtlType, ODT_COMBOBOX);
        EXPECT_EQ(d.hwndItem, cb);
        EXPECT_EQ(d.hDC != nullptr, true);
        rows.push_back(d.itemID);
    }
    EXPECT_THAT(rows, ElementsAre(0u, 1u, 2u));
    Send(cb, CB_SHOWDROPDOWN, FALSE);

    Send(cb, CB_DELETESTRING, 0);
    ASSERT_EQ(TheParent().deletes.size(), 1u);
    EXPECT_EQ(TheParent().deletes[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(TheParent().deletes[0].hwndItem, cb);
    EXPECT_EQ(TheParent().deletes[0].itemData, 10u);
    DestroyWindow(cb);
    EXPECT_EQ(TheParent().deletes.size(), 3u);  // the rest go with the window
}

TEST_F(ComboTest, ColourRequestsOfTheFieldAndTheListReachTheParent) {
    TheParent().brush = CreateSolidBrush(RGB(0, 128, 0));
    HWND cb = Make(CBS_DROPDOWNLIST);
    AddAll(cb, {u"a", u"b"});
    HWND list = Info(cb).hwndList;
    TheParent().ctlColors.clear();
    InvalidateRect(cb, nullptr, TRUE);
    UpdateWindow(cb);
    ASSERT_FALSE(TheParent().ctlColors.empty());
    EXPECT_EQ(TheParent().ctlColors[0].msg, static_cast<UINT>(WM_CTLCOLORLISTBOX));
    EXPECT_EQ(TheParent().ctlColors[0].from, cb);
    // The parent's brush fills the field.
    RECT item = Info(cb).rcItem;
    qvtest::Image face = qvtest::CaptureWindow(cb, true);
    EXPECT_EQ(face.At(item.right - 3, (item.top + item.bottom) / 2), RGB(0, 128, 0));
    // A disabled drop-down list asks as a static.
    EnableWindow(cb, FALSE);
    TheParent().ctlColors.clear();
    UpdateWindow(cb);
    ASSERT_FALSE(TheParent().ctlColors.empty());
    EXPECT_EQ(TheParent().ctlColors[0].msg, static_cast<UINT>(WM_CTLCOLORSTATIC));
    EnableWindow(cb, TRUE);
    // The list's request comes through the combo box and names the list.
    TheParent().ctlColors.clear();
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    bool fromList = false;
    for (const CtlColor& c : TheParent().ctlColors) fromList |= c.msg == WM_CTLCOLORLISTBOX && c.from == list;
    EXPECT_TRUE(fromList);
    DeleteObject(TheParent().brush);
}

TEST_F(ComboTest, TheClosedComboBoxPaintsItsFieldAndButton) {
    HWND cb = Make(CBS_DROPDOWNLIST);
    AddAll(cb, {u"Wide text", u"b"});
    Send(cb, CB_SETCURSEL, 0);
    UpdateWindow(cb);
    COMBOBOXINFO info = Info(cb);
    qvtest::Image img = qvtest::CaptureWindow(cb, true);
    RECT b = info.rcButton;
    // The arrow in the button's middle in the button text colour, its face around it.
    int cx = static_cast<int>(b.left + (b.right - b.left - 1) / 2);
    int cy = static_cast<int>(b.top + (b.bottom - b.top - 1) / 2);
    EXPECT_EQ(img.At(cx, cy), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(img.At(static_cast<int>(b.left) + 3, static_cast<int>(b.top) + 3), GetSysColor(COLOR_BTNFACE));
    // The item's text in the window text colour on the window colour, not highlighted.
    bool text = false;
    RECT f = info.rcItem;
    for (int y = f.top; y < f.bottom; ++y)
        for (int x = f.left; x < f.right; ++x) text |= img.At(x, y) == GetSysColor(COLOR_WINDOWTEXT);
    EXPECT_TRUE(text);
    EXPECT_EQ(img.At(f.right - 2, f.top + 1), GetSysColor(COLOR_WINDOW));
    // With the focus the field is highlighted.
    SetFocus(cb);
    UpdateWindow(cb);
    img = qvtest::CaptureWindow(cb, true);
    EXPECT_EQ(img.At(f.right - 3, f.top + 2), GetSysColor(COLOR_HIGHLIGHT));
    // Dropped, the list shows over the parent with its selected row highlighted.
    Send(cb, CB_SHOWDROPDOWN, TRUE);
    qvtest::PumpUntilIdle();
    POINT row = RowPoint(cb, 0);
    qvtest::Image screen = qvtest::CaptureScreen();
    EXPECT_EQ(screen.At(ScreenRect(info.hwndList).right - 4, row.y), GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace
}  // namespace combo_test
