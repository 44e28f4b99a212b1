// LISTBOX selection, caret and anchor, the top index, row geometry and scrolling.
#include <gmock/gmock.h>

#include "platform/win32/controls/listbox/listbox_test_support.h"

namespace listbox_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ListBoxTest, CurSelInSingleSelectionLists) {
    HWND lb = Make(LBS_NOTIFY);
    AddRows(lb, 5);
    // Adding rows selects nothing, so a filled list still answers LB_ERR until a row is chosen.
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 3), 3);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 3);
    EXPECT_EQ(Send(lb, LB_GETSEL, 3), 1);
    // In a single-selection list the caret goes along with the selected row, so setting row 3
    // moves both.
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 3);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);  // clears, and says LB_ERR
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    Send(lb, LB_SETCURSEL, 1);
    // Five rows have indexes 0 to 4, so 5 is one past the last. The failing call still drops the
    // selection of row 1, unlike a failed LB_SELECTSTRING, which keeps the old one.
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 5), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    // The multiple-selection messages refuse.
    EXPECT_EQ(Send(lb, LB_SETSEL, TRUE, 1), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), LB_ERR);
    int items[4];
    EXPECT_EQ(Send(lb, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(items)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(0, 2)), LB_ERR);
    // A row that does not exist gives LB_ERR rather than 0. LB_ERR is negative, which is why
    // SelectedRows tests for a result above zero and not just for a nonzero one.
    EXPECT_EQ(Send(lb, LB_GETSEL, 9), LB_ERR);
    EXPECT_THAT(TheParent().commands, IsEmpty());  // changes made by code are not reported
}

TEST_F(ListBoxTest, CurSelInMultipleSelectionListsFollowsTheCaret) {
    // Both multiple-selection styles must answer alike, so the same steps run once on a fresh list
    // for each style.
    for (DWORD style : {LBS_MULTIPLESEL, LBS_EXTENDEDSEL}) {
        HWND lb = Make(style);
        AddRows(lb, 5);
        EXPECT_EQ(Send(lb, LB_SETCURSEL, 1), LB_ERR);
        EXPECT_EQ(Send(lb, LB_SETCARETINDEX, 2), LB_OKAY);
        // The answer is 0 although the caret stands at 2. In these styles 0 can therefore mean
        // either no selection or row 0, and only LB_GETSELCOUNT tells the two apart.
        EXPECT_EQ(Send(lb, LB_GETCURSEL), 0);  // nothing selected
        Send(lb, LB_SETSEL, TRUE, 4);
        // Selecting row 4 took the caret there, so it is put back on 2. The next answer is then 2
        // although the only selected row is 4, which shows that the caret is reported once
        // anything is selected.
        Send(lb, LB_SETCARETINDEX, 2);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
        EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 2);
    }
}

