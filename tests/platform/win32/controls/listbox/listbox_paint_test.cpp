// LISTBOX painting through its seams: WM_CTLCOLORLISTBOX, WM_DRAWITEM for owner-drawn
// rows, the text seam for plain rows and the focus rectangle.
#include <gmock/gmock.h>

#include <optional>

#include "platform/win32/controls/listbox/listbox_test_support.h"

namespace listbox_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Calls the list box's paint functions directly and checks what they hand on instead of looking at
// pixels. Owner-drawn rows arrive as the parent's recorded draws, plain rows at callbacks put into
// the seams, and invalidations at a callback of their own. The context is a made-up handle that
// serves to recognise the same value on the other side. Records pile up over a test, so they are
// cleared before each step that is judged alone.
const HDC kDc = reinterpret_cast<HDC>(static_cast<UINT_PTR>(0xD0C));

// Exactly kVisibleRows rows high, so no row is cut off at the bottom.
RECT Client() { return RECT{0, 0, 100, kRowHeight * kVisibleRows}; }

std::vector<UINT> DrawnRows() {
    std::vector<UINT> rows;
    for (const DRAWITEMSTRUCT& d : TheParent().draws) rows.push_back(d.itemID);
    return rows;
}

TEST_F(ListBoxTest, OwnerDrawnRowsAreDrawnByTheOwnerWithTheirState) {
    HWND lb = Make(LBS_OWNERDRAWFIXED);
    // Row n holds 100 + n, which lets the data of a draw be checked against its index: row 5 has
    // 105.
    for (ULONG_PTR v = 100; v < 125; ++v) AddData(lb, v);
    // Row 3 becomes the first visible one, so the selected row 5 is the third drawn and its
    // rectangle starts two row heights down.
    Send(lb, LB_SETTOPINDEX, 3);
    Send(lb, LB_SETCURSEL, 5);
    Send(lb, WM_SETFOCUS);
    win32::detail::PaintListBox(lb, kDc, Client());

    // The parent is asked for colours once for the whole paint, not once per row.
    ASSERT_EQ(TheParent().ctlColors.size(), 1u);
    EXPECT_EQ(TheParent().ctlColors[0].first, reinterpret_cast<WPARAM>(kDc));
    EXPECT_EQ(TheParent().ctlColors[0].second, reinterpret_cast<LPARAM>(lb));
    EXPECT_THAT(DrawnRows(), ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11, 12));  // the visible rows only

    const DRAWITEMSTRUCT& d = TheParent().draws[2];
    EXPECT_EQ(d.CtlType, ODT_LISTBOX);
    EXPECT_EQ(d.CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(d.itemAction, ODA_DRAWENTIRE);
    EXPECT_EQ(d.itemState, ODS_SELECTED | ODS_FOCUS);
    EXPECT_EQ(d.hwndItem, lb);
    EXPECT_EQ(d.hDC, kDc);
    EXPECT_EQ(d.rcItem.left, 0);
    EXPECT_EQ(d.rcItem.top, 2 * kRowHeight);
    EXPECT_EQ(d.rcItem.right, 100);
    EXPECT_EQ(d.rcItem.bottom, 3 * kRowHeight);
    EXPECT_EQ(d.itemData, 105u);
    // Row 3 is neither selected nor focused, so the state bits belong to row 5 and do not leak to
    // its neighbours.
    EXPECT_EQ(TheParent().draws[0].itemState, 0u);

    // Only the rows that meet the update rectangle, and the disabled state.
    TheParent().draws.clear();
    SetWindowLongW(lb, GWL_STYLE, GetWindowLongW(lb, GWL_STYLE) | static_cast<LONG>(WS_DISABLED));
    // Begins one pixel inside the second band and ends one pixel inside the third. With row 3 on
    // top those bands are rows 4 and 5, and both count although each is covered in part.
    win32::detail::PaintListBox(lb, kDc, RECT{0, kRowHeight + 1, 100, 2 * kRowHeight + 1});
    EXPECT_THAT(DrawnRows(), ElementsAre(4, 5));
    EXPECT_EQ(TheParent().draws[1].itemState, ODS_SELECTED | ODS_FOCUS | ODS_DISABLED);
}

