// CBitmapButton: its four images loaded by name and by id, sized to the normal image, loaded
// from the caption, and drawn by state; and the wait cursor of CCmdTarget.
#include <gtest/gtest.h>

#include "mfc/afxext.h"
#include "qvtest/gdi.h"
#include "support/bitmap_resources.h"
#include "support/platform_test.h"
#include "win32/cursors.h"
#include "win32/icons.h"

namespace {

// The four colours differ, so one pixel is enough to tell which image was drawn.
constexpr COLORREF kNormal = RGB(10, 0, 0);
constexpr COLORREF kSelected = RGB(20, 0, 0);
constexpr COLORREF kFocus = RGB(30, 0, 0);
constexpr COLORREF kDisabled = RGB(40, 0, 0);

testres::Bytes Solid(int w, int h, COLORREF c) {
    return testres::Dib24(w, h, [c](int, int) { return c; });
}

// Makes the protected bitmaps of the base class readable, so a test can see which images are
// loaded without drawing.
class Exposed : public CBitmapButton {
public:
    CBitmap& Normal() { return m_bitmap; }
    CBitmap& Selected() { return m_bitmapSel; }
    CBitmap& Focus() { return m_bitmapFocus; }
    CBitmap& Disabled() { return m_bitmapDisabled; }
};

// Registers one image set by name at 12 by 9 pixels and one by number at 6 by 5. The named set has
// no ARROWF entry, and the tests of a missing focus image depend on that gap.
class BitmapButtonTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        resources.Add(u"ARROWU", Solid(12, 9, kNormal))
            .Add(u"ARROWD", Solid(12, 9, kSelected))
            .Add(u"ARROWX", Solid(12, 9, kDisabled))
            .Add(101, Solid(6, 5, kNormal))
            .Add(102, Solid(6, 5, kSelected))
            .Add(103, Solid(6, 5, kFocus))
            .Add(104, Solid(6, 5, kDisabled));
        resources.Install();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Calls DrawItem directly with a hand-filled structure, so the button needs no window. Pixel
    // (2, 2) lies inside both image sizes, and the canvas starts white, so a button that draws
    // nothing matches none of the four colours.
    COLORREF Drawn(CBitmapButton& button, UINT state) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(20, 20, RGB(255, 255, 255));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemState = state;
        dis.hDC = canvas.dc;
        dis.rcItem = RECT{0, 0, 20, 20};
        button.DrawItem(&dis);
        const COLORREF c = canvas.Pixel(2, 2);
        // The DC goes first, because a bitmap still selected into a DC cannot be deleted.
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return c;
    }
    testres::BitmapResources resources;
    CWnd parent;
};

TEST_F(BitmapButtonTest, DrawsTheImageOfTheStateFallingBackToTheNormalOne) {
    Exposed button;
    ASSERT_TRUE(button.LoadBitmaps(101, 102, 103, 104));
    EXPECT_EQ(Drawn(button, 0), kNormal);
    // Selection takes precedence over focus when both bits are set.
    EXPECT_EQ(Drawn(button, ODS_SELECTED | ODS_FOCUS), kSelected);
    EXPECT_EQ(Drawn(button, ODS_FOCUS), kFocus);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kDisabled);

    // Loading a single name also drops the selected, focus and disabled images of the earlier
    // call, so those states fall back to the normal image.
    ASSERT_TRUE(button.LoadBitmaps(u"ARROWU"));
    EXPECT_EQ(button.Selected().GetSafeHandle(), nullptr);
    EXPECT_EQ(Drawn(button, ODS_SELECTED), kNormal);
    EXPECT_EQ(Drawn(button, ODS_DISABLED), kNormal);
}

TEST_F(BitmapButtonTest, LoadingAnswersWhetherEveryNamedImageLoaded) {
    Exposed button;
    // The missing focus image makes the answer FALSE; the others still load.
    EXPECT_FALSE(button.LoadBitmaps(u"ARROWU", u"ARROWD", u"ARROWF", u"ARROWX"));
    EXPECT_NE(button.Normal().GetSafeHandle(), nullptr);
    EXPECT_NE(button.Disabled().GetSafeHandle(), nullptr);
    EXPECT_EQ(button.Focus().GetSafeHandle(), nullptr);
    // A missing normal image loads nothing, and the old images are gone.
    EXPECT_FALSE(button.LoadBitmaps(u"NONEU", u"ARROWD"));
    EXPECT_EQ(button.Normal().GetSafeHandle(), nullptr);
    EXPECT_EQ(button.Selected().GetSafeHandle(), nullptr);
    // Zero names no normal image, so the load fails and image 102 is not taken either, although it
    // exists.
    EXPECT_FALSE(button.LoadBitmaps(0u, 102u));
    EXPECT_EQ(button.Selected().GetSafeHandle(), nullptr);
}

TEST_F(BitmapButtonTest, AutoLoadTakesTheCaptionAsStemAndSizesToTheNormalImage) {
    CButton item;
    ASSERT_TRUE(item.Create(u"ARROW", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 6, 80, 40), &parent, 7));
    // Lets go of the handle but leaves the window alive, so that AutoLoad can attach another
    // object to control 7.
    item.Detach();
    Exposed button;
    ASSERT_TRUE(button.AutoLoad(7, &parent));
    EXPECT_EQ(button.m_hWnd, ::GetDlgItem(parent.m_hWnd, 7));
    EXPECT_NE(button.Selected().GetSafeHandle(), nullptr);
    // The stem ARROW with F added finds no resource, yet AutoLoad still succeeded: the focus image
    // is optional there.
    EXPECT_EQ(button.Focus().GetSafeHandle(), nullptr);
    CRect rect;
    // This gives screen coordinates; the rectangle is then mapped as two points into the parent's
    // client area to compare it with the position used at creation.
    button.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
    // The top left corner stays at (5, 6) while the size becomes the image's 12 by 9: 5 + 12 = 17
    // and 6 + 9 = 15.
    EXPECT_EQ(rect, CRect(5, 6, 17, 15));

    Exposed noItem;
    // The parent has no control 99, so there is nothing to attach to.
    EXPECT_FALSE(noItem.AutoLoad(99, &parent));
}

// Begin and End calls are counted. Two begins raise the count to 2, the first end leaves the wait
// cursor up, and the second brings back the arrow that was set before the first begin.
TEST_F(BitmapButtonTest, TheWaitCursorShowsUntilTheLastEndAndThenTheOldCursorReturns) {
    HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    ::SetCursor(arrow);
    CCmdTarget target;
    target.BeginWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    target.BeginWaitCursor();
    ::SetCursor(arrow);
    // Shows the wait cursor again after other code changed it, without adding to the count: two
    // ends are still enough afterwards.
    target.RestoreWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    target.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), wait);
    target.EndWaitCursor();
    EXPECT_EQ(::GetCursor(), arrow);
    target.EndWaitCursor();  // unbalanced: nothing changes
    EXPECT_EQ(::GetCursor(), arrow);
}

}  // namespace
