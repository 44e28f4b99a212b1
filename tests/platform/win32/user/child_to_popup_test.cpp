// What a drop-down pop-up relies on: a child turned into a top-level window on the desktop
// (SetParent, WS_CHILD swapped for WS_POPUP, placed in screen coordinates), the topmost band
// and the bottom with SWP_NOOWNERZORDER, the non-client input of a bordered pop-up with the
// cursor WM_SETCURSOR leaves, outlines drawn on the screen's context over every window, and
// the keyboard layout's key-to-character translation.
#include <gtest/gtest.h>

#include <optional>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/beep.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/window_dcs.h"

namespace {

using window_test::TheLog;
using window_test::WindowTest;

class ChildToPopupTest : public WindowTest {
protected:
    static RECT ScreenRect(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    // The sequence a drop-down makes: the desktop as parent, the pop-up style, the old place.
    static void MakeTopLevel(HWND child) {
        RECT before = ScreenRect(child);
        ASSERT_NE(SetParent(child, GetDesktopWindow()), nullptr);
        LONG style = GetWindowLongW(child, GWL_STYLE);
        SetWindowLongW(child, GWL_STYLE, (style & ~(WS_CHILD | WS_POPUP)) | WS_POPUP);
        MoveWindow(child, before.left, before.top, before.right - before.left, before.bottom - before.top, FALSE);
    }
    static HWND TopOfZOrder() { return GetWindow(GetDesktopWindow(), GW_CHILD); }
};

TEST_F(ChildToPopupTest, AChildMadeTopLevelKeepsItsScreenPlaceAndShowsBeyondItsOldParent) {
    HWND parent = Create(WS_POPUP | WS_VISIBLE, 100, 100, 120, 100);
    HWND other = Create(WS_POPUP | WS_VISIBLE, 400, 400, 50, 50);
    SetActiveWindow(parent);
    // Hidden, and taller than its parent: as a child only its top shows.
    HWND child = Create(WS_CHILD | WS_BORDER, 10, 20, 80, 150, parent, 5);
    const RECT place = ScreenRect(child);
    EXPECT_EQ(place.left, 110);
    EXPECT_EQ(place.top, 120);

    MakeTopLevel(child);
    EXPECT_EQ(GetParent(child), nullptr);  // top-level, and no owner
    EXPECT_FALSE(IsChild(parent, child));
    EXPECT_EQ(GetWindow(child, GW_OWNER), nullptr);
    RECT now = ScreenRect(child);
    EXPECT_EQ(now.left, 110);
    EXPECT_EQ(now.top, 120);
    EXPECT_EQ(now.bottom, 270);
    EXPECT_FALSE(IsWindowVisible(child));

    // Shown topmost without activation: above the other windows, the active one unchanged.
    SetWindowPos(child, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(TopOfZOrder(), child);
    EXPECT_EQ(GetActiveWindow(), parent);
    EXPECT_EQ(WindowFromPoint(POINT{150, 250}), child);  // below the old parent's bottom (200)
    // Its frame is drawn where the old parent never reached.
    qvtest::Image screen = qvtest::CaptureScreen();
    EXPECT_EQ(screen.At(110, 260), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(screen.At(189, 269), GetSysColor(COLOR_WINDOWFRAME));
    // Activating another window leaves a topmost window above it.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    EXPECT_EQ(TopOfZOrder(), child);

    // Hidden at the bottom: out of the topmost band, last in the z-order.
    SetWindowPos(child, HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_FALSE(GetWindowLongW(child, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(TopOfZOrder(), GW_HWNDLAST), child);
    EXPECT_EQ(WindowFromPoint(POINT{150, 250}), nullptr);
    // Destroying the old parent leaves the pop-up alone.
    DestroyWindow(parent);
    EXPECT_TRUE(IsWindow(child));
}

TEST_F(ChildToPopupTest, NoOwnerZOrderLeavesTheOwnedWindowsWhereTheyAre) {
    HWND owner = Create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
    HWND owned = Create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, owner);
    HWND third = Create(WS_POPUP | WS_VISIBLE, 200, 0, 50, 50);
    ASSERT_EQ(TopOfZOrder(), third);
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    // The owner rises, and its owned window is kept above it only as far as it must be.
    EXPECT_EQ(TopOfZOrder(), owned);
    EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), owner);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    EXPECT_TRUE(GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(GetWindow(TopOfZOrder(), GW_HWNDNEXT), owner);
    (void)third;
}

// Pointer input over the one-pixel border of a bordered pop-up.
TEST_F(ChildToPopupTest, TheBorderOfABorderedPopupGetsNonClientMessagesAndTheCursorItsHandlerSets) {
    HWND popup = Create(WS_POPUP | WS_BORDER | WS_VISIBLE, 200, 200, 100, 80);
    qvtest::PumpUntilIdle();
    HCURSOR sizeWE = LoadCursorW(nullptr, IDC_SIZEWE);
    bool answerCursor = false;
    TheLog().hook = [&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (h == popup && msg == WM_SETCURSOR && answerCursor && LOWORD(lParam) == HTBORDER) {
            SetCursor(sizeWE);
            return TRUE;
        }
        if (h == popup && msg == WM_NCLBUTTONDOWN) {
            SetCapture(popup);
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(SendMessageW(popup, WM_NCHITTEST, 0, MAKELPARAM(200, 240)), HTBORDER);
    EXPECT_EQ(SendMessageW(popup, WM_NCHITTEST, 0, MAKELPARAM(250, 279)), HTBORDER);
    EXPECT_EQ(SendMessageW(popup, WM_NCHITTEST, 0, MAKELPARAM(250, 278)), HTCLIENT);

    TheLog().entries.clear();
    qvtest::MovePointer(200, 240);
    qvtest::PumpUntilIdle();
    // The default answer over the border is the arrow.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    auto nc = TheLog().Only({WM_NCHITTEST, WM_SETCURSOR, WM_NCMOUSEMOVE, WM_MOUSEMOVE});
    ASSERT_GE(nc.size(), 3u);
    EXPECT_EQ(nc[0].second, static_cast<UINT>(WM_NCHITTEST));
    EXPECT_EQ(nc[1].second, static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(nc.back().second, static_cast<UINT>(WM_NCMOUSEMOVE));
    for (const auto& e : TheLog().entries)
        if (e.msg == WM_NCMOUSEMOVE) {
            EXPECT_EQ(e.wParam, static_cast<WPARAM>(HTBORDER));
            EXPECT_EQ(GET_X_LPARAM(e.lParam), 200);  // screen coordinates
            EXPECT_EQ(GET_Y_LPARAM(e.lParam), 240);
        }

    // A handler's cursor is the one that shows.
    answerCursor = true;
    qvtest::MovePointer(200, 241);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), sizeWE);

    // The press arrives as WM_NCLBUTTONDOWN; once captured, moves come in client coordinates,
    // even left of the client area, and the release ends the capture.
    TheLog().entries.clear();
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCapture(), popup);
    auto press = TheLog().Only({WM_SETCURSOR, WM_MOUSEACTIVATE, WM_NCLBUTTONDOWN});
    // WM_MOUSEACTIVATE comes between them only while the pop-up is not the active window.
    ASSERT_GE(press.size(), 2u);
    EXPECT_EQ(press.front().second, static_cast<UINT>(WM_SETCURSOR));
    EXPECT_EQ(press.back().second, static_cast<UINT>(WM_NCLBUTTONDOWN));
    for (const auto& e : TheLog().entries)
        if (e.msg == WM_SETCURSOR) {
            EXPECT_EQ(HIWORD(e.lParam), static_cast<WORD>(WM_LBUTTONDOWN));
        }
    TheLog().entries.clear();
    qvtest::MovePointer(190, 250);
    qvtest::PumpUntilIdle();
    bool moved = false;
    for (const auto& e : TheLog().entries)
        if (e.hwnd == popup && e.msg == WM_MOUSEMOVE) {
            moved = true;
            EXPECT_EQ(GET_X_LPARAM(e.lParam), -11);  // the client area starts at 201
            EXPECT_EQ(GET_Y_LPARAM(e.lParam), 49);
            EXPECT_TRUE(e.wParam & MK_LBUTTON);
        }
    EXPECT_TRUE(moved);
    ReleaseCapture();
    auto changed = TheLog().Only({WM_CAPTURECHANGED});
    ASSERT_EQ(changed.size(), 1u);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
}

struct HitCursor {
    POINT at;
    int hit;
    LPCWSTR cursor;
};

TEST_F(ChildToPopupTest, TheDefaultCursorFollowsTheSizingBorderPart) {
    HWND sizable = Create(WS_POPUP | WS_THICKFRAME | WS_CAPTION | WS_VISIBLE, 300, 300, 200, 150);
    qvtest::PumpUntilIdle();
    const int frame = GetSystemMetrics(SM_CXFRAME);
    const HitCursor cases[] = {
        {{301, 375}, HTLEFT, IDC_SIZEWE},         {{499, 375}, HTRIGHT, IDC_SIZEWE},
        {{400, 300}, HTTOP, IDC_SIZENS},          {{400, 449}, HTBOTTOM, IDC_SIZENS},
        {{300, 300}, HTTOPLEFT, IDC_SIZENWSE},    {{499, 449}, HTBOTTOMRIGHT, IDC_SIZENWSE},
        {{499, 300}, HTTOPRIGHT, IDC_SIZENESW},   {{300, 449}, HTBOTTOMLEFT, IDC_SIZENESW},
        {{400, 300 + frame + 2}, HTCAPTION, IDC_ARROW},
    };
    for (const HitCursor& c : cases) {
        SCOPED_TRACE(c.hit);
        EXPECT_EQ(SendMessageW(sizable, WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.hit);
        SetCursor(nullptr);
        qvtest::MovePointer(c.at.x, c.at.y);
        qvtest::PumpUntilIdle();
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    }
    // A press where nothing may be pressed beeps.
    qvtest::ClearBeeps();
    DefWindowProcW(sizable, WM_SETCURSOR, reinterpret_cast<WPARAM>(sizable), MAKELPARAM(HTERROR, WM_LBUTTONDOWN));
    EXPECT_EQ(qvtest::Beeps().size(), 1u);
    DefWindowProcW(sizable, WM_SETCURSOR, reinterpret_cast<WPARAM>(sizable), MAKELPARAM(HTERROR, WM_MOUSEMOVE));
    EXPECT_EQ(qvtest::Beeps().size(), 1u);
}

// A drag outline: a rectangle on the screen's context with R2_NOTXORPEN and the default black
// pen and white brush inverts the outline over every window and the desktop, leaves the inside
// as it is, and drawing it again restores the screen.
TEST_F(ChildToPopupTest, AnOutlineOnTheScreenContextCrossesWindowsAndUndoesItself) {
    HWND below = Create(WS_POPUP | WS_VISIBLE, 50, 50, 200, 100);
    HWND top = Create(WS_POPUP | WS_VISIBLE, 150, 80, 100, 100, nullptr, 0, WS_EX_TOPMOST);
    qvtest::PumpUntilIdle();
    HDC w = GetDC(below);
    RECT all{0, 0, 200, 100};
    FillRect(w, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(below, w);
    (void)top;
    const qvtest::Image before = qvtest::CaptureScreen();

    auto outline = [] {
        HDC screen = GetDC(nullptr);
        int old = SetROP2(screen, R2_NOTXORPEN);
        Rectangle(screen, 20, 60, 220, 200);  // from the desktop over both windows
        SetROP2(screen, old);
        ReleaseDC(nullptr, screen);
    };
    outline();
    const qvtest::Image drawn = qvtest::CaptureScreen();
    const COLORREF desk = before.At(20, 100);
    EXPECT_EQ(drawn.At(20, 100), RGB(255, 255, 255) ^ desk);  // the left edge over the desktop
    EXPECT_EQ(drawn.At(100, 60), RGB(255, 255, 255) ^ before.At(100, 60));  // over the lower window
    EXPECT_EQ(drawn.At(60, 199), RGB(255, 255, 255) ^ before.At(60, 199));
    EXPECT_EQ(drawn.At(219, 120), RGB(255, 255, 255) ^ before.At(219, 120));  // over the topmost one
    EXPECT_EQ(drawn.At(100, 100), before.At(100, 100));  // the white brush leaves the inside
    EXPECT_EQ(drawn.At(200, 150), before.At(200, 150));
    // Nothing was invalidated: no window repaints over the outline.
    EXPECT_FALSE(GetUpdateRect(below, nullptr, FALSE));
    outline();
    const qvtest::Image after = qvtest::CaptureScreen();
    EXPECT_EQ(after.pixels, before.pixels);
}

struct KeyCase {
    UINT vk;
    bool shift;
    bool caps;
    WCHAR typed;  // 0: no character
};

TEST(KeyTranslationTest, ToUnicodeTypesThroughTheUsLayoutWithTheShiftState) {
    const KeyCase cases[] = {
        {'A', false, false, u'a'},  {'A', true, false, u'A'},    {'A', false, true, u'A'},
        {'5', true, false, u'%'},   {'2', true, false, u'@'},    {VK_OEM_7, true, false, u'"'},
        {VK_OEM_7, false, false, u'\''}, {VK_SPACE, false, false, u' '}, {VK_LEFT, false, false, 0},
        {VK_UP, false, false, 0},   {VK_F1, false, false, 0},    {VK_DELETE, false, false, 0},
        {VK_SHIFT, true, false, 0}, {VK_HOME, true, false, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.vk);
        BYTE keys[256] = {};
        if (c.shift) keys[VK_SHIFT] = 0x80;
        if (c.caps) keys[VK_CAPITAL] = 0x01;
        WCHAR buffer[4] = {u'x', u'x', u'x', u'x'};
        int n = ToUnicode(c.vk, MapVirtualKeyW(c.vk, MAPVK_VK_TO_VSC), keys, buffer, 4, 0);
        EXPECT_EQ(n, c.typed ? 1 : 0);
        if (c.typed) {
            EXPECT_EQ(buffer[0], c.typed);
            EXPECT_EQ(buffer[1], 0);
        }
    }
    // The left shift key alone counts as Shift; a release types nothing.
    BYTE keys[256] = {};
    keys[VK_LSHIFT] = 0x80;
    WCHAR ch[2] = {};
    EXPECT_EQ(ToUnicode('B', 0x30, keys, ch, 2, 0), 1);
    EXPECT_EQ(ch[0], u'B');
    EXPECT_EQ(ToUnicode('B', 0x30 | 0x8000, keys, ch, 2, 0), 0);
    EXPECT_EQ(ToUnicode('B', 0x30, nullptr, ch, 2, 0), 0);
}

TEST(KeyTranslationTest, MapVirtualKeyGivesTheUnshiftedCharacterAndTheScanCodes) {
    EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_CHAR), static_cast<UINT>(u'A'));
    EXPECT_EQ(MapVirtualKeyW('7', MAPVK_VK_TO_CHAR), static_cast<UINT>(u'7'));
    EXPECT_EQ(MapVirtualKeyW(VK_OEM_2, MAPVK_VK_TO_CHAR), static_cast<UINT>(u'/'));
    // The keys whose codes read as characters ('%', '&', 'p') type none.
    EXPECT_EQ(MapVirtualKeyW(VK_LEFT, MAPVK_VK_TO_CHAR), 0u);
    EXPECT_EQ(MapVirtualKeyW(VK_UP, MAPVK_VK_TO_CHAR), 0u);
    EXPECT_EQ(MapVirtualKeyW(VK_F1, MAPVK_VK_TO_CHAR), 0u);
    EXPECT_EQ(MapVirtualKeyW('A', MAPVK_VK_TO_VSC), 0x1Eu);
    EXPECT_EQ(MapVirtualKeyW(0x1E, MAPVK_VSC_TO_VK), static_cast<UINT>('A'));
    EXPECT_EQ(MapVirtualKeyW(0x2A, MAPVK_VSC_TO_VK), VK_SHIFT);
    EXPECT_EQ(MapVirtualKeyW(0x1234, MAPVK_VK_TO_CHAR), 0u);
    EXPECT_EQ(MapVirtualKeyW('A', 99), 0u);
}

}  // namespace
