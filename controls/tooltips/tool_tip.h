// AF_CToolTip: a small self-painted tooltip window, a bordered popup showing one text on the
// tooltip colours in a font of its own. Every instance shares one window class, one
// background brush and one font, made by the first successful Create and kept until the
// library unloads.
#pragma once

#include "mfc/afxwin.h"

class AF_CToolTip : public CWnd {
public:
    AF_CToolTip();
    ~AF_CToolTip() override;

    // The hidden popup window; TRUE on success.
    using CWnd::Create;
    virtual BOOL Create(CWnd* parent);

    // Sets the text and sizes the window to it, repainting at once; never shows, moves or
    // activates the window.
    void SetText(const CString& text);
    // Hides the window after a mouse move or a button release while no mouse button is down.
    void RelayEvent(MSG* message, CWnd* window);
    void Activate() {}

    // The font this window draws and measures in (the shared one, not owned).
    HFONT m_hFont;

    static CString m_strWndClass;
    static CBrush m_brBackground;
    static CFont m_fntFont;
    static CSize m_sizeVScroll;
    static CSize m_sizeHScroll;
    static CSize m_sizeThumb;

    afx_msg void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()
};
