/*
 * Keeps a row of small icons inside one status-bar pane and lets the pane act for them as a group.
 * The pane passes drawing, messages, tooltips, animation steps and notifications to its icons from
 * left to right, skipping null entries; messages and tooltips stop at the first icon that answers,
 * while the rest go along the whole row. Icon rectangles are relative to the pane and each follows
 * from its left neighbour, so adding an icon places only that one and removing one lays the row
 * out again. The plain icon ignores notifications; derived icons override those hooks.
 */
#include "frames/statusbar/tray_pane.h"

#include "frames/statusbar/status_bar.h"
#include "mfc/exceptions.h"

namespace {
// Icons sit this far apart in the row.
constexpr int kIconGap = 2;
}  // namespace

// ---- AF_CTrayPaneSubItem ----

AF_CTrayPaneSubItem::AF_CTrayPaneSubItem() : m_bDisabledLook(FALSE) {}

AF_CTrayPaneSubItem::AF_CTrayPaneSubItem(UINT id, COLORREF background, COLORREF text, UINT menuId, UINT tooltipId,
                                         LOGFONTW font, UINT bitmapId, CSize imageSize)
    : AF_CStatusBarPaneItem(id, background, text, menuId, tooltipId, font, bitmapId, imageSize),
      m_bDisabledLook(FALSE) {}

AF_CTrayPaneSubItem::AF_CTrayPaneSubItem(const AF_CTrayPaneSubItem& other)
    : AF_CStatusBarPaneItem(other), m_bDisabledLook(other.m_bDisabledLook) {}

AF_CTrayPaneSubItem& AF_CTrayPaneSubItem::operator=(const AF_CTrayPaneSubItem& other) {
    if (this == &other) return *this;
    // The base assignment brings over the font, images, menu, tooltip and rectangle; the disabled
    // look is the only state added at this level.
    AF_CStatusBarPaneItem::operator=(other);
    m_bDisabledLook = other.m_bDisabledLook;
    return *this;
}

// A derived icon with state of its own must override this too, or its copy is cut down to a plain
// AF_CTrayPaneSubItem.
AF_CStatusBarPaneItem* AF_CTrayPaneSubItem::Clone() { return new AF_CTrayPaneSubItem(*this); }

void AF_CTrayPaneSubItem::Draw(AF_CStatusBar&, DRAWITEMSTRUCT* dis) {
    // An icon made with bitmap id 0 has no image strip, so it keeps its place in the row but
    // paints nothing.
    if (!dis || !m_images.GetSafeHandle()) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    // m_rect is relative to the pane: in a pane drawn at x = 300, an icon whose left is 18 is
    // painted at x = 318.
    DrawImage(*dc, CPoint(m_rect.left + dis->rcItem.left, m_rect.top + dis->rcItem.top), m_bDisabledLook);
}

// Without a bar the point is taken as relative to the pane; with one, as relative to the bar. The
// right and bottom edges do not count as inside, so the gap between two icons belongs to neither.
BOOL AF_CTrayPaneSubItem::PtInRect(AF_CStatusBar* bar, int index, const CPoint& point) {
    if (!bar) return m_rect.PtInRect(point);
    CRect pane;
    bar->GetItemRect(index, &pane);
    CRect r = m_rect;
    r.OffsetRect(pane.left, pane.top);
    return r.PtInRect(point);
}

// Zero adds nothing to the mask the pane collects. A derived icon that wants controller
// notifications overrides this together with OnControllerJmNotification.
DWORD AF_CTrayPaneSubItem::GetNotificationChangeFlags() { return 0; }
long AF_CTrayPaneSubItem::OnControllerJmNotification(AF_CStatusBar&, int, UINT, long) { return 0; }
DWORD AF_CTrayPaneSubItem::GetSafetyNotificationChangeFlags() { return 0; }
long AF_CTrayPaneSubItem::OnSafetyControllerJmNotification(AF_CStatusBar&, int, UINT, long) { return 0; }
void AF_CTrayPaneSubItem::HandleNotification(AF_CStatusBar&, int, const AF_CNotif&) {}
void AF_CTrayPaneSubItem::UpdateStatusBar(AF_CStatusBar*) {}

// The size comes from m_sizeImage, so this must run again when the image size changes, and the
// icons to the right must then be placed again as well.
CRect AF_CTrayPaneSubItem::AdjustRectanglePosition(const CPoint& topLeft) {
    m_rect = CRect(topLeft, CSize(m_sizeImage.cx, m_sizeImage.cy));
    return m_rect;
}

// ---- AF_CStatusBarTrayPane ----

AF_CStatusBarTrayPane::AF_CStatusBarTrayPane() = default;

AF_CStatusBarTrayPane::AF_CStatusBarTrayPane(UINT id) : AF_CStatusBarPaneItem(id) {}

AF_CStatusBarTrayPane::AF_CStatusBarTrayPane(const AF_CStatusBarTrayPane& other) : AF_CStatusBarPaneItem(other) {
    m_subItems = other.m_subItems;
}

AF_CStatusBarTrayPane& AF_CStatusBarTrayPane::operator=(const AF_CStatusBarTrayPane& other) {
    if (this == &other) return *this;
    AF_CStatusBarPaneItem::operator=(other);
    m_subItems = other.m_subItems;
    return *this;
}

AF_CStatusBarPaneItem* AF_CStatusBarTrayPane::Clone() { return new AF_CStatusBarTrayPane(*this); }

