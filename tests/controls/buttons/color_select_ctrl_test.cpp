// The colour picker and its palette popup through injected input: the messages the parent hears
// for choosing, cancelling and tracking; the selection modes; the custom box's colour dialog;
// the end of the choice on focus loss and when the popup cannot be made; the popup's placement
// on the picker's monitor; its look (held colour sunken, hot cell raised) and its colour tips;
// and the button's size and drawing.
#include "controls/buttons/color_select_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qvtest/clock.h"
#include "qvtest/dialogs.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/hooks.h"
#include "win32/process_thread.h"

using namespace qv::buttons;

namespace {

// The picker's child id, which its messages carry in lParam and which H expects in each of them.
constexpr UINT kPickerId = 31;
constexpr COLORREF kHeld = RGB(255, 0, 0);  // "Red", cell 16

// The defaulted comparison lets a test compare whole vectors, so a missing, extra or reordered
// message fails as well as a wrong colour.
struct Heard {
    UINT message;
    COLORREF colour;
    LPARAM id;
    bool operator==(const Heard&) const = default;
};

// Records the picker's messages in order of arrival and still passes them on to CWnd.
class Parent : public CWnd {
public:
    std::vector<Heard> heard;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The range test needs SELCHANGE to stay the lowest and SELENDCANCEL the highest of the
        // picker's message numbers. A message numbered outside them would not be recorded.
        if (message >= WM_QV_COLOR_SELCHANGE && message <= WM_QV_COLOR_SELENDCANCEL)
            heard.push_back({message, static_cast<COLORREF>(wParam), lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

Heard H(UINT message, COLORREF colour) { return {message, colour, static_cast<LPARAM>(kPickerId)}; }

// Gives each test an active parent window with a focused picker that holds red. Tests drive it
// through injected input and then compare what the parent heard.
class ColorPickerTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // With a manual clock, time passes only when a test advances it, so double-click timing
        // does not depend on how fast the test runs.
        qvtest::InstallManualClock(1000);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                    nullptr));
        ::SetActiveWindow(parent.m_hWnd);
        picker = std::make_unique<QV_CColorSelectCtrl>();
        ASSERT_TRUE(picker->Create(u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(20, 20, 80, 40), &parent, kPickerId));
        picker->SetBkColor(kHeld);
        ::SetFocus(picker->m_hWnd);
    }
    void TearDown() override {
        // The check is needed because one test destroys the parent itself. The parent goes before
        // the picker object, so the child window is destroyed while its C++ object still exists to
        // receive the messages.
        if (parent.m_hWnd) parent.DestroyWindow();
        picker.reset();
        PlatformTest::TearDown();
    }
    CPoint PickerCentre() const {
        CRect r;
        picker->GetWindowRect(r);
        return r.CenterPoint();
    }
    // Opens the palette with a click on the picker; the popup holds the capture.
    QV_CColorPopup* Open() {
        qvtest::AdvanceClock(2000);  // no double click with the click before
        const CPoint p = PickerCentre();
        qvtest::ClickAt(p.x, p.y);
        qvtest::PumpUntilIdle();
        // Only a window in the permanent handle map with the popup's type passes. With no popup
        // holding the capture the result is null, which callers assert against before using it.
        return dynamic_cast<QV_CColorPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
    }
    // The screen point in the middle of a cell or box of the popup.
    static CPoint CellPoint(QV_CColorPopup* popup, int index) {
        // Cell rectangles are relative to the popup window, so its screen corner is added. The
        // index must be a cell or box that this popup has, since the result of CellRect is not
        // checked.
        const CRect& window = popup->GetPopupRect();
        ColorGrid grid = Grid(popup);
        RECT r{};
        grid.CellRect(index, r);
        return CPoint(window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2);
    }
    // Returns a copy, so it shows the layout as it was at the call.
    static ColorGrid Grid(QV_CColorPopup* popup) {
        // The using-declaration makes the protected member nameable through Peek. The pointer
        // formed from it still has the type of a QV_CColorPopup member, so it applies to the real
        // popup without a cast to Peek.
        struct Peek : QV_CColorPopup {
            using QV_CColorPopup::m_grid;
        };
        return popup->*(&Peek::m_grid);
    }
    // Each input handled before the next, as a user's would be.
    static void MoveTo(CPoint p) {
        qvtest::MovePointer(p.x, p.y);
        qvtest::PumpUntilIdle();
    }
    static void Press(UINT vk) {
        qvtest::PressKey(vk);
        qvtest::PumpUntilIdle();
    }
    // An open palette is recognised by its holding the mouse capture, the same sign that Open
    // relies on.
    static bool PopupOpen() {
        return ::GetCapture() && dynamic_cast<QV_CColorPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
    }