TEST_F(ListBoxTest, SetSelAndRanges) {
    HWND lb = Make(LBS_MULTIPLESEL);
    AddRows(lb, 8);
    // An index of -1 addresses all the rows at once: the count goes from 0 to 8 here and back to 0
    // below.
    EXPECT_EQ(Send(lb, LB_SETSEL, TRUE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), 8);
    EXPECT_EQ(Send(lb, LB_SETSEL, FALSE, static_cast<LPARAM>(-1)), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETSELCOUNT), 0);
    EXPECT_EQ(Send(lb, LB_SETSEL, TRUE, 8), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETSEL, TRUE, 6), LB_OKAY);
    // Selecting one row also moves the caret to it.
    EXPECT_EQ(Send(lb, LB_GETCARETINDEX), 6);

    // The low word is the first row and the high word the last, both included. Rows 1 to 3 join
    // row 6, which stays selected because a range call touches only its own rows.
    EXPECT_EQ(Send(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(1, 3)), LB_OKAY);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2, 3, 6));
    EXPECT_EQ(Send(lb, LB_SELITEMRANGE, FALSE, MAKELPARAM(3, 2)), LB_OKAY);  // either order
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 6));
    EXPECT_EQ(Send(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(7, 100)), LB_OKAY);  // clipped to the rows
    // Clipping applies only to the end of the range. A range that starts at 8, past the last row
    // 7, fails and changes nothing.
    EXPECT_EQ(Send(lb, LB_SELITEMRANGE, TRUE, MAKELPARAM(8, 9)), LB_ERR);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 6, 7));

    // EX: first < last selects, otherwise the range from last to first is deselected.
    EXPECT_EQ(Send(lb, LB_SELITEMRANGEEX, 2, 4), LB_OKAY);
    // Rows 2 to 4 are added to 1, 6 and 7, which were selected before.
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2, 3, 4, 6, 7));
    // First 7 is above last 3, so rows 3 to 7 are cleared, including row 5, which was not
    // selected. Only 1 and 2 are left.
    EXPECT_EQ(Send(lb, LB_SELITEMRANGEEX, 7, 3), LB_OKAY);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1, 2));
    // Equal ends are not first < last, so this clears row 2 rather than selecting it.
    EXPECT_EQ(Send(lb, LB_SELITEMRANGEEX, 2, 2), LB_OKAY);
    EXPECT_THAT(SelectedRows(lb), ElementsAre(1));

    Send(lb, LB_SETSEL, TRUE, 5);
    int items[8] = {};
    // wParam is the room in the array, counted in ints, and the result is the number of indexes
    // written, in ascending order: rows 1 and 5 give 2.
    EXPECT_EQ(Send(lb, LB_GETSELITEMS, 8, reinterpret_cast<LPARAM>(items)), 2);
    EXPECT_THAT(std::vector<int>(items, items + 2), ElementsAre(1, 5));
    // Two rows are selected but there is room for one, so the result is capped at 1 instead of
    // giving the full count.
    EXPECT_EQ(Send(lb, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(items)), 1);
    EXPECT_THAT(TheParent().commands, IsEmpty());
}

TEST_F(ListBoxTest, SelectStringSelectsTheFoundRowOnly) {
    HWND lb = Make(LBS_NOTIFY);
    for (LPCWSTR t : {u"one", u"two", u"three"}) Add(lb, t);
    // The search begins after the given row, so -1 begins at row 0. It matches the start of the
    // text and ignores case: "T" finds "two" at row 1 before it reaches "three".
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"T")), 1);
    // Starting after row 1 skips "two", so the same letter now finds "three" at row 2.
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 1, reinterpret_cast<LPARAM>(u"t")), 2);
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>(u"four")), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);  // unchanged by the failed search
    EXPECT_THAT(TheParent().commands, IsEmpty());
}

TEST_F(ListBoxTest, SelectionCaretAndAnchorFollowTheirRows) {
    HWND single = Make(0);
    AddRows(single, 5);
    Send(single, LB_SETCURSEL, 2);
    // A row inserted above pushes the selected row from 2 to 3, and the deletion above it brings
    // it back to 2.
    Insert(single, 0, u"new");
    EXPECT_EQ(Send(single, LB_GETCURSEL), 3);
    Send(single, LB_DELETESTRING, 1);
    EXPECT_EQ(Send(single, LB_GETCURSEL), 2);
    Send(single, LB_DELETESTRING, 2);
    EXPECT_EQ(Send(single, LB_GETCURSEL), LB_ERR);  // the selected row went

    HWND multi = Make(LBS_EXTENDEDSEL);
    AddRows(multi, 6);
    Send(multi, LB_SETSEL, TRUE, 1);
    Send(multi, LB_SETSEL, TRUE, 4);
    // The second LB_SETSEL left the caret on row 4. The anchor is put on 3 so that the two differ
    // and each can be checked by itself after the deletion.
    EXPECT_EQ(Send(multi, LB_SETANCHORINDEX, 3), LB_OKAY);
    EXPECT_EQ(Send(multi, LB_SETANCHORINDEX, 6), LB_ERR);
    // Everything below the deleted row moves up by one: the selection from 1 and 4 to 0 and 3, the
    // anchor from 3 to 2, the caret from 4 to 3.
    Send(multi, LB_DELETESTRING, 0);
    EXPECT_THAT(SelectedRows(multi), ElementsAre(0, 3));
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 2);
    EXPECT_EQ(Send(multi, LB_GETANCHORINDEX), 2);
    EXPECT_EQ(Send(multi, LB_GETCARETINDEX), 3);
    Send(multi, LB_RESETCONTENT);
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 0);
    EXPECT_EQ(Send(multi, LB_GETCARETINDEX), 0);
}

