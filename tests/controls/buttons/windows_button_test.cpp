// Windows buttons: the classic frame control, the visual-style part and its state chosen from
// the item state and the pointer, and the theme opened once per button.
#include "controls/buttons/theme_windows_button.h"
#include "controls/buttons/windows_button.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "mfc/afxwin.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "qvtest/themes.h"
#include "support/platform_test.h"
#include "win32/drawing.h"
#include "win32/focus.h"
#include "win32/window_position.h"
#include "win32/painting.h"
#include "win32/uxtheme.h"

namespace {

constexpr int kParentX = 50;
constexpr int kParentY = 50;
// 25 by 21 pixels, in the parent's client coordinates. On the screen that is (60, 60) to (85, 81),
// as the parent is a borderless popup at (50, 50), so kInside at (70, 70) falls within it.
const CRect kButtonRect(10, 10, 35, 31);
// Screen points inside and outside the button.
constexpr POINT kInside{kParentX + 20, kParentY + 20};
// Screen (250, 250) is still over the 300 by 300 parent. The pointer leaves the button but not the
// parent window.
constexpr POINT kOutside{kParentX + 200, kParentY + 200};

// Records what each drawing of the button did on its context.
template <typename Base>
class Probe : public Base {
public:
    using Base::Base;
    // Holds the latest drawing only, as each one replaces the records of the one before.
    std::vector<qvtest::GdiRecord> last;
    // Tests set this to 0 before an action to learn whether the action alone caused a repaint.
    int draws = 0;

    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        // Recording is tied to the context of this one call, so the same probe works on a test's
        // canvas and on the window's own painting.
        qvtest::StartRecording(dis->hDC);
        Base::DrawItem(dis);
        last = qvtest::Recording(dis->hDC);
        qvtest::StopRecording(dis->hDC);
        ++draws;
    }
    // The part and state of the theme drawings of the last draw, or {-1, -1} for a frame control.
    std::vector<std::pair<int, int>> Looks() const {
        std::vector<std::pair<int, int>> looks;
        // Other GDI operations are passed over. The result keeps the order of drawing and has one
        // entry per background or frame, so a button drawn both ways would show two.
        for (const auto& r : last) {
            if (r.operation == "DrawThemeBackground")
                looks.emplace_back(static_cast<int>(r.args[0]), static_cast<int>(r.args[1]));
            else if (r.operation == "DrawFrameControl")
                looks.emplace_back(-1, -1);
        }
        return looks;
    }
};
using WindowsProbe = Probe<AF_CWindowsButton>;
using ThemeProbe = Probe<AF_CThemeWindowsButton>;

// Exactly one frame control and no theme drawing. An extra drawing of either kind makes the
// comparison fail.
const std::vector<std::pair<int, int>> kClassic{{-1, -1}};
// Likewise exactly one theme drawing, with this part and state.
std::vector<std::pair<int, int>> Themed(int part, int state) { return {{part, state}}; }

class WindowsButtonTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, kParentX, kParentY, 300, 300, nullptr,
                                    nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        // Parks the pointer off the button's place and handles that move before any button exists,
        // so each test starts with a button that is not hot.
        qvtest::MovePointer(kOutside.x, kOutside.y);
        qvtest::PumpUntilIdle();
    }
    void TearDown() override {
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // Draws the button as its parent's WM_DRAWITEM would, on a fresh canvas.
    static qvtest::Image DrawOnCanvas(CButton& button, UINT itemState) {
        // FrameControl starts from the same colour and size, so pixels that a drawing leaves alone
        // agree too and whole images can be compared.
        qvtest::Canvas canvas = qvtest::CreateCanvas(kButtonRect.Width(), kButtonRect.Height(), RGB(1, 2, 3));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_BUTTON;
        dis.itemAction = ODA_DRAWENTIRE;
        // Carries only what the caller passes. The pointer is no part of it, so a hot look without
        // ODS_FOCUS has to come from the real pointer position.
        dis.itemState = itemState;
        dis.hwndItem = button.m_hWnd;
        dis.hDC = canvas.dc;
        dis.rcItem = RECT{0, 0, kButtonRect.Width(), kButtonRect.Height()};
        button.DrawItem(&dis);
        qvtest::Image image = qvtest::CaptureDC(canvas.dc);
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
        return image;
    }
    // The reference image: what DrawFrameControl itself paints for this type and state.
    static qvtest::Image FrameControl(UINT type, UINT state) {
        qvtest::Canvas canvas = qvtest::CreateCanvas(kButtonRect.Width(), kButtonRect.Height(), RGB(1, 2, 3));
        RECT rect{0, 0, kButtonRect.Width(), kButtonRect.Height()};
        ::DrawFrameControl(canvas.dc, &rect, type, state);
        qvtest::Image image = qvtest::CaptureDC(canvas.dc);
        ::DeleteDC(canvas.dc);
        ::DeleteObject(canvas.bitmap);
        return image;
    }
    // Repaints what is invalid after the pending input was handled.
    static void Settle(CWnd& button) {
        // The order matters: handling the input is what invalidates the button, and UpdateWindow
        // then paints at once, but only if something is invalid.
        qvtest::PumpUntilIdle();
        ::UpdateWindow(button.m_hWnd);
    }
    CWnd parent;
};