    // Declared before the picker, so it is destroyed after it.
    Parent parent;
    std::unique_ptr<QV_CColorSelectCtrl> picker;
};

TEST_F(ColorPickerTest, StartsWithTheListedFieldsAndNamesTableColoursByText) {
    // This picker has no window, so the values are those the constructor sets.
    QV_CColorSelectCtrl fresh;
    EXPECT_EQ(fresh.GetBkColor(), ::GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(fresh.GetTextColor(), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(fresh.GetDefaultBkColor(), CLR_DEFAULT);
    EXPECT_EQ(fresh.GetSelectionMode(), 2u);
    EXPECT_FALSE(fresh.GetTrackSelection());
    EXPECT_FALSE(fresh.IsPopupActive());
    EXPECT_EQ(std::u16string(QV_CColorSelectCtrl::ConvertColorToString(RGB(75, 0, 130))), u"RGB(75, 0, 130)");
    // A colour outside the table has no text, and callers must expect null.
    EXPECT_EQ(QV_CColorSelectCtrl::ConvertColorToString(RGB(75, 0, 131)), nullptr);
}

TEST_F(ColorPickerTest, ChoosingWithTheMouseReportsTheMovesThenTheEndInOrder) {
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(picker->IsPopupActive());
    // The held red is looked up in the table when the popup opens.
    EXPECT_EQ(popup->GetChosenCell(), 16);
    EXPECT_EQ(parent.heard, (std::vector<Heard>{H(WM_QV_COLOR_DROPDOWN, kHeld)}));
    // Opened below the picker, at its left edge.
    CRect pickerRect;
    picker->GetWindowRect(pickerRect);
    EXPECT_EQ(popup->GetPopupRect().TopLeft(), CPoint(pickerRect.left, pickerRect.bottom));

    parent.heard.clear();
    CPoint indigo = CellPoint(popup, 6), gold = CellPoint(popup, 25);
    MoveTo(indigo);
    MoveTo(CPoint(indigo.x + 1, indigo.y));  // the same cell: nothing new
    MoveTo(gold);
    EXPECT_EQ(popup->GetHotCell(), 25);
    // The button is pressed where the pointer already is, so the choice falls on the gold cell
    // without another move.
    qvtest::ButtonDown();
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    // Each new hot cell reports a change. The close-up already carries the chosen colour, and
    // since tracking is off, a last change follows SELENDOK when the picker takes the colour.
    const std::vector<Heard> expected = {
        H(WM_QV_COLOR_SELCHANGE, RGB(75, 0, 130)), H(WM_QV_COLOR_SELCHANGE, RGB(255, 215, 0)),
        H(WM_QV_COLOR_CLOSEUP, RGB(255, 215, 0)), H(WM_QV_COLOR_SELENDOK, RGB(255, 215, 0)),
        H(WM_QV_COLOR_SELCHANGE, RGB(255, 215, 0))};
    EXPECT_EQ(parent.heard, expected);
    EXPECT_EQ(picker->GetBkColor(), RGB(255, 215, 0));
    EXPECT_FALSE(picker->IsPopupActive());
    EXPECT_FALSE(PopupOpen());
}

TEST_F(ColorPickerTest, CancellingByEscapeOrAClickOutsideKeepsTheHeldColour) {
    // The second pass opens the palette again, so it also shows that a cancelled choice leaves the
    // picker usable.
    for (int way = 0; way < 2; ++way) {
        QV_CColorPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        parent.heard.clear();
        MoveTo(CellPoint(popup, 0));
        if (way == 0) {
            Press(VK_ESCAPE);
        } else {
            // This lands 30 pixels right of the popup, which sees the click only because it holds
            // the capture.
            qvtest::ClickAt(popup->GetPopupRect().right + 30, popup->GetPopupRect().top);
        }
        qvtest::PumpUntilIdle();
        // Hovering reports black, but the close-up and the cancel carry the held red, and no
        // further change follows.
        const std::vector<Heard> expected = {H(WM_QV_COLOR_SELCHANGE, RGB(0, 0, 0)), H(WM_QV_COLOR_CLOSEUP, kHeld),
                                             H(WM_QV_COLOR_SELENDCANCEL, kHeld)};
        EXPECT_EQ(parent.heard, expected) << way;
        EXPECT_EQ(picker->GetBkColor(), kHeld);
        EXPECT_FALSE(picker->IsPopupActive());
        EXPECT_FALSE(PopupOpen());
    }
}

TEST_F(ColorPickerTest, TrackingFollowsTheKeysAndTheEndAddsNoChange) {
    picker->SetTrackSelection(TRUE);
    ASSERT_NE(Open(), nullptr);
    parent.heard.clear();
    Press(VK_RIGHT);  // no hot cell yet: the custom box, which reports the held colour
    Press(VK_DOWN);   // custom box -> cell 0
    Press(VK_RIGHT);  // cell 1, brown
    // Checked before Return: with tracking on, the picker takes each colour as the highlight
    // moves.
    EXPECT_EQ(picker->GetBkColor(), RGB(165, 42, 0));
    Press(VK_RETURN);
    qvtest::PumpUntilIdle();
    // There is no change after SELENDOK, unlike without tracking, because the picker already has
    // the colour.
    const std::vector<Heard> expected = {H(WM_QV_COLOR_SELCHANGE, kHeld), H(WM_QV_COLOR_SELCHANGE, RGB(0, 0, 0)),
                                         H(WM_QV_COLOR_SELCHANGE, RGB(165, 42, 0)),
                                         H(WM_QV_COLOR_CLOSEUP, RGB(165, 42, 0)),
                                         H(WM_QV_COLOR_SELENDOK, RGB(165, 42, 0))};
    EXPECT_EQ(parent.heard, expected);
}

TEST_F(ColorPickerTest, TextModeChangesTheTextColourAndKeepsTheSwatch) {
    picker->SetSelectionMode(1);
    picker->SetTextColor(RGB(0, 0, 255));
    ASSERT_NE(Open(), nullptr);
    // In text mode the messages carry the text colour, not the red of the swatch.
    EXPECT_EQ(parent.heard.back(), H(WM_QV_COLOR_DROPDOWN, RGB(0, 0, 255)));
    Press(VK_DOWN);  // the custom box
    Press(VK_DOWN);  // cell 0
    // Space chooses the hot cell just as Return does.
    Press(VK_SPACE);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(picker->GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(picker->GetBkColor(), kHeld);
}

TEST_F(ColorPickerTest, TheCustomBoxOpensTheColourDialogAtTheHeldColour) {
    // Cancelling the dialog does not cancel the choice: the popup still ends with SELENDOK,
    // carrying the colour that was held.
    struct Case {
        bool ok;
        COLORREF reported;
    } cases[] = {{true, RGB(12, 34, 56)}, {false, kHeld}};
    for (const Case& c : cases) {
        QV_CColorPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        MoveTo(CellPoint(popup, kCustomBox));
        COLORREF shown = 0;
        bool full = false;
        // The responder must be in place before the click, because the dialog runs its own modal
        // loop and nothing after the click would run until it closes. It reads the dialog's
        // starting colour before choosing another.
        qvtest::RespondToModalDialogs([&](HWND dialog) {
            shown = qvtest::ColorDialogColor(dialog);
            full = qvtest::ColorDialogIsFullOpen(dialog);
            if (c.ok)
                qvtest::ChooseColorInDialog(dialog, RGB(12, 34, 56));
            else
                qvtest::CancelColorDialog(dialog);
        });
        parent.heard.clear();
        qvtest::ButtonDown();
        qvtest::ButtonUp();
        qvtest::PumpUntilIdle();
        EXPECT_EQ(shown, kHeld);
        EXPECT_TRUE(full);
        const std::vector<Heard> expected = {H(WM_QV_COLOR_CLOSEUP, c.reported), H(WM_QV_COLOR_SELENDOK, c.reported)};
        std::vector<Heard> ends = parent.heard;
        // Only the close-up and the end are compared here, so the changes are dropped from a copy
        // of the list.
        std::erase_if(ends, [](const Heard& h) { return h.message == WM_QV_COLOR_SELCHANGE; });
        EXPECT_EQ(ends, expected) << c.ok;
        EXPECT_EQ(picker->GetBkColor(), c.reported);
        EXPECT_FALSE(PopupOpen());
        // The first pass leaves RGB(12, 34, 56) in the picker. Without this reset the second would
        // open on that colour and the checks against the held red would fail.
        picker->SetBkColor(kHeld);
    }
}

// Losing the focus ends the choice as a cancel: the picker comes up and its parent hears the
// close-up, once.
TEST_F(ColorPickerTest, FocusLossEndsTheChoiceAsACancelOnce) {
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The handle is kept apart because the popup object must not be used once the window has
    // closed.
    const HWND popupWindow = popup->m_hWnd;
    EXPECT_EQ(::GetFocus(), popupWindow);
    MoveTo(CellPoint(popup, 3));
    parent.heard.clear();
    // Activating another top-level window takes the focus away from the popup.
    CWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 600, 600, 50, 50, nullptr, nullptr));
    ::SetActiveWindow(other.m_hWnd);
    qvtest::PumpUntilIdle();
    // Closing the popup can itself move the focus, so the exact list guards against a second
    // close-up and cancel.
    const std::vector<Heard> expected = {H(WM_QV_COLOR_CLOSEUP, kHeld), H(WM_QV_COLOR_SELENDCANCEL, kHeld)};
    EXPECT_EQ(parent.heard, expected);
    EXPECT_FALSE(::IsWindow(popupWindow));
    EXPECT_FALSE(picker->IsPopupActive());
    EXPECT_EQ(::GetCapture(), nullptr);
    other.DestroyWindow();
}

// Closing the dialog that holds the picker while the palette is open takes the popup with it.
TEST_F(ColorPickerTest, ClosingTheParentWhileOpenTakesThePopupAlong) {
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const HWND popupWindow = popup->m_hWnd;
    // The popup is still open and holds the capture at this point, so both must be given up
    // without any choice being made.
    parent.DestroyWindow();
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(popupWindow));
    EXPECT_EQ(::GetCapture(), nullptr);
}

