// AF_CBitmapDisplayToolTip: the framework's tooltip control grown to show, below its text, the
// picture the provider under the pointer supplies, with the safety watermark in its bottom-right
// corner for certified safety elements while a safety routine is open. Without a provider it is
// a plain tooltip control.
#pragma once

#include "controls/tooltips/tooltip_image_providing.h"
#include "foundation/bitmap.h"
#include "mfc/afxwin.h"

class AF_CBitmapDisplayToolTip : public CToolTipCtrl {
public:
    AF_CBitmapDisplayToolTip();
    ~AF_CBitmapDisplayToolTip() override;
    AF_CBitmapDisplayToolTip(const AF_CBitmapDisplayToolTip&) = delete;
    AF_CBitmapDisplayToolTip& operator=(const AF_CBitmapDisplayToolTip&) = delete;

    // Asks the kept provider for its picture again; the tip's size and place do not change.
    void UpdateImage();

protected:
    // The provider under the cursor: the window there or the nearest parent containing the
    // cursor that is one; null when there is none.
    AF_ATooltipImageProviding* GetImageProvider();
    void DrawSafetyWaterMark(CDC* dc, CSize size);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();

    QV_CBitmap m_image;
    COLORREF m_transparentColor;
    LONG m_watermarkWidth;
    LONG m_watermarkHeight;
    AF_ATooltipImageProviding* m_pProvider;

private:
    // The kept provider, or null once its window is gone (a provider may be destroyed while
    // the tip it sized is still up).
    AF_ATooltipImageProviding* LiveProvider();
    // Takes the provider's picture and resizes it to the provider's size; the size asked for
    // in `adjusted`. False (nothing changed) when the provider has none.
    bool TakeImage(AF_ATooltipImageProviding* provider, CSize& own, CSize& adjusted);

    HWND m_hProviderWnd;

    DECLARE_MESSAGE_MAP()
};
