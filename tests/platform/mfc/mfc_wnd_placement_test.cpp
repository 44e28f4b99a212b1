// CWnd's placement members: centring children, popups over their owners and in the work area
// of their monitor, the safe owner of modal dialogs (disabled while one runs), and the small
// wrappers dialogs lay themselves out with.
#include <gtest/gtest.h>

#include "mfc/afxwin.h"
#include "platform/win32/dialogs/dialog_test_support.h"
#include "qvtest/screen.h"

namespace {

using namespace dialog_test;

// Checks where windows end up by creating them, moving them through CWnd members and comparing the
// rectangles that come back with worked-out positions. Make creates a child or a pop-up according
// to the style, and WindowRect reads the outcome in screen coordinates, so checks on a child's
// position in its parent convert it first. After the centring cases come the search for a modal
// dialog's owner and its effect while a dialog runs. The windows are CWnd locals, so those not
// destroyed in the test go with their objects.
class PlacementTest : public DialogTest {
protected:
    // A plain framework window; popups get WS_POPUP, children the parent given.
    static bool Make(CWnd& wnd, DWORD style, CRect rect, CWnd* parent = nullptr, UINT id = 0) {
        // WS_CHILD decides the route: Create takes the parent object and the control id, CreateEx
        // a position, a size and an owner handle. The id plays no part for a pop-up, and a null
        // parent becomes a null handle.
        if (style & WS_CHILD) return wnd.Create(nullptr, u"", style, rect, parent, id);
        return wnd.CreateEx(0, AfxRegisterWndClass(0), u"", style, rect.left, rect.top, rect.Width(), rect.Height(),
                            AfxGetSafeHwnd(parent), nullptr);
    }
    static CRect WindowRect(const CWnd& wnd) {
        CRect r;
        wnd.GetWindowRect(&r);
        return r;
    }
};

TEST_F(PlacementTest, CenterWindowCentresChildrenInTheirParentsClientArea) {
    CWnd parent, child;
    ASSERT_TRUE(Make(parent, WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    ASSERT_TRUE(Make(child, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 50), &parent, 5));
    child.CenterWindow();
    CRect r = WindowRect(child);
    parent.ScreenToClient(&r);
    // The parent's client area is 400 x 300 and the child 100 x 50, so the corner is ((400 - 100)
    // / 2, (300 - 50) / 2) = (150, 125).
    EXPECT_EQ(r, CRect(150, 125, 250, 175));
    // A child too big for its parent starts at the parent's corner.
    child.MoveWindow(0, 0, 600, 50);
    child.CenterWindow();
    r = WindowRect(child);
    parent.ScreenToClient(&r);
    // Centring 600 in 400 would put the left edge at -100, so it is held at 0; the height still
    // fits and stays centred at 125.
    EXPECT_EQ(r.TopLeft(), CPoint(0, 125));
}

TEST_F(PlacementTest, CenterWindowCentresPopupsOverAVisibleOwnerInsideTheWorkArea) {
    // Work area (0, 0, 1280, 994).
    struct Case {
        const char* what;
        CRect owner;
        bool ownerVisible;
        CPoint expected;  // where the 200 x 100 popup's corner goes
    };
    // Over the first owner, with its centre at (500, 400), the corner is (500 - 100, 400 - 50).
    // The second centre, (1200, 950), would give (1100, 900), which is pulled back to 1280 - 200 =
    // 1080 and 994 - 100 = 894. The third would give (-150, -80), raised to (0, 0). The hidden
    // owner leaves the middle of the work area, (640 - 100, 497 - 50).
    const Case cases[] = {
        {"over the owner", CRect(300, 200, 700, 600), true, CPoint(400, 350)},
        {"kept inside at the right and bottom", CRect(1100, 900, 1300, 1000), true, CPoint(1080, 894)},
        {"kept inside at the left and top", CRect(-150, -80, 50, 20), true, CPoint(0, 0)},
        {"an invisible owner: the work area", CRect(300, 200, 700, 600), false, CPoint(540, 447)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CWnd owner, popup;
        ASSERT_TRUE(Make(owner, WS_POPUP | (c.ownerVisible ? WS_VISIBLE : 0), c.owner));
        ASSERT_TRUE(Make(popup, WS_POPUP, CRect(0, 0, 200, 100), &owner));
        popup.CenterWindow();
        EXPECT_EQ(WindowRect(popup), CRect(c.expected, CSize(200, 100)));
        // The popup goes first, because destroying an owner also destroys the windows it owns.
        popup.DestroyWindow();
        owner.DestroyWindow();
    }
}

TEST_F(PlacementTest, CenterWindowUsesTheWorkAreaOfTheWindowsOwnMonitor) {
    qvtest::SetMonitors({{{0, 0, 1280, 1024}, {0, 0, 1280, 994}, true},
                         {{-1024, 0, 0, 768}, {-1024, 100, 0, 768}, false}});
    CWnd popup;
    ASSERT_TRUE(Make(popup, WS_POPUP, CRect(-900, 200, -700, 300)));
    popup.CenterWindow();
    // The popup lies on the left monitor, whose work area has its centre at (-512, 434); less half
    // of 200 x 100 that is (-612, 384).
    EXPECT_EQ(WindowRect(popup), CRect(CPoint(-612, 384), CSize(200, 100)));
    // The desktop as the alternate owner means the work area too.
    popup.MoveWindow(10, 10, 200, 100);
    popup.CenterWindow(CWnd::GetDesktopWindow());
    EXPECT_EQ(WindowRect(popup), CRect(CPoint(540, 447), CSize(200, 100)));
}

TEST_F(PlacementTest, TheSafeOwnerIsTheFirstWindowAboveThatIsNotAChild) {
    // The app supplies m_pMainWnd, where the search starts when no usable parent is given.
    CWinApp app(u"PlacementTest");
    CWnd frame, pane, control, tool;
    ASSERT_TRUE(Make(frame, WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(Make(pane, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &frame, 1));
    ASSERT_TRUE(Make(control, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &pane, 2));
    ASSERT_TRUE(Make(tool, WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50), &frame));

    EXPECT_EQ(AfxGetSafeHwnd(CWnd::GetSafeOwner(nullptr)), nullptr) << "no parent and no main window";
    // The search climbs from control through pane, both children, to the first window without
    // WS_CHILD.
    EXPECT_EQ(AfxGetSafeHwnd(CWnd::GetSafeOwner(&control)), frame.m_hWnd);
    HWND top = nullptr;
    EXPECT_EQ(AfxGetSafeHwnd(CWnd::GetSafeOwner(&tool, &top)), tool.m_hWnd) << "an owned popup owns";
    // The second result follows the chain to its end: tool is the safe owner itself, but frame
    // owns it and is the topmost window.
    EXPECT_EQ(top, frame.m_hWnd);
    app.m_pMainWnd = &pane;
    EXPECT_EQ(AfxGetSafeHwnd(CWnd::GetSafeOwner(nullptr, &top)), frame.m_hWnd) << "from the main window";
    EXPECT_EQ(top, frame.m_hWnd);
    CWnd unmade;
    // A CWnd with no handle counts as no parent, so the search falls back to pane, the main
    // window, and climbs to frame.
    EXPECT_EQ(AfxGetSafeHwnd(CWnd::GetSafeOwner(&unmade)), frame.m_hWnd) << "a parent without a window";
    app.m_pMainWnd = nullptr;
}

TEST_F(PlacementTest, DoModalDisablesTheSafeOwnerOfAChildParent) {
    CWnd frame, pane;
    ASSERT_TRUE(Make(frame, WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(Make(pane, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &frame, 1));
    Template t;
    t.items = {{WS_CHILD | WS_VISIBLE | WS_TABSTOP | 1, IDOK, kPushClass, 0, u"OK"}};
    std::vector<BYTE> bytes = Build(t);
    Block block(bytes);
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(block.get(), &pane));
    HWND owner = nullptr;
    // Both start at the opposite of the expected value, so the checks below fail if the callback
    // does not run.
    BOOL frameEnabled = TRUE, paneEnabled = FALSE;
    // The states are read while the dialog is up, since the owner is enabled again by the time
    // DoModal returns. EndDialog ends the loop and its IDOK becomes DoModal's result.
    qvtest::RespondToModalDialogs([&](HWND d) {
        owner = ::GetWindow(d, GW_OWNER);
        frameEnabled = frame.IsWindowEnabled();
        paneEnabled = ::IsWindowEnabled(pane.m_hWnd);
        ::EndDialog(d, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(owner, frame.m_hWnd);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(paneEnabled) << "the child keeps its own state";
    EXPECT_TRUE(frame.IsWindowEnabled()) << "enabled again after the loop";
}

TEST_F(PlacementTest, WrappersReachTheWindow) {
    CWnd parent, child;
    ASSERT_TRUE(Make(parent, WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 400)));
    ASSERT_TRUE(Make(child, WS_CHILD, CRect(0, 0, 10, 10), &parent, 7));

    child.MoveWindow(CRect(20, 30, 70, 60));
    CRect r = WindowRect(child);
    // The parent has no border and its corner is at (100, 100), so client (20, 30) is screen (120,
    // 130).
    EXPECT_EQ(r, CRect(120, 130, 170, 160));
    parent.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(20, 30, 70, 60));
    parent.ClientToScreen(&r);
    EXPECT_EQ(r, CRect(120, 130, 170, 160));
    // SWP_NOSIZE makes the two zero sizes count for nothing: the child stays 50 x 30 and moves to
    // client (5, 6).
    EXPECT_TRUE(child.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    EXPECT_EQ(WindowRect(child), CRect(105, 106, 155, 136));

    // ShowWindow and EnableWindow answer with the state before the call, not with success: whether
    // the window was visible, and whether it was disabled.
    EXPECT_FALSE(child.ShowWindow(SW_SHOW)) << "it was hidden";
    EXPECT_TRUE(child.IsWindowVisible());
    EXPECT_FALSE(child.EnableWindow(FALSE)) << "it was enabled";
    EXPECT_TRUE(child.EnableWindow(TRUE)) << "it was disabled";

    CStatic text;
    ASSERT_TRUE(text.Create(u"a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 12), &parent, 8));
    EXPECT_EQ(text.GetFont(), nullptr) << "the system font";
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, u"MS Shell Dlg"));
    text.SetFont(&font, FALSE);
    ASSERT_NE(text.GetFont(), nullptr);
    // The handles are compared, not the objects, because the control knows just the HFONT it was
    // sent.
    EXPECT_EQ(static_cast<HFONT>(*text.GetFont()), static_cast<HFONT>(font));

    parent.SetDlgItemText(8, u"changed");
    CString now;
    text.GetWindowText(now);
    EXPECT_EQ(now, CString(u"changed"));
    EXPECT_EQ(parent.SendDlgItemMessage(8, WM_GETTEXTLENGTH), 7);
    text.DestroyWindow();
}

}  // namespace