// A hook procedure gets no context argument, so the handle it passes to CallNextHookEx has to be
// global.
HHOOK g_refuse = nullptr;
// A nonzero result for HCBT_CREATEWND makes the window creation fail. Only windows with WS_POPUP
// are refused; the rest go on to the next hook.
LRESULT CALLBACK RefusePopups(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        auto* cbt = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
        if (cbt->lpcs->style & WS_POPUP) return 1;
    }
    return CallNextHookEx(g_refuse, code, wParam, lParam);
}

TEST_F(ColorPickerTest, APopupThatCannotBeMadeReportsACancel) {
    // The hook covers this thread only. It is set after the parent, itself a WS_POPUP window, has
    // been created.
    g_refuse = ::SetWindowsHookExW(WH_CBT, &RefusePopups, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(g_refuse, nullptr);
    // Open is not used because there will be no popup to return. The hook is removed straight
    // after the click, so later windows are not refused.
    picker->SendMessage(BM_CLICK);
    ::UnhookWindowsHookEx(g_refuse);
    qvtest::PumpUntilIdle();
    // The drop-down is announced before the popup is created, so a failure must still send the
    // close-up and cancel that pair with it.
    const std::vector<Heard> expected = {H(WM_QV_COLOR_DROPDOWN, kHeld), H(WM_QV_COLOR_CLOSEUP, kHeld),
                                         H(WM_QV_COLOR_SELENDCANCEL, kHeld)};
    EXPECT_EQ(parent.heard, expected);
    EXPECT_FALSE(picker->IsPopupActive());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// On a monitor left of the primary one the popup stays under the picker (not at x 0); near the
// bottom of that monitor's work area it opens above the picker; near its right edge it is
// moved left to fit.
TEST_F(ColorPickerTest, ThePopupIsPlacedWithinThePickersWorkArea) {
    // Each monitor is given as its full area, its work area and whether it is primary. The work
    // areas end at 994, 30 pixels above the monitors' bottoms.
    qvtest::SetMonitors(
        {{{-1280, 0, 0, 1024}, {-1280, 0, 0, 994}, false}, {{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true}});
    // In the last case the picker starts at x -70, but eight 18-pixel columns need at least 144,
    // so the popup moves left until its right edge is 0.
    struct Case {
        int x, y;
        bool above, shifted;
    } cases[] = {{-900, 100, false, false}, {-900, 950, true, false}, {-90, 100, false, true}};
    for (const Case& c : cases) {
        parent.MoveWindow(c.x, c.y, 120, 40);
        CRect pickerRect;
        picker->GetWindowRect(pickerRect);
        QV_CColorPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        const CRect r = popup->GetPopupRect();
        CRect actual;
        popup->GetWindowRect(actual);
        // The rectangle the popup reports must be that of the real window, since CellPoint aims by
        // it.
        EXPECT_EQ(actual, r);
        // The right edge is exclusive, so 0 still lies wholly on the left monitor.
        EXPECT_LT(r.right, 1);
        EXPECT_GE(r.left, -1280);
        EXPECT_EQ(r.left == pickerRect.left, !c.shifted) << c.x;
        if (c.shifted) {
            EXPECT_EQ(r.right, 0);
        }
        EXPECT_EQ(c.above ? r.bottom : r.top, c.above ? pickerRect.top : pickerRect.bottom) << c.y;
        Press(VK_ESCAPE);
        qvtest::PumpUntilIdle();
    }
}

TEST_F(ColorPickerTest, TheHeldCellIsSunkenTheHotCellRaisedAndEachCellHasItsNameTip) {
    // Fixed system colours make the edge pixels below comparable with known values.
    qvtest::SetSysColor(COLOR_3DSHADOW, RGB(128, 128, 128));
    qvtest::SetSysColor(COLOR_3DHILIGHT, RGB(255, 255, 255));
    qvtest::SetSysColor(COLOR_3DLIGHT, RGB(223, 223, 223));
    // Set before opening, the text gives the popup a default box, which moves the cells down. The
    // test therefore takes its rectangles from the popup's own grid.
    picker->SetDefaultText(u"Automatic");
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    MoveTo(CellPoint(popup, 25));
    const qvtest::Image image = qvtest::CaptureWindow(popup->m_hWnd);
    ColorGrid grid = Grid(popup);
    RECT held{}, hot{};
    grid.CellRect(16, held);
    grid.CellRect(25, hot);
    EXPECT_EQ(image.At(held.left, held.top), RGB(128, 128, 128));  // sunken: shadow at the top left
    EXPECT_EQ(image.At(hot.left, hot.top), RGB(223, 223, 223));    // raised: light at the top left
    EXPECT_EQ(image.At((hot.left + hot.right) / 2, (hot.top + hot.bottom) / 2), RGB(255, 215, 0));
    EXPECT_EQ(image.At((held.left + held.right) / 2, (held.top + held.bottom) / 2), kHeld);

    // There is one tip for each of the forty cells and none for the two boxes.
    EXPECT_EQ(popup->GetToolTip().GetToolCount(), kColorCount);
    TOOLINFOW info{};
    info.cbSize = sizeof(info);
    WCHAR text[80] = {};
    // HitTest copies the tip's text through this pointer, so it needs a buffer of the caller's.
    info.lpszText = text;
    RECT indigo{};
    grid.CellRect(6, indigo);
    ASSERT_TRUE(popup->GetToolTip().HitTest(popup, CPoint(indigo.left + 2, indigo.top + 2), &info));
    EXPECT_EQ(std::u16string(text), u"Indigo");
    Press(VK_ESCAPE);
}

TEST_F(ColorPickerTest, TheDefaultBoxIsChosenForTheDefaultColourAndReportsIt) {
    picker->SetBkColor(CLR_DEFAULT);
    picker->SetDefaultText(u"Automatic");
    picker->SetDefaultBkColor(RGB(1, 2, 3));
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), kDefaultBox);  // found before the default colour was given
    parent.heard.clear();
    Press(VK_UP);  // no hot cell: the default box
    EXPECT_EQ(popup->GetHotCell(), kDefaultBox);
    Press(VK_RETURN);
    qvtest::PumpUntilIdle();
    // The key move already reports the colour set as the default, RGB(1, 2, 3), and not the
    // CLR_DEFAULT marker.
    EXPECT_EQ(parent.heard.front(), H(WM_QV_COLOR_SELCHANGE, RGB(1, 2, 3)));
    EXPECT_EQ(picker->GetBkColor(), RGB(1, 2, 3));
}

TEST_F(ColorPickerTest, WithoutCaptionsThereAreNoBoxesAndAnUnknownColourNoChosenCell) {
    // A null caption removes the custom box, and no default text was set, so the popup has neither
    // box.
    picker->SetCustomText(nullptr);
    picker->SetBkColor(RGB(1, 2, 3));
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetChosenCell(), kNoCell);
    // Five rows of 18 pixels plus an edge on each side, with no room kept for boxes.
    EXPECT_EQ(popup->GetPopupRect().Height(), 5 * 18 + 2 * ::GetSystemMetrics(SM_CXEDGE));
    // With no hot cell and no boxes, Up starts from the end of the table, cell 39, which is white.
    Press(VK_UP);
    EXPECT_EQ(popup->GetHotCell(), 39);
    Press(VK_RETURN);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(picker->GetBkColor(), RGB(255, 255, 255));
}

