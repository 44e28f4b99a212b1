// The background of a list box is the brush its owner answers to WM_CTLCOLORLISTBOX, also
// under rows an owner draws only in part.
#include "platform/win32/controls/listbox/listbox_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"

namespace listbox_test {
namespace {

TEST_F(ListBoxTest, TheBackgroundIsErasedWithTheOwnersBrush) {
    HBRUSH green = ::CreateSolidBrush(RGB(0, 128, 0));
    TheParent().brush = green;
    ::ShowWindow(parent, SW_SHOW);
    HWND lb = Make(LBS_OWNERDRAWFIXED);  // the owner draws nothing for its rows
    AddData(lb, 1);
    AddData(lb, 2);
    ::InvalidateRect(lb, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    qvtest::Image image = qvtest::CaptureWindow(lb, true);
    EXPECT_EQ(image.At(50, kRowHeight / 2), RGB(0, 128, 0));       // under a row
    EXPECT_EQ(image.At(50, 5 * kRowHeight), RGB(0, 128, 0));       // below the rows
    EXPECT_FALSE(TheParent().ctlColors.empty());
    ::DestroyWindow(lb);
    ::DeleteObject(green);
}

}  // namespace
}  // namespace listbox_test
