// The translation viewer's paste button: owner-drawn and flat, a bitmap on the popup's
// grey, with a push-button frame while the mouse is over it or it has the focus.
#pragma once

#include "mfc/afxwin.h"

class AF_CTranslationViewerButton : public CButton {
public:
    AF_CTranslationViewerButton();
    ~AF_CTranslationViewerButton() override;

    // Loads the library's bitmap and sizes the button to it plus 6 each way.
    void SetBitmap(UINT id);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    bool IsHot() const { return m_bHot; }

    static constexpr COLORREF kFace = RGB(245, 245, 245);

protected:
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnMouseHover(UINT flags, CPoint point);

    CBitmap m_bitmap;
    bool m_bTracking = false;
    bool m_bHot = false;

    DECLARE_MESSAGE_MAP()
};
