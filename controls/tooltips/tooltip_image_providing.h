// AF_ATooltipImageProviding: the interface of windows whose tooltip shows, below its text, a
// picture of the item under the pointer. Such a window is a control bar that passes the
// messages it pre-translates to MyFilterToolTipMessage, which runs the framework's tooltips
// with an image tooltip (AF_CBitmapDisplayToolTip) as the thread's tooltip control.
#pragma once

#include "mfc/afxwin.h"

class CToolTipCtrl;
class QV_CBitmap;

class AF_ATooltipImageProviding {
public:
    // Fills the image with the picture of the item under the pointer; true when it did.
    virtual bool GetToolTipImage(QV_CBitmap& image) = 0;
    // May change the size the image is resized to; with a safety routine open and the element
    // certified, what it adds becomes the watermark's room.
    virtual void PerformBitmapSizeAdjustment(CBitmap& bitmap, CSize& size);
    virtual BOOL IsSafetyRoutineOpen();
    virtual BOOL IsElementSafetyCertified();
    virtual void AdjustSizeForWatermark(long& cx, long& cy);

    // The framework's tooltip filtering for this provider, which must be a CControlBar: the
    // thread's tooltip becomes an image tooltip, and the status line follows the tool hit.
    void MyFilterToolTipMessage(MSG* message);

protected:
    AF_ATooltipImageProviding() = default;
    AF_ATooltipImageProviding(const AF_ATooltipImageProviding&) = default;
    AF_ATooltipImageProviding& operator=(const AF_ATooltipImageProviding&) = default;
    // Not virtual: providers are never deleted through the interface.
    ~AF_ATooltipImageProviding() = default;

    // A new image tooltip, its window not yet created; the caller owns it.
    virtual CToolTipCtrl* CreateTooltip();
};