TEST_F(WindowsButtonTest, CreateMakesAnEmptyOwnerDrawnChildAndFailsWithoutAParent) {
    WindowsProbe button(DFC_CAPTION, DFCS_CAPTIONHELP);
    ASSERT_TRUE(button.Create(kButtonRect, &parent, 9));
    // WS_CHILD 0x40000000, WS_VISIBLE 0x10000000 and BS_OWNERDRAW 0xB. Comparing the whole value
    // also rules out any further style, such as a tab stop.
    EXPECT_EQ(button.GetStyle(), static_cast<DWORD>(0x5000000B));
    EXPECT_EQ(button.GetDlgCtrlID(), 9);
    CString caption;
    button.GetWindowText(caption);
    EXPECT_TRUE(caption.IsEmpty());

    AF_CWindowsButton orphan;
    // Without a parent, Create has to report failure by its result.
    EXPECT_FALSE(orphan.Create(kButtonRect, nullptr, 9));
    AF_CThemeWindowsButton themedOrphan(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    EXPECT_FALSE(themedOrphan.Create(kButtonRect, nullptr, 1));
}

TEST_F(WindowsButtonTest, TheClassicButtonDrawsItsFrameControlWhateverTheItemState) {
    WindowsProbe button(DFC_CAPTION, DFCS_CAPTIONHELP);
    ASSERT_TRUE(button.Create(kButtonRect, &parent, 9));
    const qvtest::Image expected = FrameControl(DFC_CAPTION, DFCS_CAPTIONHELP);
    // Selected or disabled must not add flags such as DFCS_PUSHED or DFCS_INACTIVE, so one
    // reference image serves every state.
    for (UINT state : {0u, ODS_SELECTED, ODS_SELECTED | ODS_FOCUS, ODS_DISABLED}) {
        const qvtest::Image drawn = DrawOnCanvas(button, state);
        EXPECT_EQ(drawn.pixels, expected.pixels) << state;
        ASSERT_EQ(button.last.size(), 1u);
        EXPECT_EQ(button.last[0].operation, "DrawFrameControl");
        // The recorded arguments are left, top, right and bottom, here 0, 0, 25 and 21, followed
        // by the frame control's type and state.
        EXPECT_EQ(button.last[0].args,
                  (std::vector<std::int64_t>{0, 0, kButtonRect.Width(), kButtonRect.Height(), DFC_CAPTION,
                                             DFCS_CAPTIONHELP}));
    }
    // Even a visual style leaves the plain button classic.
    qvtest::SetVisualStyle(true);
    EXPECT_EQ(DrawOnCanvas(button, 0).pixels, expected.pixels);

    // Made without arguments, the button passes 0 for both type and state.
    WindowsProbe plain;
    ASSERT_TRUE(plain.Create(kButtonRect, &parent, 10));
    DrawOnCanvas(plain, 0);
    ASSERT_EQ(plain.last.size(), 1u);
    EXPECT_EQ(plain.last[0].args[4], 0);
    EXPECT_EQ(plain.last[0].args[5], 0);
}

TEST_F(WindowsButtonTest, WithTheClassicLookTheThemedCloseButtonIsTheCaptionCloseButton) {
    ThemeProbe button(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ASSERT_TRUE(button.Create(kButtonRect, &parent, 1));
    const qvtest::Image expected = FrameControl(DFC_CAPTION, DFCS_CAPTIONCLOSE);
    for (UINT state : {0u, ODS_SELECTED, ODS_FOCUS, ODS_DISABLED}) {
        EXPECT_EQ(DrawOnCanvas(button, state).pixels, expected.pixels) << state;
        EXPECT_EQ(button.Looks(), kClassic) << state;
    }
    // The classic close glyph is not the style's part.
    qvtest::SetVisualStyle(true);
    // A second button is needed, because the first was made while the style was off and keeps the
    // classic look.
    ThemeProbe themed(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ASSERT_TRUE(themed.Create(kButtonRect, &parent, 2));
    EXPECT_NE(DrawOnCanvas(themed, 0).pixels, expected.pixels);
}

// Disabled first, then focus or pointer (hot), then selected (pressed): a pressed button under
// the pointer is drawn hot.
TEST_F(WindowsButtonTest, TheThemeStateFollowsItemStateAndPointerInOrder) {
    // One row: what the drawing is told, where the pointer is, and the state that has to result.
    struct Case {
        UINT itemState;
        bool pointerInside;
        int themeState;
    };
    // Each row picks the first rule that fits. ODS_SELECTED with the pointer inside meets the
    // pointer rule before the pressed one and gives CBS_HOT, while the last row sets everything at
    // once and still ends as disabled. ODS_GRAYED counts the same as ODS_DISABLED.
    const Case cases[] = {
        {0, false, CBS_NORMAL},
        {0, true, CBS_HOT},
        {ODS_SELECTED, false, CBS_PUSHED},
        {ODS_SELECTED, true, CBS_HOT},
        {ODS_FOCUS, false, CBS_HOT},
        {ODS_FOCUS | ODS_SELECTED, false, CBS_HOT},
        {ODS_DISABLED, true, CBS_DISABLED},
        {ODS_GRAYED, false, CBS_DISABLED},
        {ODS_GRAYED | ODS_FOCUS | ODS_SELECTED, true, CBS_DISABLED},
    };
    qvtest::SetVisualStyle(true);
    ThemeProbe close(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ThemeProbe help(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP);
    ASSERT_TRUE(close.Create(kButtonRect, &parent, 1));
    // Both buttons occupy the same rectangle, so kInside is over either one. Each is drawn on a
    // canvas of its own, so the overlap does not show.
    ASSERT_TRUE(help.Create(kButtonRect, &parent, 9));
    for (ThemeProbe* button : {&close, &help}) {
        const int part = button == &close ? WP_CLOSEBUTTON : WP_HELPBUTTON;
        // Keeps the pixels by row number of the cases: 0 is normal, 1 hot, 2 pushed and 6
        // disabled. The comparisons at the end use these numbers, so rows must not be reordered
        // without changing them.
        std::vector<std::vector<COLORREF>> looks;
        for (const Case& c : cases) {
            const POINT at = c.pointerInside ? kInside : kOutside;
            qvtest::MovePointer(at.x, at.y);
            // No input is pumped between the move and this drawing, so DrawItem has to look up the
            // pointer itself and cannot rely on an earlier mouse message.
            looks.push_back(DrawOnCanvas(*button, c.itemState).pixels);
            EXPECT_EQ(button->Looks(), Themed(part, c.themeState))
                << part << " state " << c.itemState << " inside " << c.pointerInside;
            // Stops the test before last[0] is read from an empty record.
            ASSERT_FALSE(button->last.empty());
            // The first two arguments are part and state, already checked through Looks(). The
            // rest is the rectangle, which has to be the whole item.
            EXPECT_EQ(std::vector<std::int64_t>(button->last[0].args.begin() + 2, button->last[0].args.end()),
                      (std::vector<std::int64_t>{0, 0, kButtonRect.Width(), kButtonRect.Height()}));
        }
        // The four states look different from each other.
        EXPECT_NE(looks[0], looks[1]);
        EXPECT_NE(looks[0], looks[2]);
        EXPECT_NE(looks[1], looks[2]);
        EXPECT_NE(looks[6], looks[0]);
    }
}

TEST_F(WindowsButtonTest, ThePointerOverTheThemedButtonRepaintsItHotAndLeavingRepaintsItNormal) {
    qvtest::SetVisualStyle(true);
    ThemeProbe button(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ASSERT_TRUE(button.Create(kButtonRect, &parent, 1));
    Settle(button);
    EXPECT_EQ(button.Looks(), Themed(WP_CLOSEBUTTON, CBS_NORMAL));
    // Leave tracking is armed again after each leave.
    for (int round = 0; round < 2; ++round) {
        // Nothing here invalidates the button by hand, so a count of at least 1 proves that the
        // pointer's arrival caused the repaint.
        button.draws = 0;
        qvtest::MovePointer(kInside.x, kInside.y);
        Settle(button);
        EXPECT_GE(button.draws, 1) << round;
        EXPECT_EQ(button.Looks(), Themed(WP_CLOSEBUTTON, CBS_HOT)) << round;
        button.draws = 0;
        // Windows ends leave tracking once it has reported a leave. A button that asked for it
        // only the first time would pass round 0 and miss this repaint in round 1.
        qvtest::MovePointer(kOutside.x, kOutside.y);
        Settle(button);
        EXPECT_GE(button.draws, 1) << round;
        EXPECT_EQ(button.Looks(), Themed(WP_CLOSEBUTTON, CBS_NORMAL)) << round;
    }
}

TEST_F(WindowsButtonTest, PressedShowsOnlyAwayFromThePointerAndDisabledWins) {
    qvtest::SetVisualStyle(true);
    ThemeProbe button(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP);
    ASSERT_TRUE(button.Create(kButtonRect, &parent, 9));
    Settle(button);

    // Held down by the program while the pointer is elsewhere: pressed; under the pointer: hot.
    button.SetState(TRUE);
    Settle(button);
    EXPECT_EQ(button.Looks(), Themed(WP_HELPBUTTON, CBS_PUSHED));
    qvtest::MovePointer(kInside.x, kInside.y);
    Settle(button);
    EXPECT_EQ(button.Looks(), Themed(WP_HELPBUTTON, CBS_HOT));
    // Undone before the mouse takes over, so the next look comes from the mouse press and not from
    // this state.
    button.SetState(FALSE);

    // Pressed by the mouse: under the pointer and focused, so hot.
    qvtest::ButtonDown();
    // The pointer is still at kInside, so the press lands on the button and gives it focus as
    // well.
    Settle(button);
    EXPECT_EQ(button.Looks(), Themed(WP_HELPBUTTON, CBS_HOT));
    qvtest::ButtonUp();
    Settle(button);

    // Focused with the pointer away: hot.
    qvtest::MovePointer(kOutside.x, kOutside.y);
    ::SetFocus(button.m_hWnd);
    // Handles the leave and the focus change first. The forced repaint after it then draws with
    // both settled, so the hot look can only come from the focus.
    Settle(button);
    ::InvalidateRect(button.m_hWnd, nullptr, TRUE);
    Settle(button);
    EXPECT_EQ(button.Looks(), Themed(WP_HELPBUTTON, CBS_HOT));

    // Disabled: whatever the pointer does.
    ::SetFocus(parent.m_hWnd);
    ::EnableWindow(button.m_hWnd, FALSE);
    // A disabled window receives no mouse input and so would not repaint for the pointer. Each
    // position therefore needs its own invalidation.
    for (POINT at : {kInside, kOutside}) {
        qvtest::MovePointer(at.x, at.y);
        ::InvalidateRect(button.m_hWnd, nullptr, TRUE);
        Settle(button);
        EXPECT_EQ(button.Looks(), Themed(WP_HELPBUTTON, CBS_DISABLED));
    }
}

TEST_F(WindowsButtonTest, TheThemeIsOpenedOnceWhenTheButtonIsMade) {
    // Made under the classic look: a style switched on later is not picked up.
    ThemeProbe early(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    // Creation is the moment that counts: with the style off there is no theme to open, and later
    // drawings do not try again.
    ASSERT_TRUE(early.Create(kButtonRect, &parent, 1));
    qvtest::SetVisualStyle(true);
    const qvtest::Image classic = FrameControl(DFC_CAPTION, DFCS_CAPTIONCLOSE);
    // The style is on by now, yet the pixels still have to be the classic ones.
    EXPECT_EQ(DrawOnCanvas(early, 0).pixels, classic.pixels);
    EXPECT_EQ(early.Looks(), kClassic);

    // Made under the style: classic while it is off, themed again once it is back.
    ThemeProbe late(WP_CLOSEBUTTON, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    ASSERT_TRUE(late.Create(kButtonRect, &parent, 2));
    const qvtest::Image themed = DrawOnCanvas(late, 0);
    EXPECT_EQ(late.Looks(), Themed(WP_CLOSEBUTTON, CBS_NORMAL));
    // The button still has its theme from creation, so each drawing has to check whether the style
    // is on at that moment.
    qvtest::SetVisualStyle(false);
    EXPECT_EQ(DrawOnCanvas(late, 0).pixels, classic.pixels);
    EXPECT_EQ(late.Looks(), kClassic);
    qvtest::SetVisualStyle(true);
    // Equal to the image taken before the switch, so turning the style off and on leaves nothing
    // changed in the button.
    EXPECT_EQ(DrawOnCanvas(late, 0).pixels, themed.pixels);
    EXPECT_EQ(late.Looks(), Themed(WP_CLOSEBUTTON, CBS_NORMAL));

    // A part the style lacks falls back to the frame control rather than leaving a hole.
    late.SetPartID(99);
    // The canvas starts in RGB(1, 2, 3), so a drawing that gave up without the fallback would
    // leave that colour and differ from the reference.
    EXPECT_EQ(DrawOnCanvas(late, 0).pixels, classic.pixels);
}

TEST_F(WindowsButtonTest, SubclassingADialogItemTakesItsLookAndTracksThePointer) {
    qvtest::SetVisualStyle(true);
    // Made directly through the Windows API, as a dialog makes its items, so the window exists
    // before any button object knows of it.
    HWND item = ::CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtonRect.left,
                                  kButtonRect.top, kButtonRect.Width(), kButtonRect.Height(), parent.m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(9)), nullptr, nullptr);
    ASSERT_NE(item, nullptr);
    // Made without arguments: part, type and state all arrive through SubclassDlgItem.
    ThemeProbe help;
    // The parent has no child with id 77. The call fails, and the object must stay free to take
    // item 9 in the next one.
    EXPECT_FALSE(help.SubclassDlgItem(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP, 77, &parent));
    ASSERT_TRUE(help.SubclassDlgItem(WP_HELPBUTTON, DFC_CAPTION, DFCS_CAPTIONHELP, 9, &parent));
    EXPECT_EQ(help.m_hWnd, item);
    qvtest::MovePointer(kInside.x, kInside.y);
    // The repaint under the pointer shows that a window taken over this way gets the same tracking
    // as one made by Create.
    Settle(help);
    EXPECT_EQ(help.Looks(), Themed(WP_HELPBUTTON, CBS_HOT));
    qvtest::MovePointer(kOutside.x, kOutside.y);
    Settle(help);
    EXPECT_EQ(help.Looks(), Themed(WP_HELPBUTTON, CBS_NORMAL));

    qvtest::SetVisualStyle(false);
    // ODS_SELECTED is passed on purpose: with the style off it must not alter the classic look
    // here either.
    EXPECT_EQ(DrawOnCanvas(help, ODS_SELECTED).pixels, FrameControl(DFC_CAPTION, DFCS_CAPTIONHELP).pixels);
    EXPECT_EQ(help.Looks(), kClassic);
    // Gives the window back its former procedure and detaches the object, so the end of the
    // object's life does not destroy the item. The parent does that in TearDown.
    help.UnsubclassWindow();
}

}  // namespace
