/*
 * Checks two kinds of icon element: one that holds an icon handle of its own, and one that draws
 * from a static cache keyed by resource id. The cache is shared by all instances and emptied when
 * the instance count falls to zero, so the order in which elements die matters. Drawing is judged
 * by reading pixels back from a small canvas.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/layout_icon.h"
#include "layout/layout_with_shared_icon.h"
#include "mfc/dc.h"
#include "qvtest/gdi.h"
#include "resources/resource.h"
#include "support/platform_test.h"
#include "win32/detail/icon_object.h"

namespace {

using D = QV_LayoutDefs;
using IconTest = PlatformTest;

constexpr UINT kMissing = 54321;

// Reads the shared cache.
struct SharedIcon : QV_CLayoutWithSharedIcon {
    using QV_CLayoutWithSharedIcon::QV_CLayoutWithSharedIcon;
    static int Instances() { return c_nInstance; }
    static INT_PTR Cached() { return c_IconMap.GetCount(); }
    // An id that is not cached gives -1, since null is a real cached value that records a failed
    // load.
    static HICON CachedIcon(UINT id) {
        HICON icon = nullptr;
        return c_IconMap.Lookup(id, icon) ? icon : reinterpret_cast<HICON>(-1);
    }
};

bool Alive(HICON icon) { return win32::detail::GetIconObject(icon) != nullptr; }

// Relies on a new canvas being white: any other colour counts as painted.
int PaintedPixels(const qvtest::Canvas& canvas) {
    int painted = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) painted += canvas.Pixel(x, y) != 0xFFFFFF;
    return painted;
}

TEST_F(IconTest, AnIconElementMeasuresMovesAndDraws) {
    QV_CLayoutIcon icon(IDI_WARNING_SMALL, CSize(16, 16));
    ASSERT_NE(icon.GetIcon(), nullptr);
    EXPECT_EQ(icon.IsFlexible(D::HV_HORIZONTAL), 1);
    // Only the top left corner is taken; the far edges come from the 16 x 16 size, giving 26 and
    // 36.
    icon.SetObjectRect(CRect(10, 20, 100, 100));
    EXPECT_EQ(icon.GetObjectRect(), CRect(10, 20, 26, 36));
    icon.SetVisibility(D::VISIBILITY_HIDDEN);
    EXPECT_EQ(icon.RecalcSize(), CSize(16, 16));  // hidden icons keep their size
    qvtest::Canvas canvas = qvtest::CreateCanvas(40, 40);
    CDC dc;
    dc.Attach(canvas.dc);
    icon.Draw(&dc);
    EXPECT_EQ(PaintedPixels(canvas), 0);
    icon.SetVisibility(D::VISIBILITY_VISIBLE);
    icon.Draw(&dc);
    EXPECT_GT(PaintedPixels(canvas), 0);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || y < 20 || x >= 26 || y >= 36) {
                ASSERT_EQ(canvas.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
            }
    // A CDC deletes the device context it still holds when it is destroyed, so the canvas's handle
    // is taken back first.
    dc.Detach();
}

TEST_F(IconTest, ACopyHoldsItsOwnIcon) {
    auto original = std::make_unique<QV_CLayoutIcon>(IDI_WARNING_SMALL, CSize(16, 16));
    QV_CLayoutIcon copy(*original);
    // Starts with no icon and another size, so the assignment has to replace both.
    QV_CLayoutIcon assigned(kMissing, CSize(8, 8));
    assigned = *original;
    EXPECT_NE(copy.GetIcon(), original->GetIcon());
    EXPECT_NE(assigned.GetIcon(), original->GetIcon());
    original.reset();
    EXPECT_TRUE(Alive(copy.GetIcon()));
    EXPECT_TRUE(Alive(assigned.GetIcon()));
    EXPECT_EQ(assigned.RecalcSize(), CSize(16, 16));
}

TEST_F(IconTest, AMissingIconMeasuresItsSizeAndDrawsNothing) {
    QV_CLayoutIcon icon(kMissing, CSize(12, 12));
    EXPECT_EQ(icon.GetIcon(), nullptr);
    EXPECT_EQ(icon.RecalcSize(), CSize(12, 12));
    qvtest::Canvas canvas = qvtest::CreateCanvas(20, 20);
    CDC dc;
    dc.Attach(canvas.dc);
    icon.Draw(&dc);
    icon.Draw(nullptr);
    EXPECT_EQ(PaintedPixels(canvas), 0);
    dc.Detach();
}

TEST_F(IconTest, SharedIconsLoadOncePerIdAndEmptyWithTheLast) {
    const int before = SharedIcon::Instances();
    // The counts below are absolute, so an element left alive from elsewhere must stop the test
    // here.
    ASSERT_EQ(before, 0);
    auto a = std::make_unique<SharedIcon>(IDI_WARNING_SMALL, CSize(16, 16));
    auto b = std::make_unique<SharedIcon>(IDI_WARNING_SMALL, CSize(32, 32));
    auto missing = std::make_unique<SharedIcon>(kMissing, CSize(8, 8));
    EXPECT_EQ(SharedIcon::Instances(), 3);
    EXPECT_EQ(SharedIcon::Cached(), 2);
    EXPECT_EQ(SharedIcon::CachedIcon(kMissing), nullptr);  // a failed load is kept as null
    HICON shared = SharedIcon::CachedIcon(IDI_WARNING_SMALL);
    ASSERT_TRUE(Alive(shared));
    EXPECT_EQ(win32::detail::GetIconObject(shared)->width, 16);  // loaded at the first element's size

    // The second draws the 16 x 16 icon scaled to its own 32 x 32.
    qvtest::Canvas canvas = qvtest::CreateCanvas(40, 40);
    CDC dc;
    dc.Attach(canvas.dc);
    b->Draw(&dc);
    bool beyond16 = false;
    // Columns 16 to 31 stay white unless the icon is stretched past its own width.
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x) beyond16 = beyond16 || canvas.Pixel(x, y) != 0xFFFFFF;
    EXPECT_TRUE(beyond16);
    dc.Detach();

    {
        SharedIcon copy(*a);
        EXPECT_EQ(SharedIcon::Instances(), 4);
    }
    // This element caused the load, but the handle belongs to the cache and lives on while other
    // instances remain.
    a.reset();
    EXPECT_TRUE(Alive(shared));
    b.reset();
    missing.reset();
    EXPECT_EQ(SharedIcon::Instances(), 0);
    EXPECT_EQ(SharedIcon::Cached(), 0);
    EXPECT_FALSE(Alive(shared));
    SharedIcon again(IDI_WARNING_SMALL, CSize(16, 16));  // loads afresh
    EXPECT_EQ(SharedIcon::Cached(), 1);
    EXPECT_TRUE(Alive(SharedIcon::CachedIcon(IDI_WARNING_SMALL)));
}

}  // namespace