TEST_F(ListBoxTest, TopIndexIsClampedToTheLastFullPage) {
    HWND lb = Make(0);
    AddRows(lb, 25);
    // With 25 rows and 10 visible, the highest top is 25 - 10 = 15. Requests for 20 and 24 name
    // real rows, so they succeed but stop at 15. Requests for 25 and -1 name no row, so they fail
    // and leave the top alone.
    struct Case {
        int request;
        LRESULT result;
        int top;
    } cases[] = {{5, LB_OKAY, 5}, {15, LB_OKAY, 15}, {20, LB_OKAY, 15}, {24, LB_OKAY, 15},
                 {25, LB_ERR, 15}, {-1, LB_ERR, 15}, {0, LB_OKAY, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Send(lb, LB_SETTOPINDEX, static_cast<WPARAM>(c.request)), c.result) << c.request;
        EXPECT_EQ(Send(lb, LB_GETTOPINDEX), c.top) << c.request;
    }
    // Selecting from code scrolls the row into view.
    Send(lb, LB_SETCURSEL, 12);
    // The top was 0, showing rows 0 to 9. The list scrolls only as far as needed to make row 12
    // the last visible one: 12 - 9 = 3.
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);
    Send(lb, LB_SETCURSEL, 1);
    // Row 1 lies above the top, so it becomes the top row itself.
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1);
    // Deleting rows pulls the top back.
    Send(lb, LB_SETTOPINDEX, 15);
    // Fifteen rows remain, so the last full page starts at 15 - 10 = 5 and the old top of 15 can't
    // stand.
    for (int i = 0; i < 10; ++i) Send(lb, LB_DELETESTRING, 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 5);
}

TEST_F(ListBoxTest, ItemRectsAndItemFromPoint) {
    HWND lb = Make(0);
    AddRows(lb, 20);
    Send(lb, LB_SETTOPINDEX, 4);
    RECT r{};
    EXPECT_EQ(Send(lb, LB_GETITEMRECT, 6, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(r.left, 0);
    // Rectangles are relative to the top row: row 6 is two rows below top row 4, so it spans 26 to
    // 39.
    EXPECT_EQ(r.top, 2 * kRowHeight);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 3 * kRowHeight);
    EXPECT_EQ(Send(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r)), 1);
    EXPECT_EQ(r.top, -2 * kRowHeight);  // above the top: negative
    EXPECT_EQ(Send(lb, LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&r)), LB_ERR);

    // The low word of the answer is the row, the high word is 1 when the point is outside the
    // client area. The row is the top plus y divided by the row height: y = 9 * 13 + 12 = 129 is
    // the last visible line and gives 4 + 9 = 13, while y = 170 gives 4 + 13 = 17, a row that
    // exists but is not showing.
    struct Case {
        int x, y;
        WORD row, outside;
    } cases[] = {
        {5, 0, 4, 0}, {5, kRowHeight - 1, 4, 0}, {5, kRowHeight, 5, 0}, {99, 9 * kRowHeight + 12, 13, 0},
        {5, -1, 3, 1},                     // above: the row above the top, outside
        {100, 5, 4, 1},                    // beyond the right edge
        {5, 10 * kRowHeight + 40, 17, 1},  // below the client area
    };
    for (const Case& c : cases) {
        LRESULT hit = Send(lb, LB_ITEMFROMPOINT, 0, Point(c.x, c.y));
        EXPECT_EQ(LOWORD(hit), c.row) << c.x << "," << c.y;
        EXPECT_EQ(HIWORD(hit), c.outside) << c.x << "," << c.y;
    }
    // Below the last row of a short list: the last row, outside.
    HWND shortList = Make(0);
    AddRows(shortList, 3);
    // At y = 65 the division alone would give row 5, so the answer is held to the last row, 2.
    LRESULT hit = Send(shortList, LB_ITEMFROMPOINT, 0, Point(5, 5 * kRowHeight));
    EXPECT_EQ(LOWORD(hit), 2);
    EXPECT_EQ(HIWORD(hit), 1);
}

