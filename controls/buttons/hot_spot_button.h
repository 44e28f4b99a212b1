// An owner-drawn push button with a small image at its right end that acts as a second
// button, the hot spot: releasing a click on it, or Space while the pointer rests on it, sends
// the parent WM_COMMAND with QV_BN_HOTSPOTCLICKED. The hot spot shows a raised frame while
// hovered; the button and the hot spot have tooltips of their own; the host can latch the
// button in a depressed look.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/image_list.h"

// WM_COMMAND notification code of a hot-spot click.
inline constexpr UINT QV_BN_HOTSPOTCLICKED = 0x101;

// Where the hot-spot image goes in a client rectangle for images of `image`'s size: centred
// vertically 3 pixels inside the right edge, or fitted to the height when the button is too
// low. Empty when the image has no size or the button no room for it.
CRect QvHotSpotImagePlacement(const CRect& client, const CRect& image);
// The hot-spot area for an image placement: from 3 pixels left of the image to the right edge,
// over the whole height. Empty for an empty placement.
CRect QvHotSpotArea(const CRect& client, const CRect& imagePos);

class QV_CHotSpotButton : public CButton {
public:
    QV_CHotSpotButton();
    ~QV_CHotSpotButton() override;
    QV_CHotSpotButton(const QV_CHotSpotButton&) = delete;
    QV_CHotSpotButton& operator=(const QV_CHotSpotButton&) = delete;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Images cx wide from a bitmap resource, `mask` the transparent colour; shows image 0.
    void SetAppBmp(UINT bitmapId, int cx, COLORREF mask);
    void UseBitmap(int index);
    void ShowBitmap(BOOL show);
    void EnableHotSpot(BOOL enable);
    void DepressButton(BOOL depressed);
    BOOL IsButtonDepressed() { return m_bDepressed; }
    void ActivateTooltip(BOOL activate);
    void SetTooltipText(LPCWSTR text, BOOL activate = TRUE);
    void SetHotSpotTooltipText(LPCWSTR text, BOOL activate = TRUE);

    // What the layout decided, for hosts that place things beside the image.
    const CRect& GetImagePosition() const { return m_rcImagePos; }
    const CRect& GetHotSpotRect() const { return m_rcHotSpot; }
    BOOL IsHovering() const { return m_bHover; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    void PreSubclassWindow() override;
    // The depressed face colour and the highlight colour of the edges.
    virtual COLORREF GetBtnHighlightColor();

    void InitToolTip();
    void DrawInsetBtnFrame(CDC& dc, BOOL pressed);
    void RedrawHotSpot();
    void NotifyHotSpotClicked();

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnMouseLeave();
    afx_msg void OnMouseHover(UINT flags, CPoint point);

    CImageList* m_pAppImageList;
    CImageList* m_pCurImageList;
    CRect m_rcImage;
    CRect m_rcImagePos;
    CRect m_rcHotSpot;
    BOOL m_bTracking;
    BOOL m_bHotSpotEnabled;
    BOOL m_bShowBitmap;
    BOOL m_bDepressed;
    int m_nImage;
    BOOL m_bHover;
    CToolTipCtrl m_toolTip;

    DECLARE_MESSAGE_MAP()
};
