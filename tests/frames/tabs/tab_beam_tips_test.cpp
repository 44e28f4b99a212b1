// The beam's tips: their texts come from the parent frame (its own 80 characters, a pointer or
// a string resource), leaving the tabs puts the tip away and the idle prompt back, once; a
// beam without a frame shows none.
#include "mfc/afxres.h"
#include "mfc/extension_module.h"
#include "win32/resources.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/input.h"
#include "tab_beam_fixture.h"

namespace {

using namespace tab_beam_test;

// The module whose string table holds the framework's idle prompt.
HINSTANCE FrameworkStrings() {
    return AfxFindResourceHandle(MAKEINTRESOURCEW((AFX_IDS_IDLEMESSAGE >> 4) + 1), RT_STRING);
}

// A frame that answers the beam's questions: tab 0 through lpszText, tab 1 in szText (filled to
// the last of its 80 characters, without an end), tab 2 with a string resource.
class TipFrame : public CFrameWnd {
public:
    std::vector<WPARAM> asked;
    int idlePrompts = 0;
    std::u16string own = u"Conveyor.MainRoutine";

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SETMESSAGESTRING && wParam == AFX_IDS_IDLEMESSAGE) ++idlePrompts;
        if (message == WM_NOTIFY) {
            auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
            if (info->hdr.code == TTN_GETDISPINFOW) {
                asked.push_back(wParam);
                if (wParam == 0) info->lpszText = own.data();
                if (wParam == 1)
                    for (WCHAR& c : info->szText) c = u'x';
                if (wParam == 2) {
                    info->hinst = FrameworkStrings();
                    info->lpszText = MAKEINTRESOURCEW(AFX_IDS_IDLEMESSAGE);
                }
                return TRUE;
            }
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class TabBeamTipsTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, u"Routine", WS_POPUP | WS_VISIBLE, CRect(50, 80, 690, 200)));
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        beam.DestroyWindow();
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(CWnd* parent) {
        ASSERT_TRUE(beam.Create(WS_VISIBLE, CRect(0, 60, 400, 80), parent, 1));
        for (const char16_t* t : {u"A", u"B", u"C"}) beam.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
        qvtest::PumpUntilIdle();
    }
    void MoveTo(int x) {
        POINT p{x, 5};
        ::ClientToScreen(beam.m_hWnd, &p);
        qvtest::MovePointer(p.x, p.y);
        qvtest::PumpUntilIdle();
    }
    void Over(int tab) { MoveTo(beam.CalcTabMidpoint(tab) + beam.Slant()); }
    std::u16string Tip() {
        CString text;
        beam.ToolTip()->GetText(text, &beam, 0);
        return std::u16string(text.GetString());
    }
    int IdlePrompts() {
        int n = frame.idlePrompts;
        frame.idlePrompts = 0;
        return n;
    }

    CWinApp app{u"TipsTest"};
    TipFrame frame;
    TestBeam beam;
};

TEST_F(TabBeamTipsTest, TheFrameNamesEachTabsTip) {
    Make(&frame);
    Over(0);
    EXPECT_EQ(Tip(), u"Conveyor.MainRoutine");
    EXPECT_EQ(beam.GetTipTab(), 0);
    Over(0);  // the same tab: not asked again
    EXPECT_EQ(frame.asked.size(), 1u);
    Over(1);
    EXPECT_EQ(Tip(), std::u16string(80, u'x'));  // read within its 80 characters
    Over(2);
    CString ready;
    ready.LoadString(FrameworkStrings(), AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(Tip(), std::u16string(ready.GetString()));
    EXPECT_FALSE(ready.IsEmpty());
    EXPECT_EQ(frame.asked, (std::vector<WPARAM>{0, 1, 2}));
}

TEST_F(TabBeamTipsTest, LeavingTheTabsPutsTheIdlePromptOnTheMainWindowOnce) {
    Make(&frame);
    app.m_pMainWnd = &frame;
    Over(1);
    MoveTo(395);
    EXPECT_EQ(beam.GetTipTab(), -1);
    EXPECT_EQ(beam.ToolTip()->GetToolCount(), 0);
    MoveTo(396);
    EXPECT_EQ(IdlePrompts(), 1);
    // Without a main window nothing is posted.
    app.m_pMainWnd = nullptr;
    Over(1);
    MoveTo(395);
    EXPECT_EQ(IdlePrompts(), 0);
}

TEST_F(TabBeamTipsTest, TipTabsAreEachBeamsOwn) {
    Make(&frame);
    TestBeam other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 20, 400, 40), &frame, 2));
    for (const char16_t* t : {u"X", u"Y"}) other.InsertTab(FALSE, t, nullptr, FALSE, -1, nullptr, nullptr);
    Over(1);
    POINT p{other.CalcTabMidpoint(1) + other.Slant(), 5};
    ::ClientToScreen(other.m_hWnd, &p);
    qvtest::MovePointer(p.x, p.y);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(beam.GetTipTab(), 1);
    EXPECT_EQ(other.GetTipTab(), 1);  // asked for its own tab 1 although the first beam's tip is tab 1
    EXPECT_EQ(frame.asked.size(), 2u);
    other.DestroyWindow();
}

TEST_F(TabBeamTipsTest, ABeamWithoutAFrameShowsNoTip) {
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 50, 220, 640, 100, nullptr,
                               nullptr));
    Make(&plain);
    Over(1);
    EXPECT_EQ(beam.ToolTip()->GetToolCount(), 0);
    EXPECT_TRUE(frame.asked.empty());
    beam.DestroyWindow();
    plain.DestroyWindow();
}

}  // namespace