TEST_F(ColorPickerTest, ThePopupAnswersThePaletteMessages) {
    QV_CColorPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // The popup must be fully painted first, as an update region left over would hide whether a
    // message caused a repaint.
    qvtest::PumpUntilIdle();
    RECT update;
    ASSERT_FALSE(::GetUpdateRect(popup->m_hWnd, &update, FALSE));
    // wParam names the window that changed the palette. Repainting for its own change could set
    // off another one, and so on without end.
    popup->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(popup->m_hWnd));
    EXPECT_FALSE(::GetUpdateRect(popup->m_hWnd, &update, FALSE));  // its own change
    popup->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(parent.m_hWnd));
    EXPECT_TRUE(::GetUpdateRect(popup->m_hWnd, &update, FALSE));
    // Painting clears the update region again, so the next check sees only what WM_QUERYNEWPALETTE
    // invalidates.
    qvtest::PumpUntilIdle();
    popup->SendMessage(WM_QUERYNEWPALETTE);
    EXPECT_TRUE(::GetUpdateRect(popup->m_hWnd, &update, FALSE));
    // On the palette display the cells still paint their colours through the palette.
    qvtest::SetDisplayBitsPerPixel(8);
    ::InvalidateRect(popup->m_hWnd, nullptr, TRUE);
    qvtest::PumpUntilIdle();
    const CPoint red = CellPoint(popup, 16);
    const qvtest::Image screen = qvtest::CaptureScreen();
    EXPECT_EQ(screen.At(red.x, red.y), kHeld);
    Press(VK_ESCAPE);
}