TEST_F(ListBoxTest, OwnerDrawnFixedListsMeasureOnceAtCreation) {
    // The owner is asked while the list is being created, so its answer must be in place before
    // Make.
    TheParent().measuredHeight = 20;
    HWND lb = Make(LBS_OWNERDRAWFIXED);
    ASSERT_EQ(TheParent().measures.size(), 1u);
    // This refers to an element of the log, so it must not be used after the clear() further down.
    const MEASUREITEMSTRUCT& m = TheParent().measures[0];
    EXPECT_EQ(m.CtlType, ODT_LISTBOX);
    EXPECT_EQ(m.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(m.itemID, 0u);
    EXPECT_EQ(m.itemWidth, 100u);
    EXPECT_EQ(m.itemHeight, static_cast<UINT>(kRowHeight));  // proposed: the font's height
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 20);
    AddRows(lb, 3);
    EXPECT_EQ(TheParent().measures.size(), 1u);

    // The height travels in the low word of lParam. Heights 0 and 256 are refused below, and the
    // 16 set here survives both.
    EXPECT_EQ(Send(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(16, 0)), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 16);
    EXPECT_EQ(Send(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(0, 0)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_SETITEMHEIGHT, 0, MAKELPARAM(256, 0)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 16);
    // Plain lists are never measured by their owner.
    TheParent().measures.clear();
    Make(0);
    EXPECT_THAT(TheParent().measures, IsEmpty());
}

TEST_F(ListBoxTest, FontHeightSetsThePlainRowHeight) {
    // This replaces the fixed height from SetUp. It has to come before Make, since the new list is
    // expected to report 15 at once, with no font set.
    qvtest::ListBoxSeams().fontHeight = [](HFONT font) { return font ? 18 : 15; };
    HWND lb = Make(0);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 15);
    // A made-up handle is enough here, because the height function above only checks whether it is
    // null.
    auto font = reinterpret_cast<HFONT>(static_cast<UINT_PTR>(0x1234));
    Send(lb, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    EXPECT_EQ(Send(lb, WM_GETFONT), reinterpret_cast<LRESULT>(font));
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT), 18);
}

TEST_F(ListBoxTest, ScrollStateIsPublishedWhenItChanges) {
    std::vector<qvtest::ListBoxScrollState> published;
    qvtest::ListBoxSeams().publishScroll = [&](HWND, const qvtest::ListBoxScrollState& s) { published.push_back(s); };
    HWND lb = Make(WS_VSCROLL);
    AddRows(lb, 25);
    qvtest::ListBoxScrollState now = qvtest::ListBoxScroll(lb);
    // The range is the highest possible top, 25 - 10 = 15, not the number of rows.
    EXPECT_EQ(now.range, 15);
    EXPECT_EQ(now.page, kVisibleRows);
    EXPECT_EQ(now.position, 0);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back(), now);

    // Nothing is published while redrawing is off; everything when it comes back.
    published.clear();
    Send(lb, WM_SETREDRAW, FALSE);
    AddRows(lb, 5);
    EXPECT_THAT(published, IsEmpty());
    Send(lb, WM_SETREDRAW, TRUE);
    // Five rows were added but only one state is published, with the final range of 30 - 10 = 20.
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].range, 20);
}

