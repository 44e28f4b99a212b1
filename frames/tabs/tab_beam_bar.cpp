// AF_CTabBeamBar: creation, layout of the three children, the scroll bar's figures and the
// hooks that pass the scroll bar's activation, scrolling and the tabs' menus to the host.
#include "frames/tabs/tab_beam_bar.h"

#include "frames/tabs/tab_bar_layout.h"
#include "mfc/exceptions.h"
#include "mfc/frame_wnd.h"
#include "mfc/framework_classes.h"
#include "mfc/win_app.h"
#include "win32/system_metrics.h"
#include "win32/window_position.h"

// Builds a bottom-docked bar from three child windows and keeps them placed as the bar changes
// size. Creation reads the splitter position first, because the children's first rectangles and
// later layouts are all derived from it. Size and position messages run the layout and then refit
// the tab texts, in that order, since fitting depends on the tab bar's new width. Scroll messages,
// activation and menu requests are resolved to a tab's data object and passed on, or dropped when
// there is none. The scroll bar's range and position live in the Windows control; no copy is kept
// here.
BEGIN_MESSAGE_MAP(AF_CTabBeamBar, CControlBar)
ON_MESSAGE(WM_SIZEPARENT, &AF_CTabBeamBar::OnSizeParent)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_WINDOWPOSCHANGED()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr UINT kTabBarId = 1;
constexpr UINT kScrollBarId = 2;
}  // namespace

AF_CTabBeamBar::AF_CTabBeamBar() : m_nBarHeight(20) {
    m_wndTabBar.Initialize(this);
    m_wndScrollBar.Initialize(this);
}

BOOL AF_CTabBeamBar::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~static_cast<DWORD>(0x0003);
    return CControlBar::PreCreateWindow(cs);
}

BOOL AF_CTabBeamBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // The height asked for here is remembered, and CalcFixedLayout answers it at every later
    // docking.
    m_nBarHeight = rect.bottom - rect.top;
    CRect widened(rect);
    widened.right += 2;
    if (!AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG)) return FALSE;
    BOOL created = CWnd::Create(AFX_WNDCONTROLBAR, nullptr, style | WS_VISIBLE, widened, parent, id);
    if (!created) return created;
    // OnSizeParent lays out the children only when an alignment bit is set here.
    m_dwStyle = CBRS_ALIGN_BOTTOM;
    SetWindowText(u" ");

    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    // Half the client width is the fallback when the profile holds no entry: a client 800 wide
    // puts the splitter at 400.
    int position = width / 2;
    if (CWinApp* app = AfxGetApp())
        position = static_cast<int>(app->GetProfileInt(QV_TABBAR_PROFILE_SECTION, QV_TABBAR_PROFILE_ENTRY, position));
    // A stored place near the integer limits would overflow the rectangles below.
    position = qv::tabs::BoundedStoredSplitterPos(position);
    m_wndSplitter.SetSplitterPos(position);

    // The tab bar starts over the width less the position; the layout below puts it right.
    m_wndTabBar.Create(WS_VISIBLE | WS_CHILD, CRect(0, 0, width - position, client.bottom), this, kTabBarId);
    // Selection and double-click messages go straight to the bar's parent, so the bar itself needs
    // no handlers for them.
    m_wndTabBar.SetNotifyWnd(parent);
    CRect splitter(position, 0, position + qv::tabs::kSplitterWidth, client.bottom);
    m_wndSplitter.Create(splitter, this);
    m_wndScrollBar.Create(WS_VISIBLE | WS_CHILD | SBS_HORZ,
                          CRect(position + qv::tabs::kSplitterWidth + qv::tabs::kScrollBarGap, 0, width, client.bottom),
                          this, kScrollBarId);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return created;
}

void AF_CTabBeamBar::InsertTab(int atCurrent, LPCWSTR text, AF_CTabExtra* data, int ownsData, int width, HMENU menu,
                               HBITMAP bitmap) {
    m_wndTabBar.InsertTab(atCurrent, text, data, ownsData, width, menu, bitmap);
}

AF_CTabExtra* AF_CTabBeamBar::GetTabExtraData(int tab) const {
    // A negative index must be refused before the upper bound is tested, as it would pass that
    // test.
    if (tab < 0) AfxThrowInvalidArgException();
    if (tab >= m_wndTabBar.m_pTabs->GetSize()) return nullptr;
    // The cast also gives null for a tab whose data object is of another class, so callers must
    // test the result.
    return dynamic_cast<AF_CTabExtra*>(m_wndTabBar.GetTab(tab)->m_pData);
}

AF_CTabExtra* AF_CTabBeamBar::CurrentExtra() const {
    // With no current tab the index is negative and GetTabExtraData would throw, so null is
    // answered here instead.
    int current = GetCurSel();
    return current < 0 ? nullptr : GetTabExtraData(current);
}

// ---- layout --------------------------------------------------------------------------------

