// One pane of the environment's status bar: its colours, optional font, an image strip that
// may step by itself on the bar's clock, a right-click menu and a tooltip. The bar draws each
// pane through its item.
#pragma once

#include <memory>

#include "mfc/afxwin.h"
#include "mfc/image_list.h"

class AF_CStatusBar;

class AF_CStatusBarPaneItem {
public:
    AF_CStatusBarPaneItem();
    explicit AF_CStatusBarPaneItem(UINT id);
    // A font when the LOGFONTW is not all zero; an image strip from bitmapId when it is not 0:
    // one image of the whole bitmap for a 0 x 0 size, else images of imageSize that animate.
    AF_CStatusBarPaneItem(UINT id, COLORREF background, COLORREF text, UINT menuId, UINT tooltipId, LOGFONTW font,
                          UINT bitmapId, CSize imageSize);
    AF_CStatusBarPaneItem(const AF_CStatusBarPaneItem& other);
    virtual ~AF_CStatusBarPaneItem();

    // A new copy; the caller owns it.
    virtual AF_CStatusBarPaneItem* Clone();
    virtual void Draw(AF_CStatusBar& bar, DRAWITEMSTRUCT* dis);
    // TRUE when the item consumed the message (a right click that opened its menu).
    virtual BOOL HandleMessage(AF_CStatusBar& bar, int index, MSG* msg);
    // A copy of every member: the font and images follow the source's, or go when it has none.
    virtual AF_CStatusBarPaneItem& operator=(const AF_CStatusBarPaneItem& other);
    virtual void SetAutoAnimated(BOOL animated);
    virtual BOOL PtInRect(AF_CStatusBar* bar, int index, const CPoint& point);
    // The tip for the cursor's position: the tooltip string, or the pane text when it is cut
    // (or always, when asked); empty elsewhere.
    virtual CString GetTooltipText(AF_CStatusBar& bar, int index);
    // Steps an animated item to its next image, wrapping; TRUE when the image changed.
    virtual BOOL UpdateImageIndex();

    BOOL IsAutoAnimated() const { return m_bAutoAnimated; }
    UINT GetIndicatorID() const { return m_nID; }
    void ShowDefaultTipAlways(bool always) { m_bDefaultTipAlways = always; }
    bool IsDefaultTipAlways() const { return m_bDefaultTipAlways; }

    CFont* GetFont() const { return m_pFont.get(); }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    COLORREF GetTextColor() const { return m_crText; }
    UINT GetMenuID() const { return m_nMenuID; }
    UINT GetTooltipID() const { return m_nTooltipID; }
    CImageList& GetImageList() { return m_images; }
    const CImageList& GetImageList() const { return m_images; }
    CSize GetImageSize() const { return m_sizeImage; }
    int GetImageIndex() const { return m_nImageIndex; }
    void SetImageIndex(int index) { m_nImageIndex = index; }
    const CRect& GetPaneRect() const { return m_rect; }
    void SetPaneRect(const RECT& rect) { m_rect = rect; }

protected:
    // Draws image `index` at `at`, in the disabled look when asked (the icon made for it is
    // destroyed afterwards).
    void DrawImage(CDC& dc, CPoint at, BOOL disabled);

    UINT m_nID;
    std::unique_ptr<CFont> m_pFont;
    COLORREF m_crBackground;
    COLORREF m_crText;
    UINT m_nMenuID;
    UINT m_nTooltipID;
    CImageList m_images;
    CSize m_sizeImage;
    int m_nImageIndex;
    BOOL m_bAutoAnimated;
    CRect m_rect;
    bool m_bDefaultTipAlways;
};