TEST_F(ListBoxTest, VerticalScrollRequestsMoveTheTop) {
    HWND lb = Make(WS_VSCROLL);
    AddRows(lb, 40);
    // The cases run in order, each from the top the one before left. With 40 rows the top stops at
    // 30, so a page down goes from 1 to 11, a line down at the bottom stays at 30, and a thumb
    // position of 99 is cut to 30.
    struct Case {
        WORD request;
        WORD position;
        int top;
    } cases[] = {{SB_LINEDOWN, 0, 1},      {SB_PAGEDOWN, 0, 11}, {SB_LINEUP, 0, 10}, {SB_PAGEUP, 0, 0},
                 {SB_LINEUP, 0, 0},        {SB_BOTTOM, 0, 30},   {SB_LINEDOWN, 0, 30}, {SB_TOP, 0, 0},
                 {SB_THUMBTRACK, 17, 17},  {SB_THUMBPOSITION, 99, 30}, {SB_ENDSCROLL, 0, 30}};
    for (const Case& c : cases) {
        Send(lb, WM_VSCROLL, MAKEWPARAM(c.request, c.position), 0);
        EXPECT_EQ(Send(lb, LB_GETTOPINDEX), c.top) << c.request;
    }
}

TEST_F(ListBoxTest, TheWheelScrollsBySystemLinesAndAddsUpSmallDeltas) {
    HWND lb = Make(WS_VSCROLL);
    AddRows(lb, 40);
    // The number of lines is set here so that the steps below don't depend on the machine: one
    // notch is 3 rows.
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, 3, nullptr, 0);
    // The delta is a signed value in the high word of wParam. Going through SHORT and WORD keeps
    // its bits and stops the sign from spilling over.
    auto wheel = [&](int delta) { Send(lb, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<SHORT>(delta))), 0); };
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);
    // Half a notch moves nothing yet, but it is remembered: the second half completes the notch
    // and takes the top from 3 to 6.
    wheel(-60);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 3);
    wheel(-60);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 6);
    wheel(WHEEL_DELTA * 2);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 0);
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, WHEEL_PAGESCROLL, nullptr, 0);
    wheel(-WHEEL_DELTA);
    // In page mode one notch moves a whole page, from 0 to 10.
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), kVisibleRows);
}

TEST_F(ListBoxTest, SmallSettingsMessages) {
    HWND lb = Make(LBS_USETABSTOPS | WS_HSCROLL);
    EXPECT_EQ(Send(lb, LB_GETHORIZONTALEXTENT), 0);
    Send(lb, LB_SETHORIZONTALEXTENT, 300);
    EXPECT_EQ(Send(lb, LB_GETHORIZONTALEXTENT), 300);
    EXPECT_EQ(qvtest::ListBoxScroll(lb).horizontalExtent, 300);
    HWND noBar = Make(0);
    Send(noBar, LB_SETHORIZONTALEXTENT, 300);
    // Without WS_HSCROLL the extent is not kept, so it still reads 0.
    EXPECT_EQ(Send(noBar, LB_GETHORIZONTALEXTENT), 0);

    int stops[] = {10, 30};
    EXPECT_EQ(Send(lb, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), TRUE);
    EXPECT_EQ(Send(noBar, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), FALSE);  // needs LBS_USETABSTOPS

    LRESULT old = Send(lb, LB_GETLOCALE);
    // Setting the locale returns the one it replaces.
    EXPECT_EQ(Send(lb, LB_SETLOCALE, 0x0407), old);
    EXPECT_EQ(Send(lb, LB_GETLOCALE), 0x0407);
    EXPECT_EQ(Send(lb, LB_SETCOLUMNWIDTH, 50), LB_OKAY);
    EXPECT_EQ(Send(lb, LB_SETCOUNT, 10), LB_ERR);  // no-data lists are not supported
}

}  // namespace
}  // namespace listbox_test
