// SysListView32 in report view: columns, items and sub-items, states, rectangles, selection
// by mouse and keys, scrolling, owner-drawn rows and the classic pixels.
#include <gmock/gmock.h>

#include "platform/win32/controls/listview/listview_test_support.h"
#include "qvtest/gdi.h"

namespace listview_test {
namespace {

using ::testing::ElementsAre;

TEST_F(ListViewTest, ColumnsKeepFormatAndWidthAndFailPastTheLast) {
    HWND lv = Make(0);
    EXPECT_EQ(AddColumn(lv, 0, u"Name", 80), 0);
    // Only one column exists, so index 5 becomes 1, and the result is the index really used.
    EXPECT_EQ(AddColumn(lv, 5, u"Scope", 50, LVCFMT_RIGHT), 1);  // past the end: appended
    // Inserting at 1 pushes "Scope" to index 2, so the table below expects the order Name, Type,
    // Scope.
    EXPECT_EQ(AddColumn(lv, 1, u"Type", 60, LVCFMT_CENTER), 1);
    struct Case {
        int index;
        int fmt;
        int width;
    } cases[] = {{0, LVCFMT_LEFT, 80}, {1, LVCFMT_CENTER, 60}, {2, LVCFMT_RIGHT, 50}};
    for (const Case& c : cases) {
        LVCOLUMNW col{};
        col.mask = LVCF_FMT | LVCF_WIDTH;
        ASSERT_TRUE(Send(lv, LVM_GETCOLUMNW, static_cast<WPARAM>(c.index), reinterpret_cast<LPARAM>(&col)));
        EXPECT_EQ(col.fmt, c.fmt) << c.index;
        EXPECT_EQ(col.cx, c.width) << c.index;
    }
    LVCOLUMNW col{};
    col.mask = LVCF_WIDTH;
    EXPECT_FALSE(Send(lv, LVM_GETCOLUMNW, 3, reinterpret_cast<LPARAM>(&col)));
    // The width is the low word of lParam.
    EXPECT_TRUE(Send(lv, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(90, 0)));
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 1), 90);
    // The header shows the same columns.
    auto header = reinterpret_cast<HWND>(Send(lv, LVM_GETHEADER));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(Send(header, HDM_GETITEMCOUNT), 3);
    HDITEMW hd{};
    hd.mask = HDI_WIDTH;
    Send(header, HDM_GETITEMW, 1, reinterpret_cast<LPARAM>(&hd));
    // The width was changed through the list view and is read back from the header, so the two
    // must agree.
    EXPECT_EQ(hd.cxy, 90);
}

TEST_F(ListViewTest, ItemsCarrySubItemTextsImageStateAndData) {
    HWND lv = Filled(0, 3);
    SetSubText(lv, 1, 2, u"Controller");
    EXPECT_EQ(Text(lv, 1, 0), u"r1");
    EXPECT_EQ(Text(lv, 1, 2), u"Controller");
    EXPECT_EQ(Text(lv, 1, 1), u"");  // never set
    // lParam is not in the mask, so the data the row was filled with must survive this call; it is
    // read back below as 102.
    LVITEMW set{};
    set.mask = LVIF_IMAGE | LVIF_STATE;
    set.iItem = 2;
    set.iImage = 4;
    set.state = LVIS_SELECTED | LVIS_DROPHILITED;
    set.stateMask = LVIS_SELECTED | LVIS_DROPHILITED;
    ASSERT_TRUE(Send(lv, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&set)));
    WCHAR buffer[3] = {};
    LVITEMW get{};
    get.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_STATE | LVIF_PARAM;
    get.iItem = 2;
    // Both bits were set on the row, but LVIS_DROPHILITED is left out here and so must be missing
    // from the result.
    get.stateMask = LVIS_SELECTED;  // only the masked bits come back
    get.pszText = buffer;
    // The size includes the terminator, so "r2" is cut to "r" and the buffer still ends properly.
    get.cchTextMax = 2;  // room for one character and the terminator
    ASSERT_TRUE(Send(lv, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
    EXPECT_EQ(get.iImage, 4);
    EXPECT_EQ(get.state, LVIS_SELECTED);
    EXPECT_EQ(get.lParam, 102);
    EXPECT_EQ(std::u16string(buffer), u"r");
    // Three rows have indexes 0 to 2, so 3 fails.
    get.iItem = 3;
    EXPECT_FALSE(Send(lv, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&get)));
    // Inserting before a row moves it down.
    AddItem(lv, 0, u"first");
    // The old row 1 is now row 2 and has taken its sub-item text along.
    EXPECT_EQ(Text(lv, 2, 2), u"Controller");
    EXPECT_EQ(Send(lv, LVM_GETITEMCOUNT), 4);
}