TEST_F(ListBoxTest, PlainRowsGoToTheTextSeamWithTheOwnersBrush) {
    std::vector<std::u16string> texts;
    std::vector<UINT> states;
    std::vector<RECT> focus;
    std::vector<RECT> fills;
    auto& seams = qvtest::ListBoxSeams();
    // The callbacks are in place before the list is made, so everything it paints from then on is
    // caught.
    seams.drawText = [&](const qvtest::ListBoxTextRow& row) {
        EXPECT_EQ(row.hdc, kDc);
        EXPECT_EQ(row.background, TheParent().brush);
        texts.emplace_back(row.text);
        states.push_back(row.itemState);
    };
    seams.drawFocusRect = [&](HDC, const RECT& r) { focus.push_back(r); };
    seams.fillRect = [&](HDC, const RECT& r, HBRUSH) { fills.push_back(r); };

    // Multiple selection lets the caret and the selection sit on different rows: 1 gets the focus
    // state, 2 the selected state and 0 neither.
    HWND lb = Make(LBS_MULTIPLESEL);
    for (LPCWSTR t : {u"one", u"two", u"three"}) Add(lb, t);
    Send(lb, LB_SETSEL, TRUE, 2);
    Send(lb, LB_SETCARETINDEX, 1);
    Send(lb, WM_SETFOCUS);
    win32::detail::PaintListBox(lb, kDc, Client());
    EXPECT_THAT(texts, ElementsAre(u"one", u"two", u"three"));
    EXPECT_THAT(states, ElementsAre(0u, ODS_FOCUS, ODS_SELECTED));
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ(focus[0].top, kRowHeight);
    // The rows do not pass through this seam here, so the single fill runs from the end of row 2
    // to the bottom of the client area.
    ASSERT_EQ(fills.size(), 1u);  // the space below the rows
    EXPECT_EQ(fills[0].top, 3 * kRowHeight);
    EXPECT_EQ(fills[0].bottom, kRowHeight * kVisibleRows);
    EXPECT_THAT(TheParent().draws, IsEmpty());

    // WM_PRINTCLIENT paints the same way into the context it brings.
    texts.clear();
    Send(lb, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(kDc), 0);
    EXPECT_EQ(texts.size(), 3u);
}

TEST_F(ListBoxTest, FocusDrawingUsesOdaFocusAndAnEmptyListDrawsRowMinusOne) {
    HWND lb = Make(LBS_OWNERDRAWFIXED);
    Send(lb, WM_SETFOCUS);
    // With no rows there is still a focus to show: the draw names row -1 and uses the rectangle
    // that the first row would have.
    win32::detail::PaintListBox(lb, kDc, Client());
    ASSERT_EQ(TheParent().draws.size(), 1u);
    EXPECT_EQ(TheParent().draws[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(TheParent().draws[0].itemAction, ODA_FOCUS);
    EXPECT_EQ(TheParent().draws[0].itemState, ODS_FOCUS);
    EXPECT_EQ(TheParent().draws[0].rcItem.bottom, kRowHeight);

    for (ULONG_PTR v : {7u, 8u, 9u}) AddData(lb, v);
    Send(lb, LB_SETCURSEL, 1);
    TheParent().draws.clear();
    // Drawn once without and once with the focus. Both calls report ODA_FOCUS for row 1, and the
    // owner tells them apart by ODS_FOCUS in the state.
    win32::detail::DrawListBoxFocus(lb, kDc, false);
    win32::detail::DrawListBoxFocus(lb, kDc, true);
    ASSERT_EQ(TheParent().draws.size(), 2u);
    for (const DRAWITEMSTRUCT& d : TheParent().draws) {
        EXPECT_EQ(d.itemID, 1u);
        EXPECT_EQ(d.itemAction, ODA_FOCUS);
        EXPECT_EQ(d.itemData, 8u);
        EXPECT_EQ(d.rcItem.top, kRowHeight);
    }
    EXPECT_EQ(TheParent().draws[0].itemState, ODS_SELECTED);
    EXPECT_EQ(TheParent().draws[1].itemState, ODS_SELECTED | ODS_FOCUS);
}

TEST_F(ListBoxTest, ChangesInvalidateOnlyWhileRedrawingIsOn) {
    std::vector<std::optional<RECT>> invalid;
    qvtest::ListBoxSeams().invalidate = [&](HWND, const RECT* r) {
        // The rectangle is copied because the pointer is good for the call alone; a null pointer,
        // meaning the whole client area, is kept as an empty optional.
        invalid.push_back(r ? std::optional<RECT>(*r) : std::nullopt);
    };
    HWND lb = Make(0);
    AddRows(lb, 5);
    // Adding the rows invalidated as well, and those entries are not wanted here.
    invalid.clear();
    Send(lb, LB_SETCURSEL, 3);
    ASSERT_FALSE(invalid.empty());
    ASSERT_TRUE(invalid.back().has_value());
    EXPECT_EQ(invalid.back()->top, 3 * kRowHeight);

    invalid.clear();
    Send(lb, WM_SETREDRAW, FALSE);
    AddRows(lb, 3);
    Send(lb, LB_SETCURSEL, 1);
    EXPECT_THAT(invalid, IsEmpty());
    // Switching redrawing on makes up for all the silent changes with one invalidation of the
    // whole list.
    Send(lb, WM_SETREDRAW, TRUE);
    ASSERT_EQ(invalid.size(), 1u);
    EXPECT_FALSE(invalid[0].has_value());  // the whole list

    // LBS_NOREDRAW starts with redrawing off.
    invalid.clear();
    HWND quiet = Make(LBS_NOREDRAW);
    AddRows(quiet, 2);
    EXPECT_THAT(invalid, IsEmpty());
}

}  // namespace
}  // namespace listbox_test
