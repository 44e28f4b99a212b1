// The tab window through its windows: where the children go, the beam through a resize, the
// splitter dragged with the mouse, switching panes (the messages and their order, the focus, the
// frame's active view), scroll bars and right clicks passed on, and the switches that must do
// nothing.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frames/tabs/tab_wnd.h"
#include "mfc/afxres.h"
#include "mfc/extension_module.h"
#include "mfc/frame_wnd.h"
#include "mfc/view.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/coordinates.h"
#include "win32/cursors.h"
#include "win32/focus.h"
#include "win32/hooks.h"
#include "win32/resources.h"
#include "win32/scroll_bars.h"

namespace {

using ::testing::ElementsAre;

// What the tab window tells the panes, and, apart, what their frame tells them.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}
std::vector<std::string>& Views() {
    static std::vector<std::string> log;
    return log;
}

// Rectangles compared as text, so that a failure shows them.
std::string R(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

std::string Hex(UINT_PTR v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llx", static_cast<unsigned long long>(v));
    return buf;
}

// A pane that notes what the tab window and its frame tell it.
class Pane : public CView {
public:
    explicit Pane(std::string name) : m_name(std::move(name)) {}
    BOOL Make(CWnd* parent) {
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 10, 10), parent, 0xE900);
    }
    void OnDraw(CDC* dc) override {
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, RGB(255, 255, 255));
    }
    const std::string m_name;

protected:
    void PostNcDestroy() override {}
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
        Views().push_back(m_name + (activate ? " on" : " off"));
        CView::OnActivateView(activate, activated, deactivated);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
        case WM_QV_TABWND_ATTACHED: Log().push_back(m_name + " attached " + std::to_string(wParam)); break;
        case WM_QV_TABWND_ACTIVATED: Log().push_back(m_name + " activated " + std::to_string(wParam)); break;
        case WM_QV_TABWND_DEACTIVATED: Log().push_back(m_name + " deactivated " + std::to_string(wParam)); break;
        case WM_HSCROLL:
        case WM_VSCROLL:
            Log().push_back(m_name + (message == WM_HSCROLL ? " hscroll " : " vscroll ") +
                            std::to_string(LOWORD(wParam)) + " from " + Hex(static_cast<UINT_PTR>(lParam)));
            return 0;
        default: break;
        }
        return CView::WindowProc(message, wParam, lParam);
    }
};