TEST_F(ListViewTest, OneRowHoldsTheFocusAndChangesAreReported) {
    HWND lv = Filled(LVS_SINGLESEL, 3);
    // LVM_SETITEMSTATE reads only state and stateMask, and the row comes in wParam, so no mask or
    // iItem is needed.
    LVITEMW st{};
    st.state = LVIS_SELECTED | LVIS_FOCUSED;
    st.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    Send(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st));
    // Drops the reports from selecting row 0, so that the count below covers only the move to row
    // 2.
    TheParent().changes.clear();
    Send(lv, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(State(lv, 0), 0u);
    EXPECT_EQ(State(lv, 2), LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(TheParent().changes.size(), 3u);  // row 0 loses focus, then selection; row 2 gains both
    EXPECT_EQ(TheParent().changes[2].iItem, 2);
    EXPECT_EQ(TheParent().changes[2].uOldState, 0u);
    // Focus and selection gained in one call arrive as a single change, from 0 to both bits.
    EXPECT_EQ(TheParent().changes[2].uNewState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(TheParent().changes[2].lParam, 102);
    // The search begins after the given row, so -1 includes row 0.
    EXPECT_EQ(Send(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2);
    EXPECT_EQ(Send(lv, LVM_GETSELECTEDCOUNT), 1);
}

TEST_F(ListViewTest, ItemRectanglesLieBelowTheHeader) {
    HWND lv = Filled(0, 3);
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(Send(lv, LVM_GETHEADER)), &header);
    // GetWindowRect answers in screen coordinates, so only the difference is comparable with the
    // item rectangles.
    const int headerHeight = header.bottom - header.top;
    ASSERT_GT(headerHeight, 0);
    RECT b0 = ItemRect(lv, 0, LVIR_BOUNDS);
    RECT b1 = ItemRect(lv, 1, LVIR_BOUNDS);
    EXPECT_EQ(b0.top, headerHeight);
    // Rows touch without a gap: the bottom of one is the top of the next.
    EXPECT_EQ(b1.top, b0.bottom);
    EXPECT_EQ(b0.left, 0);
    EXPECT_EQ(b0.right, 80 + 60 + 70);
    RECT label = ItemRect(lv, 1, LVIR_LABEL);
    EXPECT_EQ(label.left, 0);  // no small image list: no icon before the label
    EXPECT_EQ(label.right, 80);
    // On input the left member says which rectangle is wanted; the call then overwrites the
    // structure with the result.
    RECT r{LVIR_BOUNDS, 0, 0, 0};
    EXPECT_FALSE(Send(lv, LVM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&r)));
}

TEST_F(ListViewTest, ClicksSelectExtendAndToggle) {
    HWND lv = Filled(0, 6);
    const int h = ItemRect(lv, 0, LVIR_BOUNDS).bottom - ItemRect(lv, 0, LVIR_BOUNDS).top;
    // Aims at the middle of the row, taken from its current rectangle, so the test does not depend
    // on the height of the font or header.
    auto y = [&](int row) { return ItemRect(lv, row, LVIR_BOUNDS).top + h / 2; };
    Click(lv, 10, y(1));
    EXPECT_EQ(GetFocus(), lv);
    EXPECT_EQ(State(lv, 1), LVIS_SELECTED | LVIS_FOCUSED);
    // Shift selects from the row of the last plain click, 1, through the clicked row, 3.
    Click(lv, 10, y(3), MK_SHIFT);
    std::vector<int> selected;
    for (int i = 0; i < 6; ++i)
        if (State(lv, i) & LVIS_SELECTED) selected.push_back(i);
    EXPECT_THAT(selected, ElementsAre(1, 2, 3));
    EXPECT_EQ(State(lv, 3) & LVIS_FOCUSED, LVIS_FOCUSED);
    Click(lv, 10, y(2), MK_CONTROL);
    EXPECT_EQ(State(lv, 2), LVIS_FOCUSED);  // toggled off, focused
    // A plain click replaces the selection, so rows 1 and 3 are dropped and only row 5 counts.
    Click(lv, 10, y(5));
    EXPECT_EQ(Send(lv, LVM_GETSELECTEDCOUNT), 1);
    Click(lv, 10, 190);  // below the rows
    EXPECT_EQ(Send(lv, LVM_GETSELECTEDCOUNT), 0);
}

TEST_F(ListViewTest, KeysMoveSelectionAndScrollItIntoView) {
    HWND lv = Filled(LVS_SINGLESEL, 40);
    // The page size depends on the row and header heights, so the expected values are worked out
    // from it.
    const int page = static_cast<int>(Send(lv, LVM_GETCOUNTPERPAGE));
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 40);
    SetFocus(lv);
    // The cases run in order, each from the state the one before left. For a page of 10, End
    // focuses row 39 with top 30. Page Up then goes to 39 - 9 = 30, which is already the top row,
    // so nothing scrolls.
    struct Case {
        int vk;
        int focused;
        int top;
    } cases[] = {
        {VK_DOWN, 0, 0},                       // no focus yet: the first row
        {VK_DOWN, 1, 0},
        {VK_END, 39, 40 - page},
        {VK_PRIOR, 39 - (page - 1), 40 - page},
        {VK_HOME, 0, 0},
        {VK_UP, 0, 0},
    };
    for (const Case& c : cases) {
        Send(lv, WM_KEYDOWN, static_cast<WPARAM>(c.vk));
        // Asking for both flags finds a row only if it has the focus and the selection together.
        EXPECT_EQ(Send(lv, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED | LVNI_SELECTED), c.focused) << c.vk;
        EXPECT_EQ(Send(lv, LVM_GETTOPINDEX), c.top) << c.vk;
    }
    // The last key left the top at 0, so one page down makes the top equal to the page size.
    Send(lv, WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(Send(lv, LVM_GETTOPINDEX), page);
    Send(lv, WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(Send(lv, LVM_GETTOPINDEX), 40 - page);
    // The top row's rectangle starts right under the header; rows above it lie above that.
    RECT header{};
    GetWindowRect(reinterpret_cast<HWND>(Send(lv, LVM_GETHEADER)), &header);
    EXPECT_EQ(ItemRect(lv, 40 - page, LVIR_BOUNDS).top, header.bottom - header.top);
    EXPECT_LT(ItemRect(lv, 0, LVIR_BOUNDS).bottom, 0);
}

TEST_F(ListViewTest, OwnerDrawnRowsAreMeasuredAndDrawnByTheOwner) {
    // Set before the list is filled, because rows take the height the owner gives when it is
    // measured.
    TheParent().measuredHeight = 21;
    HWND lv = Filled(LVS_OWNERDRAWFIXED, 3);
    ASSERT_FALSE(TheParent().measures.empty());
    EXPECT_EQ(TheParent().measures.back().CtlType, ODT_LISTVIEW);
    EXPECT_EQ(TheParent().measures.back().CtlID, static_cast<UINT>(kListId));
    RECT b = ItemRect(lv, 0, LVIR_BOUNDS);
    EXPECT_EQ(b.bottom - b.top, 21);
    LVITEMW st{};
    st.state = LVIS_SELECTED | LVIS_FOCUSED;
    st.stateMask = st.state;
    Send(lv, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&st));
    SetFocus(lv);
    // Cleared after the selection and the focus are set, so that the log holds only the painting
    // done by the pump below. Clearing it later would lose the draws under test.
    TheParent().draws.clear();
    qvtest::PumpUntilIdle();
    // Each row is drawn once and from the top down, so the position in the log is also the row
    // number.
    ASSERT_EQ(TheParent().draws.size(), 3u);
    const DRAWITEMSTRUCT& row1 = TheParent().draws[1];
    EXPECT_EQ(row1.CtlType, ODT_LISTVIEW);
    EXPECT_EQ(row1.itemID, 1u);
    EXPECT_EQ(row1.itemState & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
    // The owner gets the row's own lParam, which is 101 for row 1.
    EXPECT_EQ(row1.itemData, 101u);
    EXPECT_EQ(row1.hwndItem, lv);
    RECT expected = ItemRect(lv, 1, LVIR_BOUNDS);
    EXPECT_TRUE(EqualRect(&row1.rcItem, &expected));
    EXPECT_EQ(TheParent().draws[0].itemState & ODS_SELECTED, 0u);
}

TEST_F(ListViewTest, SelectionShowsInHighlightWithFocusAndFaceUnderShowSelAlways) {
    qvtest::PumpUntilIdle();
    // The same selected row is painted three ways: highlighted with the focus, like an unselected
    // row without it, and in the face colour without it when the style keeps the selection
    // visible.
    struct Case {
        DWORD style;
        bool focus;
        int color;  // -1: the window colour
    } cases[] = {
        {0, true, COLOR_HIGHLIGHT},
        {0, false, COLOR_WINDOW},
        {LVS_SHOWSELALWAYS, false, COLOR_3DFACE},
    };
    for (const Case& c : cases) {
        HWND lv = Filled(c.style, 2, WS_EX_CLIENTEDGE);
        LVITEMW st{};
        st.state = LVIS_SELECTED;
        st.stateMask = LVIS_SELECTED;
        Send(lv, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&st));
        // Giving the focus to the parent makes sure the list doesn't have it.
        SetFocus(c.focus ? lv : parent);
        qvtest::PumpUntilIdle();
        qvtest::Image image = qvtest::CaptureWindow(lv, true);
        RECT label = ItemRect(lv, 0, LVIR_LABEL);
        // This capture is read in client coordinates, the same as the label rectangle. The point
        // is one pixel in from the label's corner.
        EXPECT_EQ(image.At(label.left + 1, label.top + 1), GetSysColor(c.color)) << c.style << c.focus;
        // The sunken client edge: shadow outside on the top, dark shadow inside.
        qvtest::Image frame = qvtest::CaptureWindow(lv, false);
        EXPECT_EQ(frame.At(5, 0), GetSysColor(COLOR_3DSHADOW));
        EXPECT_EQ(frame.At(5, 1), GetSysColor(COLOR_3DDKSHADOW));
        // Each case builds its own list, so this one is removed before the next is created.
        DestroyWindow(lv);
    }
}

}  // namespace
}  // namespace listview_test
