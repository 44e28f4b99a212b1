// Frames, views and control bars: RecalcLayout sends WM_SIZEPARENT to each bar with what is
// left and one deferred-positioning handle, then the pane fills the rest; bars dock by their
// alignment with their fixed size, hidden bars take nothing; a query moves nothing; the active
// view hand-over tells the old view before the new, which takes the focus; a click activates a
// view; bars update their commands at idle; the framework's classes are registered on first use;
// the horizontal split-bar cursor is found in the framework's module.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/control_bar.h"
#include "mfc/extension_module.h"
#include "mfc/frame_wnd.h"
#include "mfc/framework_classes.h"
#include "mfc/view.h"
#include "mfc/win_app.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/resources.h"

namespace {

using ::testing::ElementsAre;

// Builds a 400 by 300 frame with two bars and two views, then checks where layout puts them and
// what they are told on the way. CTestBar logs each WM_SIZEPARENT into SizeParents and its command
// updates into Events; CTestView logs activation and drawing into Events. Both lists are static
// and outlive a test, so SetUp clears them, and tests clear them again just before the step they
// measure. The last two tests use no fixture and reset the platform themselves, because they check
// class registration and a framework cursor.
struct SizeParentSeen {
    std::string bar;
    HDWP hdwp;
    RECT rect;
};

std::vector<SizeParentSeen>& SizeParents() {
    static std::vector<SizeParentSeen> seen;
    return seen;
}
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class CTestBar : public CControlBar {
public:
    // The alignment is stored directly in m_dwStyle, ahead of window creation, and decides which
    // edge the bar docks to.
    CTestBar(std::string name, DWORD align, int thickness) : m_name(std::move(name)), m_thickness(thickness) {
        m_dwStyle = align;
    }
    // A null class name leaves the choice of window class to the framework. The 10 by 10 rectangle
    // is a placeholder that stays until a layout moves the bar.
    BOOL Create(CWnd* frame, UINT id) {
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, id);
    }
    // The base class works out the size along the bar; only the dimension across it is replaced by
    // the fixed thickness. A horizontal bar gets it as height, a vertical one as width.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
        CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
        if (bHorz)
            size.cy = m_thickness;
        else
            size.cx = m_thickness;
        return size;
    }
    // Only logs the call and does not forward to a base class, so the log line is the whole
    // effect.
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disable) override {
        Events().push_back(m_name + " update " + (target ? "frame" : "none") + (disable ? " disable" : ""));
    }

protected:
    // The message is logged before the base class handles it, because that handling takes the
    // bar's share out of the same rectangle. Logged afterwards, the entry would show what is left
    // for the next bar.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SIZEPARENT) {
            const auto* layout = reinterpret_cast<const AFX_SIZEPARENTPARAMS*>(lParam);
            // lParam points at the sender's structure, which goes on changing as bars take their
            // share, so the handle and rectangle are copied.
            SizeParents().push_back(SizeParentSeen{m_name, layout->hDWP, layout->rect});
        }
        return CControlBar::WindowProc(message, wParam, lParam);
    }

private:
    std::string m_name;
    int m_thickness;
};

class CTestView : public CView {
public:
    explicit CTestView(std::string name) : m_name(std::move(name)) {}
    BOOL Create(CWnd* frame, UINT id) {
        return CWnd::Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, id);
    }
    void OnDraw(CDC* dc) override {
        Events().push_back(m_name + " draw");
        CRect r;
        ::GetClientRect(m_hWnd, &r);
        // A solid colour lets a test recognise the view's own drawing in a captured pixel.
        dc->FillSolidRect(&r, RGB(0, 0, 255));
    }
    // Stays null until SetUp assigns it after creation, which is why OnActivateView tests it
    // before asking for the active view.
    CFrameWnd* frame = nullptr;

protected:
    // Asks the frame for its active view during the notification, so the log shows when the frame
    // switches as well as who is told. The casts require that only CTestView objects are made
    // active in this frame.
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override {
        Events().push_back(m_name + (activate ? " activate" : " deactivate") + " active=" +
                           (frame && frame->GetActiveView() ? static_cast<CTestView*>(frame->GetActiveView())->m_name
                                                            : std::string("none")) +
                           " from=" + (deactivated ? static_cast<CTestView*>(deactivated)->m_name : "none") +
                           " to=" + (activated ? static_cast<CTestView*>(activated)->m_name : "none"));
        CView::OnActivateView(activate, activated, deactivated);
    }
    // These views live in the fixture, not on the heap.
    void PostNcDestroy() override {}

private:
    std::string m_name;
};

// Returns the window's rectangle in its parent's client coordinates, the space in which layout
// results are expressed. The rectangle is mapped as two points, top left and bottom right.
RECT Placed(const CWnd& w) {
    RECT r{};
    ::GetWindowRect(w.m_hWnd, &r);
    ::MapWindowPoints(nullptr, ::GetParent(w.m_hWnd), reinterpret_cast<POINT*>(&r), 2);
    return r;
}
bool Same(RECT a, RECT b) { return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom; }

class FrameLayoutTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        SizeParents().clear();
        Events().clear();
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
        ::SetActiveWindow(frame.m_hWnd);
        ASSERT_TRUE(top.Create(&frame, AFX_IDW_CONTROLBAR_FIRST + 1));
        ASSERT_TRUE(bottom.Create(&frame, AFX_IDW_CONTROLBAR_FIRST + 2));
        // AFX_IDW_PANE_FIRST marks the view that receives the space left by the bars. The other
        // view has the next id and so keeps its creation size.
        ASSERT_TRUE(pane.Create(&frame, AFX_IDW_PANE_FIRST));
        ASSERT_TRUE(other.Create(&frame, AFX_IDW_PANE_FIRST + 1));
        pane.frame = &frame;
        other.frame = &frame;
        // Creating the windows may already have logged entries; this second clearing makes each
        // test start with empty lists.
        SizeParents().clear();
        Events().clear();
    }
    void TearDown() override {
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    CFrameWnd frame;
    // The two thicknesses differ, so a swapped or doubled bar shows up in the expected
    // coordinates.
    CTestBar top{"top", CBRS_TOP, 10};
    CTestBar bottom{"bottom", CBRS_BOTTOM, 20};
    CTestView pane{"pane"};
    CTestView other{"other"};
};

TEST_F(FrameLayoutTest, RecalcLayoutDocksTheBarsAndFillsTheRestWithThePane) {
    frame.RecalcLayout();
    ASSERT_EQ(SizeParents().size(), 2u);
    EXPECT_EQ(SizeParents()[0].bar, "top");
    EXPECT_TRUE(Same(SizeParents()[0].rect, RECT{0, 0, 400, 300}));
    EXPECT_EQ(SizeParents()[1].bar, "bottom");
    EXPECT_TRUE(Same(SizeParents()[1].rect, RECT{0, 10, 400, 300})) << "what the first bar left";
    EXPECT_NE(SizeParents()[0].hdwp, nullptr);
    EXPECT_EQ(SizeParents()[0].hdwp, SizeParents()[1].hdwp) << "one deferred-positioning handle";
    EXPECT_TRUE(Same(Placed(top), RECT{0, 0, 400, 10}));
    EXPECT_TRUE(Same(Placed(bottom), RECT{0, 280, 400, 300}));
    // Of the 300 rows the top bar takes 0 to 10 and the bottom bar 280 to 300, which leaves 10 to
    // 280 for the pane.
    EXPECT_TRUE(Same(Placed(pane), RECT{0, 10, 400, 280}));
    EXPECT_TRUE(Same(Placed(other), RECT{0, 0, 10, 10})) << "only the first pane fills";

    // A resize lays the frame out again; a hidden bar takes nothing.
    bottom.ShowWindow(SW_HIDE);
    SizeParents().clear();
    frame.SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    // The hidden bar is still sent the message, so the count stays at 2, but the pane now reaches
    // the bottom edge at 200.
    EXPECT_EQ(SizeParents().size(), 2u);
    EXPECT_TRUE(Same(Placed(top), RECT{0, 0, 300, 10}));
    EXPECT_TRUE(Same(Placed(pane), RECT{0, 10, 300, 200}));
}

TEST_F(FrameLayoutTest, AQueryMovesNothingAndAnswersWhatIsLeftOrTaken) {
    RECT left{};
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &left);
    EXPECT_TRUE(Same(left, RECT{0, 10, 400, 280}));
    // A query passes no positioning handle, so the bars can only adjust the rectangle and not move
    // themselves.
    EXPECT_EQ(SizeParents()[0].hdwp, nullptr);
    EXPECT_TRUE(Same(Placed(pane), RECT{0, 0, 10, 10}));
    RECT taken{};
    // With the stretch argument FALSE the result is the space taken and not the space left: 10 for
    // the top bar plus 20 for the bottom bar gives 30.
    frame.RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &taken, nullptr, FALSE);
    EXPECT_EQ(taken.bottom, 30);
    // Margins for the pane with reposExtra, and a range that leaves a bar out.
    RECT margins{5, 6, 7, 8};
    // The id range covers only the bottom bar, so the pane starts from 0, 0, 400, 280. The margins
    // then give 5, 6, 400 - 7 = 393 and 280 - 8 = 272; a top of 6 shows that the top bar was left
    // out.
    frame.RepositionBars(AFX_IDW_CONTROLBAR_FIRST + 2, AFX_IDW_CONTROLBAR_FIRST + 2, AFX_IDW_PANE_FIRST,
                         CWnd::reposExtra, &margins);
    EXPECT_TRUE(Same(Placed(pane), RECT{5, 6, 393, 272}));
}