TEST_F(ColorPickerTest, TheButtonDrawsItsSwatchArrowAndPressedState) {
    CRect client;
    picker->GetClientRect(client);
    const CRect arrow = picker->GetArrowRect();
    EXPECT_EQ(arrow.right, client.right - ::GetSystemMetrics(SM_CXEDGE));
    // The arrow is as wide as the largest of the scroll thumb sizes and five edge widths, so it
    // grows with the system metrics.
    const int s = std::max({::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE),
                            ::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE)});
    EXPECT_EQ(arrow.Width(), s);
    qvtest::PumpUntilIdle();
    const qvtest::Image image = qvtest::CaptureWindow(picker->m_hWnd);
    // A point 8 pixels in and halfway down lies past the left edge, inside the swatch.
    EXPECT_EQ(image.At(8, client.Height() / 2), kHeld);
    EXPECT_EQ(image.At(0, 0), ::GetSysColor(COLOR_3DSHADOW));  // the sunken edge
}

// Laid out 10 pixels high in a dialog, the picker grows to a 12-unit line plus its edges.
TEST(ColorPickerSize, GrowsToTheDialogLineHeight) {
    qvtest::ResetPlatform();
    // A dialog template as words: style, extended style, item count, position, a size of 100 by 60
    // units, then empty menu, class and title, and a point size of 8. DS_SETFONT requires that
    // point size and the font name after it.
    std::vector<WORD> t = {0, 0, 0, 0, 0, 0, 0, 100, 60, 0, 0, 0, 8};
    const DWORD style = WS_POPUP | DS_SETFONT;
    t[0] = LOWORD(style);
    t[1] = HIWORD(style);
    // The font name follows the point size directly and needs its closing zero.
    for (char16_t c : std::u16string(u"MS Shell Dlg")) t.push_back(c);
    t.push_back(0);
    HWND dialog =
        ::CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(t.data()), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    CWnd* parent = CWnd::FromHandle(dialog);
    QV_CColorSelectCtrl picker;
    ASSERT_TRUE(picker.Create(u"", WS_CHILD | WS_VISIBLE, CRect(5, 5, 105, 15), parent, 7));
    // Dialog units depend on the dialog's font, so the dialog itself converts the 12 units into
    // pixels.
    RECT line{0, 0, 0, 12};
    ::MapDialogRect(dialog, &line);
    CRect r;
    picker.GetWindowRect(r);
    const int s = std::max({::GetSystemMetrics(SM_CXHTHUMB), 5 * ::GetSystemMetrics(SM_CXEDGE),
                            ::GetSystemMetrics(SM_CYVTHUMB), 5 * ::GetSystemMetrics(SM_CYEDGE)});
    // Makes sure the line is taller than the 10 pixels asked for; otherwise the height check would
    // not show any growth.
    EXPECT_GT(line.bottom, 10);
    EXPECT_EQ(r.Height(), 2 * ::GetSystemMetrics(SM_CYEDGE) + std::max<int>(line.bottom, s));
    // Only the height grows; the width stays at the requested 105 - 5 = 100.
    EXPECT_EQ(r.Width(), 100);
    ::DestroyWindow(dialog);
    qvtest::ResetPlatform();
}

}  // namespace
