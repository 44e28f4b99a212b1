// A status-bar pane that holds a row of small icons, each a pane item of its own with its
// image strip, menu and tooltip. The host's controller notifications pass through the pane to
// every icon; host classes derived from AF_CTrayPaneSubItem react to them.
#pragma once

#include "frames/statusbar/pane_item_array.h"
#include "host/notif.h"

class AF_CTrayPaneSubItem : public AF_CStatusBarPaneItem {
public:
    AF_CTrayPaneSubItem();
    AF_CTrayPaneSubItem(UINT id, COLORREF background, COLORREF text, UINT menuId, UINT tooltipId, LOGFONTW font,
                        UINT bitmapId, CSize imageSize);
    AF_CTrayPaneSubItem(const AF_CTrayPaneSubItem& other);
    ~AF_CTrayPaneSubItem() override = default;

    AF_CStatusBarPaneItem* Clone() override;
    void Draw(AF_CStatusBar& bar, DRAWITEMSTRUCT* dis) override;
    // The icon's rectangle is relative to the tray pane; with a bar it is moved by the pane's.
    BOOL PtInRect(AF_CStatusBar* bar, int index, const CPoint& point) override;
    using AF_CStatusBarPaneItem::operator=;
    AF_CTrayPaneSubItem& operator=(const AF_CTrayPaneSubItem& other);

    virtual DWORD GetNotificationChangeFlags();
    virtual long OnControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification, long data);
    virtual DWORD GetSafetyNotificationChangeFlags();
    virtual long OnSafetyControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification, long data);
    virtual void HandleNotification(AF_CStatusBar& bar, int paneIndex, const AF_CNotif& notif);
    virtual void UpdateStatusBar(AF_CStatusBar* bar);

    CRect GetRect() const { return m_rect; }
    CRect AdjustRectanglePosition(const CPoint& topLeft);
    void SetDisabledLook(BOOL disabled) { m_bDisabledLook = disabled; }
    BOOL IsDisabledLook() const { return m_bDisabledLook; }

protected:
    BOOL m_bDisabledLook;
};

class AF_CStatusBarTrayPane : public AF_CStatusBarPaneItem {
public:
    AF_CStatusBarTrayPane();
    explicit AF_CStatusBarTrayPane(UINT id);
    AF_CStatusBarTrayPane(const AF_CStatusBarTrayPane& other);
    ~AF_CStatusBarTrayPane() override = default;

    AF_CStatusBarPaneItem* Clone() override;
    void Draw(AF_CStatusBar& bar, DRAWITEMSTRUCT* dis) override;
    BOOL HandleMessage(AF_CStatusBar& bar, int index, MSG* msg) override;
    CString GetTooltipText(AF_CStatusBar& bar, int index) override;
    BOOL UpdateImageIndex() override;
    using AF_CStatusBarPaneItem::operator=;
    AF_CStatusBarTrayPane& operator=(const AF_CStatusBarTrayPane& other);

    virtual DWORD GetNotificationChangeFlags();
    virtual long OnControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification, long data);
    virtual DWORD GetSafetyNotificationChangeFlags();
    virtual long OnSafetyControllerJmNotification(AF_CStatusBar& bar, int paneIndex, UINT notification, long data);
    virtual void HandleNotification(AF_CStatusBar& bar, int paneIndex, const AF_CNotif& notif);

    int AddSubIndicator(UINT id, UINT menuId, UINT tooltipId, UINT bitmapId, CSize imageSize);
    // The pane takes the sub-item over.
    int AddSubIndicator(AF_CTrayPaneSubItem* item);
    void SetIndicatorRect(int index, AF_CTrayPaneSubItem* item);
    // Takes the first sub-item with the id out of the row and hands it back undeleted (the
    // caller owns it); the others close up. Null for an unknown id.
    AF_CTrayPaneSubItem* RemoveSubIndicator(UINT id);
    BOOL DoesSubItemExists(UINT id) const;
    AF_CTrayPaneSubItem* GetSubItemByID(UINT id) const;
    AF_CTrayPaneSubItem* GetSubItemByIndex(int index) const;
    int GetSubItemCount() const { return static_cast<int>(m_subItems.GetSize()); }

protected:
    AF_CTrayPaneSubItem* SubItem(INT_PTR i) const { return static_cast<AF_CTrayPaneSubItem*>(m_subItems[i]); }

    AF_CPaneItemArray m_subItems;
};
