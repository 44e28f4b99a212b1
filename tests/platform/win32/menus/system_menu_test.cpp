// The system menu's items and the Close box: a click on it closes the window through
// WM_SYSCOMMAND and WM_CLOSE (a dialog's through IDCANCEL); greying Close greys the box and
// turns it and Alt+F4 off.
#include <vector>

#include "platform/win32/dialogs/dialog_test_support.h"
#include "platform/win32/paint/caption_test_support.h"
#include "platform/win32/user/window_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/drawing.h"
#include "win32/gdi.h"
#include "win32/menus.h"

namespace {

using namespace window_test;

constexpr int kLeft = 50, kTop = 50, kWidth = 200;

using caption_test::CaptionButtonPixels;

// The Close box's top-left corner in window coordinates.
POINT CloseBox(int width) { return POINT{caption_test::CloseBoxLeft(width), caption_test::CaptionButtonTop()}; }

// Reads the box's 16 by 14 pixels row by row from a capture of the window, so the result can be
// compared as a whole with what CaptionButtonPixels gives. The box is placed from the window's
// current width, which lets this work for dialogs of any size as well.
std::vector<COLORREF> CloseBoxPixels(HWND w) {
    RECT wr;
    GetWindowRect(w, &wr);
    POINT box = CloseBox(wr.right - wr.left);
    qvtest::Image image = qvtest::CaptureWindow(w);
    std::vector<COLORREF> out;
    for (int y = box.y; y < box.y + 14; ++y)
        for (int x = box.x; x < box.x + 16; ++x) out.push_back(image.At(x, y));
    return out;
}

// A point inside the window's Close box, in screen coordinates.
POINT OnCloseBox(HWND w) {
    RECT wr;
    GetWindowRect(w, &wr);
    POINT box = CloseBox(wr.right - wr.left);
    // The box is 16 by 14, so 7 and 6 land near its middle; adding the window's corner turns
    // window coordinates into screen coordinates.
    return POINT{wr.left + box.x + 7, wr.top + box.y + 6};
}

// Alt has to be down before F4 and released after it, because F4 alone does not ask a window to
// close.
void AltF4() {
    qvtest::KeyDown(VK_MENU);
    qvtest::PressKey(VK_F4);
    qvtest::KeyUp(VK_MENU);
}

class SystemMenuTest : public WindowTest {
protected:
    // Returns an active window with a Close box at a known place; the style adds to the base
    // styles. Pumping first gets activation and painting out of the way, so that later captures
    // and message counts reflect what the test does.
    HWND MakeWindow(DWORD style = 0) {
        HWND w = Create(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | style, kLeft, kTop, kWidth, 80);
        SetActiveWindow(w);
        qvtest::PumpUntilIdle();
        return w;
    }
    // The wParam is compared for WM_SYSCOMMAND alone and ignored for other messages. Its low four
    // bits are masked because the system uses them itself: 0xF063 counts as SC_CLOSE, 0xF060.
    static int Count(HWND w, UINT msg, WPARAM wParam) {
        int n = 0;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == w && e.msg == msg && (msg != WM_SYSCOMMAND || (e.wParam & 0xFFF0) == wParam)) ++n;
        return n;
    }
};

TEST_F(SystemMenuTest, EnableMenuItemAnswersThePreviousStateByCommandAndByPosition) {
    HWND w = MakeWindow(WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    HMENU menu = GetSystemMenu(w, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(w, FALSE), menu) << "the window keeps one copy";
    EXPECT_TRUE(IsMenu(menu));
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 2);
    EXPECT_EQ(GetMenuItemID(menu, count - 1), SC_CLOSE) << "Close comes last";
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(count - 2), MF_BYPOSITION), MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(menu, count - 2), static_cast<UINT>(-1));

    // Each call answers the state set by the one before it, so these steps depend on their order:
    // enabled, then greyed, then disabled, then enabled again.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_DISABLED);
    EXPECT_EQ(EnableMenuItem(menu, static_cast<UINT>(count - 1), MF_BYPOSITION | MF_ENABLED),
              static_cast<BOOL>(MF_DISABLED));
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);

    // Items and menus that do not exist.
    EXPECT_EQ(EnableMenuItem(menu, 0x1234, MF_BYCOMMAND | MF_GRAYED), -1);
    // Positions count from 0, so the item count is one past the last item.
    EXPECT_EQ(EnableMenuItem(menu, static_cast<UINT>(count), MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, 0x1234, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(EnableMenuItem(nullptr, SC_CLOSE, MF_GRAYED), -1);
    EXPECT_EQ(EnableMenuItem(reinterpret_cast<HMENU>(w), SC_CLOSE, MF_GRAYED), -1) << "a window is no menu";

    // Reverting drops the copy; the next one is the default again.
    EnableMenuItem(menu, SC_CLOSE, MF_GRAYED);
    // Reverting returns no menu and makes the old handle invalid; a caller has to ask again with
    // FALSE to get a usable one.
    EXPECT_EQ(GetSystemMenu(w, TRUE), nullptr);
    EXPECT_FALSE(IsMenu(menu));
    HMENU fresh = GetSystemMenu(w, FALSE);
    ASSERT_NE(fresh, nullptr);
    // Close was greyed just before the revert, so finding it enabled shows that this is a new copy
    // and not the old one.
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);

    DestroyWindow(w);
    EXPECT_FALSE(IsMenu(fresh)) << "the copy dies with its window";
    EXPECT_EQ(GetSystemMenu(w, FALSE), nullptr);

    HWND plain = Create(WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 50);
    EXPECT_EQ(GetSystemMenu(plain, FALSE), nullptr) << "no WS_SYSMENU, no system menu";
}

