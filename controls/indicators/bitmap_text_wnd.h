// A static that shows one bitmap followed by its window text, in a text colour of its own. A
// control lower than the bitmap can align the bitmap's bottom with its own (the bitmap's last
// row then falls just below the control).
#pragma once

#include "foundation/bitmap.h"
#include "mfc/afxwin.h"

class AF_CBitmapTextWnd : public CStatic {
public:
    AF_CBitmapTextWnd();
    // Takes over the handle.
    explicit AF_CBitmapTextWnd(HBITMAP bitmap);
    ~AF_CBitmapTextWnd() override = default;

    // text 0xFFFFFFFF: the system's text colour. fillFromBottom: the background is also
    // recoloured from the bitmap's lower left.
    void Initialize(HBITMAP bitmap, COLORREF text, bool fillFromBottom, bool alignBottom);
    void Reset();
    bool IsInitialized() { return m_bitmap.GetSafeHandle() != nullptr; }

    // The top of the bitmap in a client rectangle: the client top, or with bottom alignment in
    // a control too low for it, client bottom - bitmap height + 1.
    static int BitmapTop(const CRect& client, int bitmapHeight, bool alignBottom);

protected:
    afx_msg void OnPaint();

    BOOL m_bMultiline;
    QV_CBitmap m_bitmap;
    int m_nBitmapWidth;
    int m_nBitmapHeight;
    COLORREF m_crText;
    bool m_bAlignBottom;

    DECLARE_MESSAGE_MAP()
};