// A frame that notes the right clicks posted to it.
class Frame : public CFrameWnd {
public:
    std::vector<LPARAM> rightClicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_RBUTTONUP && wParam == 0) rightClicks.push_back(lParam);
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class TabWndTest : public PlatformTest {
protected:
    static constexpr int kX = 30;  // the tab window in the frame's client area
    static constexpr int kY = 20;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(1000);
        // Arrow buttons of 17 pixels: the beam's arrow area is 35 pixels wide.
        qvtest::SetSystemMetric(SM_CXHSCROLL, 17);
        Log().clear();
        Views().clear();
        ASSERT_TRUE(frame.Create(nullptr, u"Tags", WS_POPUP | WS_VISIBLE, CRect(40, 40, 900, 600)));
        ::SetActiveWindow(frame.m_hWnd);
    }
    void TearDown() override {
        if (wnd.m_hWnd) wnd.DestroyWindow();
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(DWORD scrollBars, int width = 400, int height = 300, bool panes = true) {
        ASSERT_TRUE(wnd.Create(&frame, WS_CHILD | WS_VISIBLE | scrollBars, 100));
        wnd.SetWindowPos(nullptr, kX, kY, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!panes) return;
        for (Pane* p : {&a, &b, &c}) ASSERT_TRUE(p->Make(&wnd));
        wnd.AttachWnd(&a, u"Program Tags");
        wnd.AttachWnd(&b, u"Controller Tags");
        wnd.AttachWnd(&c, u"Data Types");
        qvtest::PumpUntilIdle();
    }
    // A window's rectangle in the tab window's client coordinates.
    CRect Where(HWND hwnd) const {
        CRect r;
        ::GetWindowRect(hwnd, &r);
        ::MapWindowPoints(nullptr, wnd.m_hWnd, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    HWND Bar(UINT id) const { return ::GetDlgItem(wnd.m_hWnd, static_cast<int>(id)); }
    // A client point of the tab window on the screen.
    POINT Screen(int x, int y) const {
        POINT p{x, y};
        ::ClientToScreen(wnd.m_hWnd, &p);
        return p;
    }
    void MoveTo(int x, int y) {
        POINT p = Screen(x, y);
        qvtest::MovePointer(p.x, p.y);
        qvtest::PumpUntilIdle();
    }
    CRect Client() const {
        CRect r;
        wnd.GetClientRect(&r);
        return r;
    }

    Frame frame;
    Qv_CTabWnd wnd;
    Pane a{"a"}, b{"b"}, c{"c"};
};

TEST_F(TabWndTest, ChildrenSitOnePixelOutsideTheirNominalRectangles) {
    Make(WS_HSCROLL | WS_VSCROLL);
    const int B = wnd.GetStripHeight();
    ASSERT_GT(B, 2);
    // The beam starts at half the width; the panes' area is the client less B − 1 at the
    // bottom and at the right.
    EXPECT_EQ(wnd.GetBeamWidth(), 200);
    CRect inside;
    wnd.GetInsideRect(inside);
    EXPECT_EQ(R(inside), R(CRect(0, 0, 400 - (B - 1), 300 - (B - 1))));
    EXPECT_EQ(R(Where(a.m_hWnd)), R(inside));
    EXPECT_EQ(R(Where(wnd.GetTabBeam()->m_hWnd)), R(CRect(-1, inside.bottom, 201, 301)));
    EXPECT_EQ(R(Where(Bar(Qv_CTabWnd::kHorzScrollBarId))), R(CRect(205, inside.bottom, inside.right, 301)));
    EXPECT_EQ(R(Where(Bar(Qv_CTabWnd::kVertScrollBarId))), R(CRect(inside.right, -1, 401, inside.bottom)));
    // The beam's client area is the whole strip.
    CRect beamClient;
    wnd.GetTabBeam()->GetClientRect(&beamClient);
    EXPECT_EQ(beamClient.Height(), B);
    // Only the shown pane is visible; the panes' own scroll bars are gone.
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(b.IsWindowVisible());
    EXPECT_FALSE(c.IsWindowVisible());
    EXPECT_EQ(a.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(b.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(wnd.GetStyle() & (WS_HSCROLL | WS_VSCROLL | WS_CLIPCHILDREN | WS_CLIPSIBLINGS),
              static_cast<DWORD>(WS_CLIPCHILDREN | WS_CLIPSIBLINGS));
    WCHAR cls[64] = {};
    ::GetClassNameW(wnd.m_hWnd, cls, 64);
    EXPECT_EQ(std::u16string(cls), u"AfxMDIFrame70u");
    // Scroll bars big enough to draw themselves have no border.
    EXPECT_EQ(::GetWindowLongPtrW(Bar(Qv_CTabWnd::kHorzScrollBarId), GWL_STYLE) & WS_BORDER, 0);
}

TEST_F(TabWndTest, WithoutScrollBarsTheBeamTakesTheWidthAndThePanesTheRest) {
    Make(0);
    const int B = wnd.GetStripHeight();
    EXPECT_EQ(Bar(Qv_CTabWnd::kHorzScrollBarId), nullptr);
    EXPECT_EQ(Bar(Qv_CTabWnd::kVertScrollBarId), nullptr);
    EXPECT_EQ(R(Where(wnd.GetTabBeam()->m_hWnd)), R(CRect(-1, 301 - B, 401, 301)));
    EXPECT_EQ(R(Where(a.m_hWnd)), R(CRect(0, 0, 400, 300 - (B - 1))));
    // Growing keeps it so.
    wnd.SetWindowPos(nullptr, 0, 0, 640, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(R(Where(wnd.GetTabBeam()->m_hWnd)), R(CRect(-1, 301 - B, 641, 301)));
}

TEST_F(TabWndTest, GrowingFrom400To800MovesTheBeamsEdgeTo385) {
    Make(WS_HSCROLL | WS_VSCROLL);
    ASSERT_EQ(wnd.GetBeamWidth(), 200);
    ASSERT_EQ(2 * ::GetSystemMetrics(SM_CXHSCROLL) + 1, 35) << "the arrow area the case is made for";
    wnd.SetWindowPos(nullptr, 0, 0, 800, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(wnd.GetBeamWidth(), 385);
    EXPECT_EQ(Where(wnd.GetTabBeam()->m_hWnd).right, 386);
    EXPECT_EQ(Where(Bar(Qv_CTabWnd::kHorzScrollBarId)).left, 385 + 6 - 1);
    // Back again, and minimising changes nothing.
    wnd.SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(wnd.GetBeamWidth(), 200);
    wnd.SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(100, 100));
    EXPECT_EQ(wnd.GetBeamWidth(), 200);
}

TEST_F(TabWndTest, AWideWindowScalesTheBeamWithoutOverflow) {
    // (S − D) × cx = (1,000,000 − 1,500) × 30,000 does not fit 32 bits.
    Make(WS_HSCROLL, 20000, 300);
    ASSERT_EQ(wnd.GetBeamWidth(), 10000);
    wnd.SetWindowPos(nullptr, 0, 0, 30000, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(wnd.GetBeamWidth(), 14992);
    EXPECT_EQ(Where(wnd.GetTabBeam()->m_hWnd).right, 14993);
}

TEST_F(TabWndTest, TheSplitterFollowsTheMouseWithinItsLimits) {
    Make(WS_HSCROLL | WS_VSCROLL);
    const int B = wnd.GetStripHeight();
    const int bottom = Client().bottom;
    const int floor = 35 + 20;
    const int ceiling = 400 - 2 * B;

    // Over the splitter the pointer takes the framework's split cursor.
    MoveTo(203, bottom - 3);
    LPCWSTR name = MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR);
    HCURSOR split = ::LoadCursorW(AfxFindResourceHandle(name, RT_GROUP_CURSOR), name);
    ASSERT_NE(split, nullptr);
    EXPECT_EQ(::GetCursor(), split);

    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    ASSERT_TRUE(wnd.IsTracking());
    EXPECT_EQ(::GetCapture(), wnd.m_hWnd);
    struct Step {
        int x;
        int beam;
    };
    for (Step s : {Step{150, 150}, Step{floor, floor}, Step{floor - 1, floor}, Step{-40, floor}, Step{ceiling, ceiling},
                   Step{ceiling + 1, ceiling}, Step{900, ceiling}, Step{300, 300}}) {
        MoveTo(s.x, bottom - 3);
        EXPECT_EQ(wnd.GetBeamWidth(), s.beam) << "pointer at " << s.x;
        EXPECT_EQ(Where(wnd.GetTabBeam()->m_hWnd).right, s.beam + 1) << "pointer at " << s.x;
        EXPECT_EQ(Where(Bar(Qv_CTabWnd::kHorzScrollBarId)).left, s.beam + 5) << "pointer at " << s.x;
    }
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(wnd.IsTracking());
    EXPECT_EQ(::GetCapture(), nullptr);
    MoveTo(120, bottom - 3);
    EXPECT_EQ(wnd.GetBeamWidth(), 300) << "no drag once released";

    // The dragged place is the one a resize scales: (300 − 15) × 2 + 15.
    wnd.SetWindowPos(nullptr, 0, 0, 800, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(wnd.GetBeamWidth(), 585);

    // A press on the corner, beside the splitter, starts nothing.
    MoveTo(Client().right - 3, Client().bottom - 3);
    qvtest::ButtonDown();
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(wnd.IsTracking());
    qvtest::ButtonUp();
    qvtest::PumpUntilIdle();
}

TEST_F(TabWndTest, TheSplitterIsDrawnInFiveColumnsAndTheCornerInTheFace) {
    Make(WS_HSCROLL | WS_VSCROLL);
    qvtest::PumpUntilIdle();
    const qvtest::Image shot = qvtest::CaptureWindow(wnd.m_hWnd, true);
    const int y = Client().bottom - 4;
    // Columns 201 to 204 (the fifth lies under the scroll bar's border).
    EXPECT_EQ(shot.At(201, y), RGB(0, 0, 0));
    EXPECT_EQ(shot.At(202, y), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(shot.At(203, y), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(shot.At(204, y), ::GetSysColor(COLOR_BTNSHADOW));
    // The corner between the two scroll bars takes their face.
    EXPECT_EQ(shot.At(Client().right - 2, Client().bottom - 2), ::GetSysColor(COLOR_BTNFACE));
}

TEST_F(TabWndTest, SwitchingPostsTheDeactivationBeforeTheActivation) {
    Make(WS_HSCROLL | WS_VSCROLL);
    EXPECT_THAT(Log(), ElementsAre("a attached 0", "b attached 1", "c attached 2"));
    Log().clear();

    wnd.SwitchTab(&c);
    EXPECT_TRUE(Log().empty()) << "posted, not sent";
    qvtest::PumpUntilIdle();
    EXPECT_THAT(Log(), ElementsAre("a deactivated 0", "c activated 2"));
    EXPECT_EQ(wnd.GetActivePane(), &c);
    EXPECT_EQ(wnd.GetTabBeam()->GetCurSel(), 2);
    EXPECT_FALSE(a.IsWindowVisible());
    EXPECT_TRUE(c.IsWindowVisible());
    CRect inside;
    wnd.GetInsideRect(inside);
    EXPECT_EQ(R(Where(c.m_hWnd)), R(inside));

    // A click on a tab switches too.
    Log().clear();
    Qv_CTabBeam* beam = wnd.GetTabBeam();
    POINT p{beam->CalcTabMidpoint(0) + 7, 5};
    ::ClientToScreen(beam->m_hWnd, &p);
    qvtest::ClickAt(p.x, p.y);
    qvtest::PumpUntilIdle();
    // The replaced pane hears of its own tab, though the beam has moved on before it tells.
    EXPECT_THAT(Log(), ElementsAre("c deactivated 2", "a activated 0"));
    EXPECT_EQ(wnd.GetActivePane(), &a);
    EXPECT_EQ(beam->GetCurSel(), 0);
    EXPECT_EQ(::GetFocus(), a.m_hWnd);
}

TEST_F(TabWndTest, TheFocusAndTheActiveViewGoToTheShownPane) {
    Make(WS_HSCROLL | WS_VSCROLL);
    ::SetFocus(wnd.m_hWnd);
    EXPECT_EQ(::GetFocus(), a.m_hWnd) << "the tab window hands the focus on";
    Log().clear();

    wnd.SwitchTab(&b);
    EXPECT_EQ(::GetFocus(), b.m_hWnd);
    EXPECT_EQ(frame.GetActiveView(), &b);
    EXPECT_THAT(Views(), ElementsAre("b on"));
    Views().clear();

    wnd.SwitchTab(&c);
    EXPECT_EQ(frame.GetActiveView(), &c);
    EXPECT_THAT(Views(), ElementsAre("b off", "c on"));
    qvtest::PumpUntilIdle();
    Log().clear();

    // The tab of the shown pane, selected again while the focus and the frame's view are
    // elsewhere: the pane gets both back, and nothing switches.
    frame.SetActiveView(nullptr);
    ::SetFocus(wnd.GetTabBeam()->m_hWnd);
    Log().clear();
    Views().clear();
    wnd.SendMessage(WM_QV_TAB_SELCHANGED, 2, 0);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(::GetFocus(), c.m_hWnd);
    EXPECT_EQ(frame.GetActiveView(), &c);
    EXPECT_THAT(Views(), ElementsAre("c on"));
    EXPECT_TRUE(Log().empty()) << "no switch";
    EXPECT_EQ(wnd.GetActivePane(), &c);
    // A selection of a tab that is not there does nothing.
    wnd.SendMessage(WM_QV_TAB_SELCHANGED, 7, 0);
    EXPECT_EQ(wnd.GetActivePane(), &c);
}

TEST_F(TabWndTest, ScrollMessagesReachTheShownPane) {
    Make(WS_HSCROLL | WS_VSCROLL);
    HWND vertical = Bar(Qv_CTabWnd::kVertScrollBarId);
    HWND horizontal = Bar(Qv_CTabWnd::kHorzScrollBarId);
    ::SetScrollRange(vertical, SB_CTL, 0, 100, TRUE);
    ::SetScrollRange(horizontal, SB_CTL, 0, 100, TRUE);
    wnd.SwitchTab(&b);
    qvtest::PumpUntilIdle();
    Log().clear();

    // The vertical bar's lower arrow and the horizontal bar's right arrow, clicked.
    const CRect v = Where(vertical);
    MoveTo(v.CenterPoint().x, v.bottom - 4);
    qvtest::Click();
    qvtest::PumpUntilIdle();
    const CRect h = Where(horizontal);
    MoveTo(h.right - 4, h.CenterPoint().y);
    qvtest::Click();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(Log(), ElementsAre("b vscroll 1 from " + Hex(reinterpret_cast<UINT_PTR>(vertical)),
                                   "b vscroll 8 from " + Hex(reinterpret_cast<UINT_PTR>(vertical)),
                                   "b hscroll 1 from " + Hex(reinterpret_cast<UINT_PTR>(horizontal)),
                                   "b hscroll 8 from " + Hex(reinterpret_cast<UINT_PTR>(horizontal))));

    // Sent on unchanged, whatever the code and position.
    Log().clear();
    wnd.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 77), reinterpret_cast<LPARAM>(horizontal));
    EXPECT_THAT(Log(), ElementsAre("b hscroll 5 from " + Hex(reinterpret_cast<UINT_PTR>(horizontal))));
}

TEST_F(TabWndTest, ARightClickIsPostedToTheParentInTheTabWindowsCoordinates) {
    Make(WS_HSCROLL | WS_VSCROLL);
    // The splitter is the tab window's own surface.
    const POINT p = Screen(203, Client().bottom - 3);
    qvtest::ClickAt(p.x, p.y, qvtest::Button::Right);
    qvtest::PumpUntilIdle();
    ASSERT_EQ(frame.rightClicks.size(), 1u);
    EXPECT_EQ(LOWORD(frame.rightClicks[0]), 203);
    EXPECT_EQ(HIWORD(frame.rightClicks[0]), Client().bottom - 3);
}

TEST_F(TabWndTest, SwitchingToAPaneWithoutATabChangesAndPostsNothing) {
    Make(WS_HSCROLL | WS_VSCROLL);
    Pane stray{"stray"};
    ASSERT_TRUE(stray.Make(&wnd));
    Log().clear();
    wnd.SwitchTab(&stray);
    wnd.SwitchTab(nullptr);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(wnd.GetActivePane(), &a);
    EXPECT_TRUE(a.IsWindowVisible());
    EXPECT_FALSE(stray.IsWindowVisible());
    EXPECT_EQ(wnd.GetTabBeam()->GetCurSel(), 0);
    stray.DestroyWindow();
}

TEST_F(TabWndTest, SwitchingBeforeAnyPaneIsActiveChangesAndPostsNothing) {
    Make(WS_HSCROLL | WS_VSCROLL, 400, 300, false);
    ASSERT_TRUE(a.Make(&wnd));
    // A tab for the pane, but no pane shown yet.
    wnd.GetTabBeam()->InsertTab(FALSE, u"Program Tags", &a, FALSE, -1, nullptr, nullptr);
    wnd.SwitchTab(&a);
    qvtest::PumpUntilIdle();
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(wnd.GetActivePane(), nullptr);
    EXPECT_FALSE(a.IsWindowVisible());
    // With no pane, the focus and the scroll messages stay with the tab window.
    ::SetFocus(wnd.m_hWnd);
    EXPECT_EQ(::GetFocus(), wnd.m_hWnd);
    wnd.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(Bar(Qv_CTabWnd::kVertScrollBarId)));
    EXPECT_TRUE(Log().empty());

    // The first pane attached is the first shown; it hears of its tab at once.
    ASSERT_TRUE(b.Make(&wnd));
    wnd.AttachWnd(&b, u"Controller Tags");
    EXPECT_THAT(Log(), ElementsAre("b attached 1"));
    EXPECT_EQ(wnd.GetActivePane(), &b);
    EXPECT_TRUE(b.IsWindowVisible());
}

TEST_F(TabWndTest, ShowScrollBarGivesAndTakesTheirRoom) {
    Make(WS_HSCROLL | WS_VSCROLL);
    const int B = wnd.GetStripHeight();
    HWND vertical = Bar(Qv_CTabWnd::kVertScrollBarId);
    HWND horizontal = Bar(Qv_CTabWnd::kHorzScrollBarId);

    wnd.ShowScrollBar(SB_VERT, FALSE);
    EXPECT_FALSE(::IsWindowVisible(vertical));
    EXPECT_EQ(Where(vertical).Width(), 0);
    EXPECT_EQ(R(Where(a.m_hWnd)), R(CRect(0, 0, 400, 300 - (B - 1))));
    EXPECT_EQ(Where(horizontal).right, 400);

    wnd.ShowScrollBar(SB_HORZ, FALSE);
    EXPECT_FALSE(::IsWindowVisible(horizontal));
    EXPECT_EQ(R(Where(wnd.GetTabBeam()->m_hWnd)), R(CRect(-1, 301 - B, 401, 301)));
    // Parked at the right edge with no width, where it needs a border.
    EXPECT_EQ(Where(horizontal).left, 399);
    EXPECT_NE(::GetWindowLongPtrW(horizontal, GWL_STYLE) & WS_BORDER, 0);

    wnd.ShowScrollBar(SB_BOTH, TRUE);
    EXPECT_TRUE(::IsWindowVisible(vertical));
    EXPECT_TRUE(::IsWindowVisible(horizontal));
    CRect inside;
    wnd.GetInsideRect(inside);
    EXPECT_EQ(R(Where(a.m_hWnd)), R(inside));
    EXPECT_EQ(R(Where(vertical)), R(CRect(inside.right, -1, 401, inside.bottom)));
    EXPECT_EQ(R(Where(horizontal)), R(CRect(205, inside.bottom, inside.right, 301)));
    EXPECT_EQ(::GetWindowLongPtrW(horizontal, GWL_STYLE) & WS_BORDER, 0);
}

// Refuses the creation of scroll bars.
LRESULT CALLBACK RefuseScrollBars(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        WCHAR cls[32] = {};
        ::GetClassNameW(reinterpret_cast<HWND>(wParam), cls, 32);
        if (std::u16string(cls) == u"ScrollBar" || std::u16string(cls) == u"SCROLLBAR") return 1;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(TabWndTest, CreationFailsWhenAScrollBarCannotBeMade) {
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &RefuseScrollBars, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    EXPECT_FALSE(wnd.Create(&frame, WS_CHILD | WS_VISIBLE | WS_VSCROLL, 100));
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(wnd.m_hWnd, nullptr) << "the window is destroyed";
    EXPECT_EQ(::GetDlgItem(frame.m_hWnd, 100), nullptr);
    // Without scroll bars it can be made afterwards.
    EXPECT_TRUE(wnd.Create(&frame, WS_CHILD | WS_VISIBLE, 100));
}

}  // namespace
