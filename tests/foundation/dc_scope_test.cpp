#include "foundation/dc_scope.h"

#include <gtest/gtest.h>

#include "support/platform_test.h"
#include "win32/gdi.h"

namespace {

class DcScopeTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        m_dc = ::CreateCompatibleDC(nullptr);
        ASSERT_NE(m_dc, nullptr);
    }
    void TearDown() override {
        ::DeleteDC(m_dc);
        PlatformTest::TearDown();
    }
    HDC m_dc = nullptr;
};

TEST_F(DcScopeTest, SelectedObjectPutsThePreviousObjectBackAndNullSelectsNothing) {
    const HGDIOBJ before = ::GetCurrentObject(m_dc, OBJ_PEN);
    qv::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, 1, RGB(255, 0, 0)));
    {
        qv::SelectedObject selected(m_dc, pen.Get());
        EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_PEN), pen.Get());
        qv::SelectedObject none(m_dc, nullptr);
        EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_PEN), pen.Get());
    }
    EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_PEN), before);
}

TEST_F(DcScopeTest, SavedDcRestoresColoursAndObjects) {
    ::SetTextColor(m_dc, RGB(1, 2, 3));
    const HGDIOBJ brush = ::GetCurrentObject(m_dc, OBJ_BRUSH);
    {
        qv::SavedDC saved(m_dc);
        ::SetTextColor(m_dc, RGB(9, 9, 9));
        ::SelectObject(m_dc, ::GetStockObject(BLACK_BRUSH));
    }
    EXPECT_EQ(::GetTextColor(m_dc), RGB(1, 2, 3));
    EXPECT_EQ(::GetCurrentObject(m_dc, OBJ_BRUSH), brush);
}

TEST_F(DcScopeTest, GdiObjectDeletesWhatItOwnsOnResetAndAtTheEnd) {
    HBRUSH first = ::CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH second = ::CreateSolidBrush(RGB(0, 255, 0));
    {
        qv::GdiObject<HBRUSH> owner(first);
        EXPECT_TRUE(owner);
        owner.Reset(second);
        EXPECT_EQ(::GetObjectType(first), 0u);
        EXPECT_EQ(::GetObjectType(second), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(::GetObjectType(second), 0u);
}

TEST_F(DcScopeTest, MemoryDcHoldsTheBitmapForTheScopeThenLetsItGo) {
    qv::GdiObject<HBITMAP> bitmap(::CreateCompatibleBitmap(m_dc, 4, 4));
    HDC held = nullptr;
    {
        qv::MemoryDC memory(m_dc, bitmap.Get());
        held = memory.Get();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(::GetCurrentObject(held, OBJ_BITMAP), bitmap.Get());
        EXPECT_EQ(::SelectObject(m_dc, bitmap.Get()), nullptr);  // a bitmap is in one context at a time
    }
    EXPECT_EQ(::GetObjectType(held), 0u);
    const HGDIOBJ old = ::SelectObject(m_dc, bitmap.Get());
    EXPECT_NE(old, nullptr);
    ::SelectObject(m_dc, old);
}

}  // namespace
