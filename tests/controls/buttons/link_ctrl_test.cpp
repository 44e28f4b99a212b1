// Link control: its colours by state, underlined text, hand cursor, the open request a host's
// handler sees (under the wait cursor) and the refusal's beep; and the no-activation check box
// keeping focus, activation and its state under clicks.
#include "controls/buttons/link_ctrl.h"
#include "controls/buttons/no_activation_check_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "qvtest/beep.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "qvtest/shell.h"
#include "support/platform_test.h"
#include "win32/cursors.h"
#include "win32/focus.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/shell.h"

namespace {

constexpr COLORREF kFace = RGB(200, 190, 180);

class LinkTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::SetSysColor(COLOR_3DFACE, kFace);
        qvtest::InstallManualClock(1000);
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 100, nullptr, nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        link = std::make_unique<AF_CLinkCtrl>();
        // The caption doubles as the address until SetTarget names another. The control is 240 by
        // 20 pixels, the size of the canvas in Draw.
        ASSERT_TRUE(link->Create(u"https://example.com/manual", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                 CRect(10, 10, 250, 30), &parent, 21));
        link->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    }
    void TearDown() override {
        // The visited colour is static and shared by all links, and one test changes it, so it is
        // put back for the tests that follow.
        AF_CLinkCtrl::g_colorVisited = RGB(128, 0, 128);
        // Destroying the parent takes the link's window along while the link object still exists.
        // Only then is the object freed.
        parent.DestroyWindow();
        link.reset();
        PlatformTest::TearDown();
    }
    // Calls DrawItem directly with a chosen item state, so a look can be checked without bringing
    // the real window into that state.
    qvtest::Image Draw(UINT state) {
        // The canvas starts in a colour that no test expects, so a pixel equal to kFace proves
        // that the control painted its own background.
        qvtest::Canvas canvas = qvtest::CreateCanvas(240, 20, RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemState = state;
        dis.hwndItem = link->m_hWnd;
        dis.hDC = canvas.dc;
        dis.rcItem = RECT{0, 0, 240, 20};
        link->DrawItem(&dis);
        qvtest::Image image = qvtest::CaptureDC(canvas.dc);
        // The context goes first, because GDI does not delete a bitmap that is still selected into
        // one.
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        return image;
    }
    static int Count(const qvtest::Image& image, COLORREF colour) {
        return static_cast<int>(std::count(image.pixels.begin(), image.pixels.end(), colour));
    }
    // Clicks far enough apart in time that no double click comes of them.
    void ClickLink() {
        qvtest::AdvanceClock(2000);
        // Parent point (20, 20) is (10, 10) inside the link, or screen (70, 70).
        POINT p{20, 20};
        ::ClientToScreen(parent.m_hWnd, &p);
        qvtest::ClickAt(p.x, p.y);
        qvtest::PumpUntilIdle();
    }
    CWnd parent;
    std::unique_ptr<AF_CLinkCtrl> link;  // made after the reset, which frees the cursors
};

TEST_F(LinkTest, TheTextColourFollowsTheStateAndTheTextIsUnderlined) {
    const qvtest::Image unvisited = Draw(0);
    EXPECT_EQ(unvisited.At(200, 15), kFace);
    EXPECT_GT(Count(unvisited, RGB(0, 0, 255)), 0);
    // The underline: one row of link colour under the text, unbroken over its first letters.
    int longest = 0;
    for (int y = 0; y < 20; ++y) {
        // The run starts anew on each row and at each pixel of another colour. Strokes of letters
        // give short runs, so more than 40 pixels in a row can only be the underline.
        int run = 0;
        for (int x = 0; x < 240; ++x) {
            run = unvisited.At(x, y) == RGB(0, 0, 255) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GT(longest, 40);
    EXPECT_GT(Count(Draw(ODS_SELECTED), RGB(255, 0, 0)), 0);
    EXPECT_GT(Count(Draw(ODS_DISABLED), GetSysColor(COLOR_GRAYTEXT)), 0);
    // Grey text alone would not rule out leftovers of the link colour, so their absence is checked
    // as well.
    EXPECT_EQ(Count(Draw(ODS_DISABLED), RGB(0, 0, 255)), 0);
    link->SetVisited(TRUE);
    EXPECT_GT(Count(Draw(0), RGB(128, 0, 128)), 0);
    // Changed without telling the link: the colour has to be read at each drawing, not kept from
    // creation.
    AF_CLinkCtrl::g_colorVisited = RGB(0, 128, 0);
    EXPECT_GT(Count(Draw(0), RGB(0, 128, 0)), 0);
    // Focus: a dotted frame around the text's extent from (0, 0).
    const qvtest::Image focused = Draw(ODS_FOCUS);
    EXPECT_NE(focused.At(0, 0), kFace);
}

TEST_F(LinkTest, ThePointerIsTheLibrarysHandOverTheLink) {
    ASSERT_NE(link->GetLinkCursor(), nullptr);
    EXPECT_NE(link->GetLinkCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    POINT p{30, 20};
    ::ClientToScreen(parent.m_hWnd, &p);
    qvtest::MovePointer(p.x, p.y);
    qvtest::PumpUntilIdle();
    // The cursor changes only as the pointer's move is handled, hence the pump before this check.
    EXPECT_EQ(::GetCursor(), link->GetLinkCursor());
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(link->GetLinkCursor(), &info));
    // fIcon is FALSE for a cursor, and only then do the hot-spot fields hold values of their own.
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 5u);
    EXPECT_EQ(info.yHotspot, 0u);
    // GetIconInfo makes new bitmaps that the caller has to delete. A monochrome cursor has no
    // colour bitmap, so that handle may be null.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
}

TEST_F(LinkTest, AClickOpensTheCaptionOrTheTargetUnderTheWaitCursorAndMarksTheLinkVisited) {
    HCURSOR during = nullptr;
    std::vector<qvtest::ShellOpenRequest> opens;
    // Runs inside ClickLink, which is the one moment when the wait cursor can be seen, so the
    // cursor is noted here and compared afterwards.
    win32::detail::SetShellOpenHandler([&](const qvtest::ShellOpenRequest& request) -> INT_PTR {
        during = ::GetCursor();
        opens.push_back(request);
        // The shell reports success with values above 32, so 33 is the smallest one.
        return 33;
    });
    ClickLink();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].target, u"https://example.com/manual");
    EXPECT_TRUE(opens[0].address);
    EXPECT_EQ(opens[0].owner, nullptr);
    EXPECT_EQ(opens[0].show, SW_SHOWNORMAL);
    EXPECT_EQ(during, ::LoadCursorW(nullptr, IDC_WAIT));
    // The wait cursor must be gone once the click has been handled.
    EXPECT_NE(::GetCursor(), ::LoadCursorW(nullptr, IDC_WAIT));
    EXPECT_TRUE(link->GetVisited());
    EXPECT_TRUE(qvtest::Beeps().empty());
    // The shell saw the verb and no parameters.
    const auto requests = qvtest::ShellRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, u"open");
    EXPECT_TRUE(requests[0].parameters.empty());

    // From here the target takes the caption's place in the request.
    link->SetTarget(u"mailto:support@example.com");
    ClickLink();
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1].target, u"mailto:support@example.com");
}

