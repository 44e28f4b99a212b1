// A text label with its own colour, point size, face and bold or italic style. Dialog
// templates place it as the custom control "AF_CDialogLabel"; it shows its window text.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/map.h"

class AF_CDialogLabel : public CWnd {
    DECLARE_DYNAMIC(AF_CDialogLabel)
public:
    AF_CDialogLabel();
    ~AF_CDialogLabel() override;

    void SetTextColor(COLORREF colour) { m_crText = colour; }
    void SetStyle(int style) { m_nStyle = style; }
    void SetFontFace(CString face) { m_strFaceName = face; }
    void SetPointSize(short points) { m_nPointSize = points; }
    void Initialize(int style, COLORREF colour, CString face, short points);

    static LPCWSTR RegisterClassW();
    static void UnregisterClassW();

    static CMapPtrToWord _qvregmap;

    enum { STYLE_ITALIC = 2, STYLE_BOLD = 4 };

protected:
    static LRESULT WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    void PostNcDestroy() override;

    COLORREF m_crText = 0;
    short m_nPointSize = 8;
    CString m_strFaceName;
    int m_nStyle = 1;

    DECLARE_MESSAGE_MAP()
};

// The label's font: `base` at `points` for a device of `dpi` dots per inch, bold and italic
// by the style bits, in `face` unless that is empty.
LOGFONTW QvDialogLabelFont(const LOGFONTW& base, int style, short points, const CString& face, int dpi);