void AF_CStatusBarTrayPane::Draw(AF_CStatusBar& bar, DRAWITEMSTRUCT* dis) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) SubItem(i)->Draw(bar, dis);
}

// The first icon to consume the message ends the loop, so one click cannot open the menus of two
// icons.
BOOL AF_CStatusBarTrayPane::HandleMessage(AF_CStatusBar& bar, int index, MSG* msg) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i) && SubItem(i)->HandleMessage(bar, index, msg)) return TRUE;
    return FALSE;
}

// An icon answers with an empty string when the cursor is elsewhere, so the first non-empty tip
// belongs to the icon under the cursor.
CString AF_CStatusBarTrayPane::GetTooltipText(AF_CStatusBar& bar, int index) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i) {
        if (!SubItem(i)) continue;
        CString tip = SubItem(i)->GetTooltipText(bar, index);
        if (!tip.IsEmpty()) return tip;
    }
    return CString();
}

// There is no early exit: stopping at the first change would leave the icons further right without
// their animation step.
BOOL AF_CStatusBarTrayPane::UpdateImageIndex() {
    BOOL changed = FALSE;
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i) && SubItem(i)->UpdateImageIndex()) changed = TRUE;
    return changed;
}

// The union of the icons' masks: 0x1 and 0x4 give 0x5. An icon may therefore be handed
// notifications that only a neighbour asked for, and must check the code itself.
DWORD AF_CStatusBarTrayPane::GetNotificationChangeFlags() {
    DWORD flags = 0;
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) flags |= SubItem(i)->GetNotificationChangeFlags();
    return flags;
}

// The icons' return values are dropped, so no icon can keep a notification from the ones after it.
long AF_CStatusBarTrayPane::OnControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification,
                                                       long data) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) SubItem(i)->OnControllerJmNotification(bar, paneIndex, notification, data);
    return 0;
}

DWORD AF_CStatusBarTrayPane::GetSafetyNotificationChangeFlags() {
    DWORD flags = 0;
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) flags |= SubItem(i)->GetSafetyNotificationChangeFlags();
    return flags;
}

long AF_CStatusBarTrayPane::OnSafetyControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification,
                                                             long data) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) SubItem(i)->OnSafetyControllerJmNotification(bar, paneIndex, notification, data);
    return 0;
}

void AF_CStatusBarTrayPane::HandleNotification(AF_CStatusBar& bar, int paneIndex, const AF_CNotif& notif) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i)) SubItem(i)->HandleNotification(bar, paneIndex, notif);
}

int AF_CStatusBarTrayPane::AddSubIndicator(UINT id, UINT menuId, UINT tooltipId, UINT bitmapId, CSize imageSize) {
    // The zeroed LOGFONTW means no font of its own; the colours are the system's button colours at
    // the time of the call.
    return AddSubIndicator(new AF_CTrayPaneSubItem(id, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNTEXT),
                                                   menuId, tooltipId, LOGFONTW{}, bitmapId, imageSize));
}

// The item goes into the array first because its place depends on the index it gets there. The
// caller must not delete it afterwards.
int AF_CStatusBarTrayPane::AddSubIndicator(AF_CTrayPaneSubItem* item) {
    const int index = static_cast<int>(m_subItems.AddIndicator(item));
    SetIndicatorRect(index, item);
    return index;
}

// Reads the left neighbour's rectangle, which must already be right. With 16-pixel icons the first
// spans 0 to 16, the second 18 to 34, the third 36 to 52. The first icon, or one without a left
// neighbour, starts at 0.
void AF_CStatusBarTrayPane::SetIndicatorRect(int index, AF_CTrayPaneSubItem* item) {
    if (!item) return;
    if (index <= 0 || index - 1 >= m_subItems.GetSize() || !SubItem(index - 1)) {
        item->AdjustRectanglePosition(CPoint(0, 0));
        return;
    }
    item->AdjustRectanglePosition(CPoint(SubItem(index - 1)->GetRect().right + kIconGap, 0));
}

AF_CTrayPaneSubItem* AF_CStatusBarTrayPane::RemoveSubIndicator(UINT id) {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i) {
        AF_CTrayPaneSubItem* item = SubItem(i);
        if (!item || item->GetIndicatorID() != id) continue;
        m_subItems.RemoveAt(i);
        // Goes from left to right because each place builds on the one before: with the middle of
        // three 16-pixel icons gone, the last moves from 36 to 18.
        for (INT_PTR k = 0; k < m_subItems.GetSize(); ++k) SetIndicatorRect(static_cast<int>(k), SubItem(k));
        return item;
    }
    return nullptr;
}

BOOL AF_CStatusBarTrayPane::DoesSubItemExists(UINT id) const { return GetSubItemByID(id) != nullptr; }

// With duplicate ids the leftmost icon wins, the same one RemoveSubIndicator would take. The pane
// still owns the result.
AF_CTrayPaneSubItem* AF_CStatusBarTrayPane::GetSubItemByID(UINT id) const {
    for (INT_PTR i = 0; i < m_subItems.GetSize(); ++i)
        if (SubItem(i) && SubItem(i)->GetIndicatorID() == id) return SubItem(i);
    return nullptr;
}

// A bad index raises the invalid-argument exception instead of giving null, unlike the lookup by
// id.
AF_CTrayPaneSubItem* AF_CStatusBarTrayPane::GetSubItemByIndex(int index) const {
    if (index < 0 || index >= m_subItems.GetSize()) AfxThrowInvalidArgException();
    return SubItem(index);
}