void AF_CTabBeamBar::AlignAllMyChildren() {
    CRect client;
    GetClientRect(&client);
    // The computed places are not written back to the splitter, so its stored position survives a
    // layout at a smaller width.
    qv::tabs::BarChildren c =
        qv::tabs::LayOutBar(m_wndSplitter.GetSplitterPos(), client.left, client.Width(),
                            AF_CTabBeamSplitter::ms_nMinimumPaneWidth, ::GetSystemMetrics(SM_CXVSCROLL));
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW;
    const int height = client.Height();
    // Size messages can arrive while the bar's own window is still being created, before the
    // children exist; hence the handle test for each child.
    if (m_wndTabBar.m_hWnd)
        ::SetWindowPos(m_wndTabBar.m_hWnd, nullptr, c.tabLeft, client.top, c.tabRight - c.tabLeft, height, flags);
    if (m_wndSplitter.m_hWnd)
        ::SetWindowPos(m_wndSplitter.m_hWnd, nullptr, c.splitterLeft, client.top, c.splitterRight - c.splitterLeft,
                       height, flags);
    if (m_wndScrollBar.m_hWnd)
        ::SetWindowPos(m_wndScrollBar.m_hWnd, nullptr, c.scrollLeft, client.top, c.scrollRight - c.scrollLeft, height,
                       flags);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

CSize AF_CTabBeamBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    // The base class's height is replaced by the one given at creation. A horizontal bar also
    // spans its parent's client width plus one: 800 gives 801.
    size.cy = m_nBarHeight;
    if (bHorz) {
        CRect parent;
        if (CWnd* p = GetParent()) p->GetClientRect(&parent);
        size.cx = parent.Width() + 1;
    }
    return size;
}

void AF_CTabBeamBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

LRESULT AF_CTabBeamBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
    // The base class must run first: it docks and sizes the bar, and the layout reads the
    // resulting client area.
    LRESULT result = CControlBar::OnSizeParent(wParam, lParam);
    if ((GetStyle() & WS_VISIBLE) && (m_dwStyle & CBRS_ALIGN_ANY)) AlignAllMyChildren();
    return result;
}

void AF_CTabBeamBar::OnSize(UINT type, int cx, int cy) {
    CControlBar::OnSize(type, cx, cy);
    AlignAllMyChildren();
    if (m_wndTabBar.m_hWnd) m_wndTabBar.DetermineTextForResizeRoutine();
}

void AF_CTabBeamBar::OnWindowPosChanged(WINDOWPOS* pos) {
    CControlBar::OnWindowPosChanged(pos);
    AlignAllMyChildren();
    // This message also arrives for changes that bring no WM_SIZE, such as a plain move.
    if (m_wndTabBar.m_hWnd) m_wndTabBar.DetermineTextForResizeRoutine();
}

// ---- mouse and scrolling -------------------------------------------------------------------

void AF_CTabBeamBar::OnLButtonDown(UINT, CPoint) {
    if (CFrameWnd* frame = GetParentFrame()) ::BringWindowToTop(frame->m_hWnd);
}

void AF_CTabBeamBar::OnRButtonDown(UINT, CPoint) { Default(); }

void AF_CTabBeamBar::OnHScroll(UINT code, UINT pos, CScrollBar* scrollBar) {
    // The pointer is null when the message comes from a window's standard scroll bar rather than a
    // control. The thumb is not moved here: a scroll bar control keeps its position until someone
    // sets it, for instance through SetHScrollPos.
    if (scrollBar)
        if (AF_CTabExtra* extra = CurrentExtra()) extra->OnHScroll(code, pos, scrollBar);
    Default();
}

// ---- hooks ---------------------------------------------------------------------------------

void AF_CTabBeamBar::ScrollbarActivated() {
    if (AF_CTabExtra* extra = CurrentExtra()) extra->ScrollbarActivated();
}

void AF_CTabBeamBar::GetPopupMenu(int tab, CMenu& menu) {
    // GetMenuTabIndex gives -1 when no tab was hit; returning here leaves the menu untouched and
    // avoids the exception for negative indexes.
    if (tab < 0) return;
    if (AF_CTabExtra* extra = GetTabExtraData(tab)) extra->GetPopupMenu(menu);
}

// The same all-ones value is answered for every tab unless a derived class overrides this.
DWORD AF_CTabBeamBar::GetRoutineUID(int) { return 0xFFFFFFFF; }

bool AF_CTabBeamBar::IsTabSwitchingOnDragAllowed() { return false; }

// ---- the scroll bar's figures --------------------------------------------------------------

void AF_CTabBeamBar::SetHScrollRange(int minPos, int maxPos, BOOL redraw) {
    SCROLLINFO si{sizeof(si), SIF_RANGE, minPos, maxPos, 0, 0, 0};
    ::SetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si, redraw);
}

int AF_CTabBeamBar::SetHScrollPos(int pos, BOOL redraw) {
    // Read before the change, because SetScrollInfo returns the position after it. Windows clamps
    // the new value: with range 0 to 100 and no page size, 150 is stored as 100.
    int previous = GetHScrollPos();
    SCROLLINFO si{sizeof(si), SIF_POS, 0, 0, 0, pos, 0};
    ::SetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si, redraw);
    return previous;
}

void AF_CTabBeamBar::SetHScrollInfo(int minPos, int maxPos, int pos, BOOL redraw) {
    // Range and position go in one call so that the position is clamped to the new range. Going
    // from 0-10 to 0-100 at 50, setting the position first would leave it at 10.
    SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_POS, minPos, maxPos, 0, pos, 0};
    ::SetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si, redraw);
}

void AF_CTabBeamBar::GetHScrollRange(int* minPos, int* maxPos) {
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si)) return;
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
}

int AF_CTabBeamBar::GetHScrollPos() {
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    // A failed query gives 0, which a caller cannot tell from a real position of 0.
    return ::GetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si) ? si.nPos : 0;
}

void AF_CTabBeamBar::GetHScrollInfo(int* minPos, int* maxPos, int* pos) {
    SCROLLINFO si{sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    if (!::GetScrollInfo(m_wndScrollBar.m_hWnd, SB_CTL, &si)) return;
    // Each output pointer may be null when the caller does not want that figure.
    if (minPos) *minPos = si.nMin;
    if (maxPos) *maxPos = si.nMax;
    if (pos) *pos = si.nPos;
}
