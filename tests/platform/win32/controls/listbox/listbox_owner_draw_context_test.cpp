// The context an owner-drawn list box hands its owner: it reaches the screen even inside a
// parent that clips its children, and its background mode leaves the owner's fill visible.
#include <gtest/gtest.h>

#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/listbox.h"
#include "win32/painting.h"
#include "win32/user.h"

namespace {

// An owner window fills its list box row with red, and the test then looks for that red on the
// captured screen. The window procedure leaves the background mode it found in this variable,
// where -1 means that no WM_DRAWITEM came. Painting has to be forced and the queue emptied before
// the capture.
int g_bkModeSeen = -1;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        // Read inside the message, while the context is the one the list prepared for the owner.
        g_bkModeSeen = GetBkMode(dis->hDC);
        HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
        FillRect(dis->hDC, &dis->rcItem, red);
        DeleteObject(red);
        return TRUE;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

using ListBoxOwnerDrawContext = PlatformTest;

}  // namespace

TEST_F(ListBoxOwnerDrawContext, RowsDrawnByTheOwnerReachTheScreenInsideAClippingParent) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &OwnerProc;
    wc.lpszClassName = u"QvTestOwner";
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND owner = CreateWindowExW(0, u"QvTestOwner", u"Owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 200,
                                 200, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, u"LISTBOX", nullptr, WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, 0, 0, 150, 150,
                                owner, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    ASSERT_NE(list, nullptr);
    // Without LBS_HASSTRINGS the 1 is item data, not a pointer; one row is enough to be drawn.
    SendMessageW(list, LB_ADDSTRING, 0, 1);
    RedrawWindow(owner, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::PumpUntilIdle();
    qvtest::Image screen = qvtest::CaptureScreen();
    // The popup starts at (100, 100) and the list at its corner, so this is point (10, 5) of the
    // first row.
    EXPECT_EQ(screen.At(110, 105), RGB(220, 0, 0)) << "the list box's class asks for its parent's clip";
    EXPECT_EQ(g_bkModeSeen, TRANSPARENT);
    DestroyWindow(owner);
}
