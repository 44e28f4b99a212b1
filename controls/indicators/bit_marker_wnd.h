// A static that shows one of two bitmaps by an on/off state, followed by its window text. The
// bitmap's background region (the colour at its top-left corner) is drawn in the 3-D face colour.
#pragma once

#include "foundation/bitmap.h"
#include "mfc/afxwin.h"

class AF_CBitMarkerWnd : public CStatic {
public:
    AF_CBitMarkerWnd();
    // Takes over both handles.
    AF_CBitMarkerWnd(HBITMAP on, HBITMAP off);
    ~AF_CBitMarkerWnd() override = default;

    using CStatic::Create;
    virtual BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id, int state);

    // The control owns both handles afterwards; the size is the "on" bitmap's.
    void Initialize(int state, HBITMAP on, HBITMAP off);
    // Both bitmaps loaded from the module the framework's resource search finds.
    void Initialize(int state, UINT onId, UINT offId);
    void SetState(int state);
    int GetState() { return m_nState; }
    void PermitMultiline() { m_bMultiline = TRUE; }

protected:
    afx_msg void OnPaint();

    int m_nState;
    BOOL m_bMultiline;
    QV_CBitmap m_bmpOn;
    QV_CBitmap m_bmpOff;
    int m_nBitmapWidth;
    int m_nBitmapHeight;

    DECLARE_MESSAGE_MAP()
};

// Where a marker's text starts: half a horizontal dialog base unit right of its bitmap.
int QvMarkerTextLeft(int bitmapWidth);