TEST_F(SystemMenuTest, AClickOnTheCloseBoxClosesTheWindow) {
    HWND w = MakeWindow();
    POINT p = OnCloseBox(w);
    // Confirms that the point really lies on the box, so that a failure further down is not one of
    // geometry.
    EXPECT_EQ(SendMessageW(w, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLOSE);
    qvtest::ClickAt(p.x, p.y);
    qvtest::PumpUntilIdle();
    // The click does not destroy the window directly: it becomes a system command, which sends
    // WM_CLOSE, which leads to the destruction. A window can step in at either of the first two.
    EXPECT_EQ(TheLog().Only({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
              (std::vector<std::pair<HWND, UINT>>{{w, WM_SYSCOMMAND}, {w, WM_CLOSE}, {w, WM_DESTROY}}));
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 1);
    EXPECT_FALSE(IsWindow(w));
    // Pressing the box takes the mouse capture, and it must not stay behind when the window is
    // gone.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(SystemMenuTest, TheCloseBoxIsPushedWhileHeldOverItAndReleasedOffItDoesNothing) {
    HWND w = MakeWindow();
    const std::vector<COLORREF> normal = CaptionButtonPixels(DFCS_CAPTIONCLOSE);
    const std::vector<COLORREF> pushed = CaptionButtonPixels(DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    // If the two looks were the same, the comparisons below would pass without showing anything.
    ASSERT_NE(normal, pushed);
    EXPECT_EQ(CloseBoxPixels(w), normal);

    POINT p = OnCloseBox(w);
    qvtest::MovePointer(p.x, p.y);
    // The button goes down here and up much later, so the box can be examined in the middle of the
    // press.
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    // With the capture, the window keeps hearing moves after the pointer has left the box, which
    // is how it can pop up and be pushed again.
    EXPECT_EQ(GetCapture(), w);
    EXPECT_EQ(CloseBoxPixels(w), pushed);

    qvtest::MovePointer(kLeft + 20, kTop + 40);  // into the client area
    qvtest::PumpUntilIdle();
    EXPECT_EQ(CloseBoxPixels(w), normal) << "off the box it pops up";
    qvtest::MovePointer(p.x, p.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(CloseBoxPixels(w), pushed) << "back on it, pushed again";

    // The pointer leaves before the button comes up; where the release happens decides, not where
    // the press began.
    qvtest::MovePointer(kLeft + 20, kTop + 40);
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_TRUE(IsWindow(w));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(CloseBoxPixels(w), normal);
}

TEST_F(SystemMenuTest, AGreyedCloseCommandGreysTheBoxAndTurnsItAndAltF4Off) {
    HWND w = MakeWindow();
    // No click or other message from the test follows this, so the redraw checked below comes from
    // the change to the menu item itself.
    EnableMenuItem(GetSystemMenu(w, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(CloseBoxPixels(w), CaptionButtonPixels(DFCS_CAPTIONCLOSE | DFCS_INACTIVE)) << "drawn greyed at once";

    POINT p = OnCloseBox(w);
    qvtest::MovePointer(p.x, p.y);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(GetCapture(), nullptr) << "an inert box takes no press";
    EXPECT_EQ(CloseBoxPixels(w), CaptionButtonPixels(DFCS_CAPTIONCLOSE | DFCS_INACTIVE));
    // Ends the press before the keys are tried, so that Alt+F4 is tested with no button held.
    qvtest::ButtonUp();
    AltF4();
    qvtest::PumpUntilIdle();
    // Covers both attempts at once: neither the press on the box nor Alt+F4 may produce the
    // command, and WM_CLOSE is counted separately in case it came another way.
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_EQ(Count(w, WM_CLOSE, 0), 0);
    EXPECT_TRUE(IsWindow(w));

    // Disabled without the grey look counts the same: the box is greyed and inert.
    EnableMenuItem(GetSystemMenu(w, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(CloseBoxPixels(w), CaptionButtonPixels(DFCS_CAPTIONCLOSE | DFCS_INACTIVE));
    // The point from above still fits, because the window has not moved.
    qvtest::ClickAt(p.x, p.y);
    AltF4();
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_TRUE(IsWindow(w));

    // Enabled again, Alt+F4 closes.
    EnableMenuItem(GetSystemMenu(w, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(CloseBoxPixels(w), CaptionButtonPixels(DFCS_CAPTIONCLOSE));
    AltF4();
    qvtest::PumpUntilIdle();
    // The count covers the whole test, so 1 also confirms that none of the earlier attempts got
    // through.
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 1);
    EXPECT_FALSE(IsWindow(w));
}

TEST_F(SystemMenuTest, AltF4FromAChildClosesItsTopLevelWindow) {
    HWND w = MakeWindow();
    HWND child = Create(WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, w, 5);
    // Key messages go to the window with the focus, so Alt+F4 reaches the child first.
    SetFocus(child);
    AltF4();
    qvtest::PumpUntilIdle();
    // The command has to be logged for the top-level window and not for the child, which has no
    // system menu of its own.
    EXPECT_EQ(Count(w, WM_SYSCOMMAND, SC_CLOSE), 1);
    EXPECT_EQ(Count(child, WM_SYSCOMMAND, SC_CLOSE), 0);
    EXPECT_FALSE(IsWindow(w));
}

// ---- dialogs ------------------------------------------------------------------------------

using dialog_test::DialogTest;

// Describes a dialog with a Close box and two push buttons. WS_SYSMENU is added to the template's
// default style, since without it there would be no box to click; the 1 on OK marks it as the
// default button.
dialog_test::Template OkCancel() {
    dialog_test::Template t;
    t.style |= WS_SYSMENU | DS_MODALFRAME;
    t.items = {
        {WS_TABSTOP | 1, IDOK, dialog_test::kPushClass, 0, u"OK", 10, 70},
        {WS_TABSTOP, IDCANCEL, dialog_test::kPushClass, 0, u"Cancel", 60, 70},
    };
    return t;
}

TEST_F(DialogTest, TheCloseBoxOfAModalDialogCancelsIt) {
    // Registered before the dialog is opened, because the call that opens it returns after the
    // dialog has ended.
    qvtest::RespondToModalDialogs([](HWND dlg) {
        POINT p = OnCloseBox(dlg);
        EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTCLOSE);
        qvtest::ClickAt(p.x, p.y);
    });
    std::vector<BYTE> bytes = dialog_test::Build(OkCancel());
    dialog_test::Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &dialog_test::RecordingDlgProc, 0), IDCANCEL);
    // Exactly one command shows that the click went through the same route as the Cancel button
    // and did not also reach OK.
    EXPECT_EQ(recorder.commands, (std::vector<int>{IDCANCEL}));
}

TEST_F(DialogTest, AGreyedCloseBoxLeavesAModalDialogOpen) {
    // Filled while the dialog is open and compared after the call, when its window is gone.
    std::vector<COLORREF> drawn;
    qvtest::RespondToModalDialogs([&](HWND dlg) {
        EnableMenuItem(GetSystemMenu(dlg, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
        POINT p = OnCloseBox(dlg);
        qvtest::ClickAt(p.x, p.y);
        AltF4();
        // Gives the click and the keys the chance to take effect; otherwise an empty command list
        // would prove nothing.
        qvtest::PumpUntilIdle();
        drawn = CloseBoxPixels(dlg);
        EXPECT_TRUE(recorder.commands.empty());
        // The result 9 differs from IDOK (1) and IDCANCEL (2), so getting it back shows that this
        // call ended the dialog and the earlier input did not.
        EndDialog(dlg, 9);
    });
    std::vector<BYTE> bytes = dialog_test::Build(OkCancel());
    dialog_test::Block block(bytes);
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, block.get(), nullptr, &dialog_test::RecordingDlgProc, 0), 9);
    EXPECT_TRUE(recorder.commands.empty());
    EXPECT_EQ(drawn, CaptionButtonPixels(DFCS_CAPTIONCLOSE | DFCS_INACTIVE));
}

}  // namespace
