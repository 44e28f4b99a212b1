// CStatusBar in a frame: panes from indicator ids and their strings, pane info and styles,
// owner drawing reflected to DrawItem, docking at the frame's bottom, the frame's prompts on
// the message pane, and command updates through CStatusCmdUI at idle time.
#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};

class CDrawnBar : public CStatusBar {
public:
    std::vector<std::pair<UINT, std::u16string>> drawn;  // pane index and the text handed over
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.emplace_back(dis->itemID, reinterpret_cast<LPCWSTR>(dis->itemData));
    }
};

class CUpdatingFrame : public CFrameWnd {
public:
    bool capsOn = false;

protected:
    afx_msg void OnUpdateCaps(CCmdUI* ui) {
        ui->Enable(capsOn);
        ui->SetText(capsOn ? u"CAPS" : u"CAP");
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CUpdatingFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CUpdatingFrame::OnUpdateCaps)
END_MESSAGE_MAP()

class StatusBarTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(frame.Create(nullptr, u"Frame", WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    void TearDown() override {
        frame.DestroyWindow();
        PlatformTest::TearDown();
    }
    CUpdatingFrame frame;
};

TEST_F(StatusBarTest, PanesFromIndicatorsDockedAtTheFramesBottom) {
    CStatusBar bar;
    ASSERT_TRUE(bar.CreateEx(&frame, SBARS_SIZEGRIP));
    ASSERT_TRUE(bar.SetIndicators(kIndicators, 3));
    EXPECT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_EQ(bar.CommandToIndex(1234), -1);
    EXPECT_EQ(bar.GetPaneText(1), CString(u"CAP"));
    UINT id = 0, style = 0;
    int width = 0;
    bar.GetPaneInfo(0, id, style, width);
    EXPECT_EQ(style, SBPS_NOBORDERS | SBPS_STRETCH);
    bar.GetPaneInfo(2, id, style, width);
    EXPECT_EQ(id, ID_INDICATOR_NUM);
    EXPECT_GT(width, 10);
    // The bar spans the frame's bottom; the fixed panes sit at its right, left of the grip.
    RECT w{};
    bar.GetWindowRect(&w);
    EXPECT_EQ(w.bottom, 300);
    EXPECT_EQ(w.right - w.left, 400);
    CRect last;
    bar.GetItemRect(2, &last);
    EXPECT_LE(last.right, 400 - (w.bottom - w.top));
    EXPECT_GT(last.right, 300);
    frame.SetWindowPos(nullptr, 0, 0, 500, 200, SWP_NOMOVE | SWP_NOZORDER);
    bar.GetWindowRect(&w);
    EXPECT_EQ(w.bottom, 200);
    EXPECT_EQ(w.right, 500);
    CRect moved;
    bar.GetItemRect(2, &moved);
    EXPECT_EQ(moved.right - last.right, 100);
    // A missing string fails, but the panes are made.
    const UINT missing[] = {ID_SEPARATOR, 0x7777};
    EXPECT_FALSE(bar.SetIndicators(missing, 2));
    EXPECT_EQ(bar.GetCount(), 2);
}

TEST_F(StatusBarTest, PromptsGoToTheMessagePaneAndOwnerDrawnPanesToDrawItem) {
    CDrawnBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    bar.SetIndicators(kIndicators, 3);
    frame.SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.GetPaneText(0), CString(u"Ready"));
    char16_t text[16] = {};
    bar.SendMessage(SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::u16string(text), u"Ready");
    bar.SetPaneStyle(1, bar.GetPaneStyle(1) | SBPS_OWNERDRAW);
    bar.SetPaneText(1, u"Online");
    qvtest::PumpUntilIdle();
    ASSERT_FALSE(bar.drawn.empty());
    EXPECT_EQ(bar.drawn.back().first, 1u);
    EXPECT_EQ(bar.drawn.back().second, u"Online");
}

TEST_F(StatusBarTest, IdleUpdatesEnableAndNamePanesThroughTheFrame) {
    CWinApp app(u"StatusBarTest");
    app.m_pMainWnd = &frame;
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&frame));
    bar.SetIndicators(kIndicators, 3);
    app.OnIdle(0);
    EXPECT_TRUE(bar.GetPaneStyle(1) & SBPS_DISABLED);
    // A pane with no handler is disabled when asked to be.
    EXPECT_TRUE(bar.GetPaneStyle(2) & SBPS_DISABLED);
    frame.capsOn = true;
    app.OnIdle(0);
    EXPECT_FALSE(bar.GetPaneStyle(1) & SBPS_DISABLED);
    EXPECT_EQ(bar.GetPaneText(1), CString(u"CAPS"));
    app.m_pMainWnd = nullptr;
}

TEST_F(StatusBarTest, ProgressCtrlRanges) {
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 100, 16), &frame, 34));
    progress.SetRange(0, 100);
    progress.SetStep(1);
    progress.SetPos(40);
    EXPECT_EQ(progress.GetPos(), 40);
    progress.SetRange32(10, 70000);
    int lo = 0, hi = 0;
    progress.GetRange(lo, hi);
    EXPECT_EQ(lo, 10);
    EXPECT_EQ(hi, 70000);
    EXPECT_EQ(progress.StepIt(), 40);
    EXPECT_EQ(progress.GetPos(), 41);
}

}  // namespace
