// AF_CTabBar: the bar's tab beam. A click brings the routine's frame to the top before the
// beam selects; a right click on a tab shows that tab's menu from its AF_CTabExtra.
#include "frames/tabs/tab_beam_bar.h"

#include "mfc/frame_wnd.h"
#include "mfc/win_app.h"
#include "win32/window_position.h"

BEGIN_MESSAGE_MAP(AF_CTabBar, Qv_CTabBeam)
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
END_MESSAGE_MAP()

AF_CTabBar::AF_CTabBar() : m_nMenuTabIndex(-1), m_pBar(nullptr) {}

AF_CTabBar::~AF_CTabBar() {
    // A tab that owns its data object deletes it itself; deleting it here too would delete it twice.
    for (int i = 0; i < m_nCount; ++i) {
        Qv_CTabInfo* tab = GetTab(i);
        if (tab->m_bOwnsData) continue;
        delete tab->m_pData;
        tab->m_pData = nullptr;
    }
}

bool AF_CTabBar::IsTabSwitchingOnDragAllowed() { return m_pBar ? m_pBar->IsTabSwitchingOnDragAllowed() : false; }

void AF_CTabBar::BringFrameToTop() {
    if (CFrameWnd* frame = GetParentFrame()) ::BringWindowToTop(frame->m_hWnd);
}

void AF_CTabBar::OnLButtonDown(UINT flags, CPoint point) {
    BringFrameToTop();
    Qv_CTabBeam::OnLButtonDown(flags, point);
}

void AF_CTabBar::OnRButtonDown(UINT flags, CPoint point) {
    BringFrameToTop();
    Qv_CTabBeam::OnRButtonDown(flags, point);
}

void AF_CTabBar::OnRButtonUp(UINT, CPoint point) {
    m_nMenuTabIndex = CalcTabFromOffset(point.x);
    if (m_nMenuTabIndex != -1 && m_pBar) {
        CMenu menu;
        m_pBar->GetPopupMenu(m_nMenuTabIndex, menu);
        if (menu.m_hMenu) {
            // A menu without a first submenu has nothing to show.
            if (CMenu* popup = menu.GetSubMenu(0)) {
                CPoint screen = point;
                ClientToScreen(&screen);
                popup->TrackPopupMenu(TPM_RIGHTBUTTON, screen.x, screen.y, AfxGetMainWnd());
            }
            menu.DestroyMenu();
        }
    }
    Default();
}
