// A list box's own scroll bar is dragged like any window's: the thumb follows the pointer
// and scrolls the list, the release reports the thumb's position and ends the scroll, and
// the selection is left alone.
#include <gtest/gtest.h>

#include "platform/win32/controls/listbox/listbox_test_support.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/scroll_bars.h"

namespace listbox_test {
namespace {

TEST_F(ListBoxTest, DraggingTheThumbOfItsOwnBarScrollsAndLeavesTheSelection) {
    ShowWindow(parent, SW_SHOW);
    HWND h = Make(WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY);
    AddRows(h, 40);
    Send(h, LB_SETCURSEL, 0);
    qvtest::PumpUntilIdle();
    RECT r{};
    GetWindowRect(h, &r);
    const int x = r.right - GetSystemMetrics(SM_CXVSCROLL) / 2;
    const int y = r.top + GetSystemMetrics(SM_CYVSCROLL) + 3;
    qvtest::MovePointer(x, y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    qvtest::MovePointer(x, y + 40);
    qvtest::PumpUntilIdle();
    int top = static_cast<int>(Send(h, LB_GETTOPINDEX));
    EXPECT_GT(top, 0);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Send(h, LB_GETTOPINDEX), top);
    EXPECT_EQ(Send(h, LB_GETCURSEL), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    GetScrollInfo(h, SB_VERT, &si);
    EXPECT_EQ(si.nPos, top);
}

}  // namespace
}  // namespace listbox_test
