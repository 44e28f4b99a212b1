// An owner-drawn button painted as one of the system's frame controls (a caption button, a
// scroll arrow, ...), given by DrawFrameControl's type and state. It repaints whenever the
// pointer moves over it or leaves it, so that derived looks can follow the pointer.
#pragma once

#include "mfc/afxwin.h"

class AF_CWindowsButton : public CButton {
public:
    AF_CWindowsButton() = default;
    AF_CWindowsButton(UINT frameType, UINT frameState);
    ~AF_CWindowsButton() override = default;

    using CButton::Create;
    // An empty caption, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW; then leave tracking is armed.
    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);

    // The item state is not looked at: the stored type and state say everything.
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    // WM_MOUSELEAVE for this window; it has to be armed again after each leave.
    void SetupMouseTracking();

    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnMouseLeave();

    UINT m_nFrameType = 0;
    UINT m_nFrameState = 0;

    DECLARE_MESSAGE_MAP()
};