TEST_F(LinkTest, ARefusedOpenBeepsAndLeavesTheLinkUnvisited) {
    ClickLink();  // no handler: no association
    EXPECT_FALSE(link->GetVisited());
    // Exactly one beep, of type 0, which is MB_OK.
    EXPECT_EQ(qvtest::Beeps(), std::vector<UINT>{0});
    // Cleared so that the second refusal has to beep by itself.
    qvtest::ClearBeeps();
    // This code is 5, within the shell's failure range of 32 and below.
    qvtest::AnswerShellOpens(SE_ERR_ACCESSDENIED);
    ClickLink();
    EXPECT_FALSE(link->GetVisited());
    EXPECT_EQ(qvtest::Beeps(), std::vector<UINT>{0});
    // A program is never handed on, whatever the handler would say.
    qvtest::AnswerShellOpens(42);
    link->SetTarget(u"C:\\Tools\\setup.exe");
    ClickLink();
    EXPECT_FALSE(link->GetVisited());
    EXPECT_TRUE(qvtest::ShellOpens().empty());
}

TEST_F(LinkTest, TheNoActivationCheckBoxKeepsFocusActivationAndItsState) {
    // A popup of its own, so a click on the box could take activation away from the link's window.
    CWnd indicator;
    ASSERT_TRUE(
        indicator.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 50, 200, 200, 60, nullptr, nullptr));
    AF_CNoActivationCheckBox box;
    ASSERT_TRUE(box.Create(u"Online", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(5, 5, 150, 25), &indicator, 31));
    // Starts out checked, so a click that toggled the box would show.
    box.SetCheck(BST_CHECKED);
    ::SetActiveWindow(parent.m_hWnd);
    ::SetFocus(link->m_hWnd);
    qvtest::ClearBeeps();

    // The box covers screen (55, 205) to (200, 225), so this point lies inside it.
    qvtest::ClickAt(60, 215);
    qvtest::PumpUntilIdle();
    qvtest::ClickAt(60, 215);  // at once again: where a double click would come
    qvtest::PumpUntilIdle();
    // A single click that got through would clear the box, and the BST_CHECKED result excludes
    // that. Activation and focus are checked separately, as a control may keep one and lose the
    // other.
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    EXPECT_EQ(::GetActiveWindow(), parent.m_hWnd);
    EXPECT_EQ(::GetFocus(), link->m_hWnd);
    // 4 is MA_NOACTIVATEANDEAT: the window is not activated and the mouse message is discarded,
    // which is why the box does not toggle either.
    EXPECT_EQ(box.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(indicator.m_hWnd), 0), 4);
    EXPECT_EQ(box.SendMessage(WM_NCACTIVATE, TRUE), 0);

    // Focus given to one beside the link goes straight back to the link->
    AF_CNoActivationCheckBox beside;
    // This box shares the link's parent, so here focus moves within one active window and
    // activation plays no part.
    ASSERT_TRUE(beside.Create(u"Run", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 40, 150, 60), &parent, 32));
    ::SetFocus(beside.m_hWnd);
    EXPECT_EQ(::GetFocus(), link->m_hWnd);
    // The program still sets it.
    box.SetCheck(BST_UNCHECKED);
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    // Takes the box's window with it while the box object still exists.
    indicator.DestroyWindow();
}

}  // namespace
