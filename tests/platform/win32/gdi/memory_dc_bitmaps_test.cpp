// Bitmaps in memory contexts: a bitmap is in one context at a time, but the stock 1 x 1 bitmap
// each new memory context starts with can be put back into any number of them, so contexts that
// restore their first bitmap free what they held.
#include <gtest/gtest.h>

#include "support/platform_test.h"
#include "win32/detail/gdi_object.h"
#include "win32/device_context.h"
#include "win32/gdi.h"
#include "win32/gdi_objects.h"

namespace {

class MemoryDcBitmapsTest : public PlatformTest {};

TEST_F(MemoryDcBitmapsTest, EveryContextTakesBackItsStockBitmapAndTheOthersAreFreed) {
    DeleteDC(CreateCompatibleDC(nullptr));  // the stock objects made on first use
    const std::size_t before = win32::detail::GdiObjectCount();
    HDC dcs[3];
    HBITMAP bitmaps[3];
    HGDIOBJ first[3];
    for (int i = 0; i < 3; ++i) {
        dcs[i] = CreateCompatibleDC(nullptr);
        bitmaps[i] = CreateBitmap(4, 4, 1, 1, nullptr);
        first[i] = SelectObject(dcs[i], bitmaps[i]);
        ASSERT_NE(first[i], nullptr);
    }
    EXPECT_EQ(first[0], first[1]);  // one stock bitmap
    // An ordinary bitmap stays in one context.
    EXPECT_EQ(SelectObject(dcs[1], bitmaps[0]), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SelectObject(dcs[i], first[i]), bitmaps[i]) << i;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(DeleteObject(bitmaps[i])) << i;
        EXPECT_TRUE(DeleteDC(dcs[i]));
    }
    EXPECT_EQ(win32::detail::GdiObjectCount(), before);
}

}  // namespace
