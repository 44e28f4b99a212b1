/*
 * Adapts the shared strip to stacked separators: on each drag move FollowDrag lets PassDrag choose
 * the separator and limits that the strip then uses.
 */
#include "controls/lists/tab_title_bar.h"

#include "controls/lists/tab_title_rules.h"
#include "mfc/exceptions.h"

AF_CTabTitleBar::AF_CTabTitleBar() : qv::TabTitleStrip({.grip = 2, .halfLine = 1, .textInset = 2}) {}

qv::TabTitleEntry* AF_CTabTitleBar::NewItem(const CString& text, int tabPos) const {
    return new AF_CTabTitleItem(text, tabPos);
}

void AF_CTabTitleBar::SetTabArray(CWordArray& tabs) {
    // Checked before the first write, so a short array throws with every position unchanged.
    if (tabs.GetSize() < GetItemCount()) AfxThrowInvalidArgException();
    for (int k = 0; k < GetItemCount(); ++k) Item(k)->m_nTabPos = tabs.GetAt(k);
}

void AF_CTabTitleBar::FollowDrag(CPoint point, const CRect& client) {
    qv::tab_title::DragRange drag{m_nDragIndex, m_nLeftLimit, m_nRightLimit};
    drag = qv::tab_title::PassDrag(Positions(), drag, point.x - m_nDragStartX, client.right);
    m_nDragIndex = drag.index;
    m_nLeftLimit = drag.left;
    m_nRightLimit = drag.right;
}
