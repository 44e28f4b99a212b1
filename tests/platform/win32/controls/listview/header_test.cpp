// SysHeader32 inside a report view: divider drags with the mouse captured, the notifications
// they send (passed on by the list view), the divider cursor, and the raised buttons.
#include <gmock/gmock.h>

#include "platform/win32/controls/listview/listview_test_support.h"
#include "qvtest/input.h"

namespace listview_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class HeaderTest : public ListViewTest {
protected:
    void SetUp() override {
        ListViewTest::SetUp();
        lv = Filled(0, 3);
        header = reinterpret_cast<HWND>(Send(lv, LVM_GETHEADER));
        ASSERT_NE(header, nullptr);
        TheParent().header.clear();
    }
    HWND lv = nullptr;
    HWND header = nullptr;
};

TEST_F(HeaderTest, DraggingADividerTracksWithTheCaptureAndWidensTheColumn) {
    // Column 0's divider is at x = 80.
    Send(header, WM_LBUTTONDOWN, MK_LBUTTON, Point(81, 5));
    EXPECT_EQ(GetCapture(), header);
    Send(header, WM_MOUSEMOVE, MK_LBUTTON, Point(101, 5));
    Send(header, WM_MOUSEMOVE, MK_LBUTTON, Point(121, 5));
    Send(header, WM_LBUTTONUP, 0, Point(121, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 0), 120);
    // The full drag sets the width at every move; the end repeats the last one.
    EXPECT_THAT(TheParent().header,
                ElementsAre(Pair(HDN_BEGINTRACKW, 80), Pair(HDN_TRACKW, 100), Pair(HDN_ITEMCHANGINGW, 100),
                            Pair(HDN_ITEMCHANGEDW, 100), Pair(HDN_TRACKW, 120), Pair(HDN_ITEMCHANGINGW, 120),
                            Pair(HDN_ITEMCHANGEDW, 120), Pair(HDN_ENDTRACKW, 120)));
    // The rows follow the new widths.
    EXPECT_EQ(ItemRect(lv, 0, LVIR_LABEL).right, 120);
    EXPECT_EQ(ItemRect(lv, 0, LVIR_BOUNDS).right, 120 + 60 + 70);
}

TEST_F(HeaderTest, WidthsStopAtZeroAndAZeroWidthColumnCanBePulledOut) {
    Send(header, WM_LBUTTONDOWN, MK_LBUTTON, Point(140, 5));  // column 1's divider
    Send(header, WM_MOUSEMOVE, MK_LBUTTON, Point(0, 5));
    Send(header, WM_LBUTTONUP, 0, Point(0, 5));
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 1), 0);
    // Both dividers stand at 80: the press takes the zero-width column's.
    Send(header, WM_LBUTTONDOWN, MK_LBUTTON, Point(80, 5));
    Send(header, WM_MOUSEMOVE, MK_LBUTTON, Point(110, 5));
    Send(header, WM_LBUTTONUP, 0, Point(110, 5));
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 0), 80);
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 1), 30);
}

TEST_F(HeaderTest, TheParentCanRefuseADragAndLosingTheCaptureCancelsIt) {
    TheParent().beginTrackAnswer = TRUE;
    Send(header, WM_LBUTTONDOWN, MK_LBUTTON, Point(80, 5));
    EXPECT_EQ(GetCapture(), nullptr);
    TheParent().beginTrackAnswer = FALSE;
    Send(header, WM_LBUTTONDOWN, MK_LBUTTON, Point(80, 5));
    Send(header, WM_MOUSEMOVE, MK_LBUTTON, Point(130, 5));
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 0), 130);
    SetCapture(parent);  // someone else takes the mouse
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 0), 80);
    TheParent().header.clear();
    Send(header, WM_LBUTTONUP, 0, Point(130, 5));
    Send(header, WM_MOUSEMOVE, 0, Point(150, 5));
    EXPECT_EQ(Send(lv, LVM_GETCOLUMNWIDTH, 0), 80);
    EXPECT_TRUE(TheParent().header.empty());
}

TEST_F(HeaderTest, TheDividerShowsTheSizingCursor) {
    qvtest::PumpUntilIdle();
    POINT onDivider{80, 5};
    ClientToScreen(header, &onDivider);
    qvtest::MovePointer(onDivider.x, onDivider.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_SIZEWE));
    qvtest::MovePointer(onDivider.x - 30, onDivider.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(HeaderTest, ButtonsAreRaisedOnTheFace) {
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(header, true);
    ASSERT_GT(image.width, 100);
    const int bottom = image.height - 1;
    EXPECT_EQ(image.At(40, 0), GetSysColor(COLOR_3DLIGHT));        // outer top: light
    EXPECT_EQ(image.At(40, 1), GetSysColor(COLOR_3DHILIGHT));      // inner top: highlight
    EXPECT_EQ(image.At(40, bottom), GetSysColor(COLOR_3DDKSHADOW));  // outer bottom
    EXPECT_EQ(image.At(40, bottom - 1), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(image.At(79, 8), GetSysColor(COLOR_3DDKSHADOW));     // column 0's right edge
    EXPECT_EQ(image.At(80, 8), GetSysColor(COLOR_3DLIGHT));        // column 1's left edge
}

}  // namespace
}  // namespace listview_test
