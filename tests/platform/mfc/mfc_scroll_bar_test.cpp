// CScrollBar: the control's figures through the object, and the parent's OnHScroll receiving
// the very object of the bar that was clicked.
#include "mfc/afxwin.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Records each horizontal scroll request with the bar pointer it came with, so that the test can
// set a bar's range, position and page, click its left arrow and compare the pointer with its own
// CScrollBar.
class CScrollParent : public CWnd {
public:
    std::vector<std::pair<UINT, CScrollBar*>> requests;

protected:
    afx_msg void OnHScroll(UINT code, UINT, CScrollBar* bar) { requests.emplace_back(code, bar); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CScrollParent, CWnd)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

class MfcScrollBarTest : public PlatformTest {};

TEST_F(MfcScrollBarTest, FiguresAndRequestsGoThroughTheObject) {
    CScrollParent parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100, nullptr, nullptr));
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(10, 10, 110, 27), &parent, 100));
    EXPECT_EQ(bar.GetDlgCtrlID(), 100);
    bar.SetScrollRange(0, 40);
    // The return value is the previous position, 0 on a new bar.
    EXPECT_EQ(bar.SetScrollPos(12), 0);
    EXPECT_EQ(bar.GetScrollPos(), 12);
    int lo = -1, hi = -1;
    bar.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 40);
    SCROLLINFO si{};
    // Only the page is marked as valid, so the range 0 to 40 stays as it was.
    si.fMask = SIF_PAGE;
    si.nPage = 11;
    bar.SetScrollInfo(&si);
    // The highest reachable position is max - page + 1: 40 - 11 + 1 = 30.
    EXPECT_EQ(bar.GetScrollLimit(), 30);
    SCROLLINFO got{};
    ASSERT_TRUE(bar.GetScrollInfo(&got));
    EXPECT_EQ(got.nPage, 11u);

    qvtest::PumpUntilIdle();
    // The bar starts at x = 10, so half an arrow's width further is the middle of the left arrow;
    // y = 18 lies within its 10 to 27.
    qvtest::ClickAt(10 + GetSystemMetrics(SM_CXHSCROLL) / 2, 18);
    qvtest::PumpUntilIdle();
    // One click makes two requests: the line step on the press and the end notice on the release.
    ASSERT_EQ(parent.requests.size(), 2u);
    EXPECT_EQ(parent.requests[0].first, SB_LINELEFT);
    EXPECT_EQ(parent.requests[0].second, &bar);
    EXPECT_EQ(parent.requests[1].first, SB_ENDSCROLL);
    bar.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