TEST_F(FrameLayoutTest, TheOldViewIsToldBeforeTheNewOneTakesTheFocus) {
    frame.SetActiveView(&pane);
    EXPECT_EQ(frame.GetActiveView(), &pane);
    EXPECT_EQ(::GetFocus(), pane.m_hWnd);
    Events().clear();
    frame.SetActiveView(&other);
    // The frame has no active view while the old one is being told, and already reports the new
    // one when that is told.
    EXPECT_THAT(Events(), ElementsAre("pane deactivate active=none from=pane to=other",
                                      "other activate active=other from=pane to=other"));
    EXPECT_EQ(::GetFocus(), other.m_hWnd);
    Events().clear();
    frame.SetActiveView(&other);
    // FALSE switches the active view without notifying either view, so the log stays empty
    // although the active view changes.
    frame.SetActiveView(&pane, FALSE);
    EXPECT_TRUE(Events().empty()) << "the same view again, or told nothing";
    EXPECT_EQ(frame.GetActiveView(), &pane);
}

TEST_F(FrameLayoutTest, AClickActivatesAViewAndViewsDrawThroughOnDraw) {
    // Without this layout the pane would still be 10 by 10 and the click at 200, 150 would miss
    // it.
    frame.RecalcLayout();
    frame.SetActiveView(&other);
    // Click activation: the click comes while another window is active.
    CWnd elsewhere;
    // Placed at 500, 500, outside the 400 by 300 frame, so it takes the activation without
    // covering the point to be clicked.
    ASSERT_TRUE(elsewhere.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 500, 500, 50, 50, nullptr, nullptr));
    ::SetActiveWindow(elsewhere.m_hWnd);
    qvtest::PumpUntilIdle();
    Events().clear();
    qvtest::ClickAt(200, 150);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(frame.GetActiveView(), &pane);
    EXPECT_EQ(::GetFocus(), pane.m_hWnd);
    ::InvalidateRect(pane.m_hWnd, nullptr, TRUE);
    // Invalidating only marks the area; the paint arrives while pumping, so clearing here drops
    // the click's entries and keeps the draw.
    Events().clear();
    qvtest::PumpUntilIdle();
    EXPECT_THAT(Events(), ElementsAre("pane draw"));
    EXPECT_EQ(qvtest::CaptureWindow(pane.m_hWnd, true).At(5, 5), RGB(0, 0, 255));
    elsewhere.DestroyWindow();
}

TEST_F(FrameLayoutTest, VisibleBarsUpdateTheirCommandsAtIdle) {
    CWinApp app{u"FrameLayoutTest"};
    app.m_pMainWnd = &frame;
    bottom.ShowWindow(SW_HIDE);
    app.OnIdle(0);
    // The bottom bar is hidden and therefore missing from the log.
    EXPECT_THAT(Events(), ElementsAre("top update frame disable"));
    app.m_pMainWnd = nullptr;
}

TEST(FrameworkClassesTest, RegisteredOnFirstUseWithTheirStyles) {
    qvtest::ResetPlatform();
    WNDCLASSW wc{};
    // The reset comes first so that this check sees no class left over from an earlier test.
    EXPECT_FALSE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDCONTROLBAR, &wc));
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP, CRect(0, 0, 100, 100)));
    CTestBar bar("bar", CBRS_BOTTOM, 5);
    ASSERT_TRUE(bar.Create(&frame, AFX_IDW_CONTROLBAR_FIRST));
    char16_t name[64] = {};
    ::GetClassNameW(bar.m_hWnd, name, 64);
    EXPECT_EQ(std::u16string(name), u"AfxControlBar70u");
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDCONTROLBAR, &wc));
    EXPECT_EQ(wc.style, 0u);
    // A class background can be a system colour index plus one in place of a real brush handle.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    // CTestBar::Create does not ask for this style, so it was added on the way to creation.
    EXPECT_TRUE(bar.GetStyle() & WS_CLIPSIBLINGS);

    EXPECT_FALSE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDMDIFRAME, &wc));
    ASSERT_TRUE(AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG));
    ASSERT_TRUE(AfxDeferRegisterClass(AFX_WNDMDIFRAME_REG)) << "once registered, it stays";
    ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), AFX_WNDMDIFRAME, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(wc.hbrBackground, nullptr);
    frame.DestroyWindow();
    qvtest::ResetPlatform();
}

TEST(FrameworkCursorTest, TheHorizontalSplitBarComesFromTheFrameworksModule) {
    qvtest::ResetPlatform();
    LPCWSTR name = MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR);
    // A cursor is looked up by its group resource, from which LoadCursorW then picks an image.
    HINSTANCE module = AfxFindResourceHandle(name, RT_GROUP_CURSOR);
    ASSERT_NE(module, nullptr);
    HCURSOR cursor = ::LoadCursorW(module, name);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 15u);
    EXPECT_EQ(info.yHotspot, 15u);
    // GetIconInfo hands the caller its own bitmaps, which must be deleted here. A monochrome
    // cursor has no colour bitmap, hence the null checks.
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    qvtest::ResetPlatform();
}

}  // namespace
