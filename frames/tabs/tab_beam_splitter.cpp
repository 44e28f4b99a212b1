// The bar's splitter and scroll bar. The splitter is dragged with the left button; every move
// lays the bar out again and stores the new place in the profile at once, so that the place
// survives however the program ends. The scroll bar tells the bar when the mouse activates it.
#include "frames/tabs/tab_bar_layout.h"
#include "frames/tabs/tab_beam_bar.h"
#include "mfc/afxres.h"
#include "mfc/extension_module.h"
#include "mfc/win_app.h"
#include "mfc/window_dc.h"
#include "win32/cursors.h"
#include "win32/resources.h"
#include "win32/system_metrics.h"

// ---- scroll bar ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTabBeamScrollBar, CScrollBar)
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

int AF_CTabBeamScrollBar::OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message) {
    int result = CScrollBar::OnMouseActivate(desktop, hitTest, message);
    // The bar is told after the base class has handled the message, and the base class's answer is
    // returned unchanged.
    if (m_pBar) m_pBar->ScrollbarActivated();
    return result;
}

// ---- splitter ------------------------------------------------------------------------------

const int AF_CTabBeamSplitter::ms_nMinimumPaneWidth = 4 * ::GetSystemMetrics(SM_CXHTHUMB) + 20;

BEGIN_MESSAGE_MAP(AF_CTabBeamSplitter, CWnd)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
constexpr UINT kSplitterId = 257;
}  // namespace

// An anchor of (-1, -1) and two cleared flags mean that no drag is running; OnLButtonUp goes back
// to the same state.
AF_CTabBeamSplitter::AF_CTabBeamSplitter()
    : m_pBar(nullptr),
      m_ptAnchor(-1, -1),
      m_bButtonDown(false),
      m_bCaptured(false),
      m_nPosition(ms_nMinimumPaneWidth) {}

// Keeps a plain pointer to the bar, which is also the parent window, so the bar must outlive the
// splitter's use of it. The result is false when the window can't be created.
bool AF_CTabBeamSplitter::Create(CRect& rect, AF_CTabBeamBar* bar) {
    m_pBar = bar;
    LPCWSTR cursorName = MAKEINTRESOURCEW(AFX_IDC_HSPLITBAR);
    HCURSOR cursor = ::LoadCursorW(AfxFindResourceHandle(cursorName, RT_GROUP_CURSOR), cursorName);
    LPCWSTR cls =
        AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, cursor, static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, bar, kSplitterId) != FALSE;
}

void AF_CTabBeamSplitter::OnLButtonDown(UINT, CPoint point) {
    ::ReleaseCapture();
    ::SetCapture(m_hWnd);
    m_bButtonDown = true;
    m_bCaptured = true;
    // The anchor is in the splitter's own coordinates. As the window follows the mouse, the anchor
    // stays valid for the whole drag and needs no update.
    m_ptAnchor = point;
    Default();
}

void AF_CTabBeamSplitter::OnMouseMove(UINT, CPoint point) {
    if (!m_bButtonDown || !m_bCaptured || !m_pBar) {
        Default();
        return;
    }
    CRect window;
    GetWindowRect(&window);
    // The splitter's place is converted to the bar's coordinates, the same ones its client width
    // is measured in.
    m_pBar->ScreenToClient(&window);
    CRect client;
    m_pBar->GetClientRect(&client);
    // Passes the present left edge and the distance moved since the grab: grabbed at 3 with the
    // mouse now at 10, the shift is 7. The bar's width and the minimum pane width go along as
    // limits.
    m_nPosition =
        qv::tabs::DraggedSplitterLeft(window.left, point.x - m_ptAnchor.x, client.Width(), ms_nMinimumPaneWidth);
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, m_nPosition);
    m_pBar->AlignAllMyChildren();
    // Comes after the layout, because the fitting reads the tab strip's client width, which the
    // layout may have changed.
    m_pBar->m_wndTabBar.DetermineTextForResizeRoutine();
}

void AF_CTabBeamSplitter::OnLButtonUp(UINT, CPoint) {
    m_ptAnchor = CPoint(-1, -1);
    // The flags are cleared before the capture is released, so a later move over the splitter
    // falls through to Default.
    m_bButtonDown = false;
    m_bCaptured = false;
    ::ReleaseCapture();
    if (m_pBar) {
        m_pBar->AlignAllMyChildren();
        m_pBar->m_wndTabBar.DetermineTextForResizeRoutine();
    }
    Default();
}

void AF_CTabBeamSplitter::OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    // Draws a raised ridge over the middle half: a width of 8 gives a quarter of 2 and a ridge 4
    // wide. Below a width of 4 the quarter is 0 and the ridge fills the splitter.
    int quarter = r.Width() / 4;
    r.left += quarter;
    r.right -= quarter;
    dc.Draw3dRect(&r, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}
