// A caption bar: one-pixel rows running from an edge colour at the top and bottom to a centre
// colour in the middle, with a caption over them in a bold copy of the bar's font. Dialog
// templates place it as the custom control "AF_CGradiantBar".
#pragma once

#include <vector>

#include "mfc/afxwin.h"
#include "mfc/map.h"

class AF_CGradiantBar : public CWnd {
    DECLARE_DYNAMIC(AF_CGradiantBar)
public:
    AF_CGradiantBar();
    ~AF_CGradiantBar() override;

    void SetGradiantBkFrom(COLORREF colour) { m_crFrom = colour; }
    void SetGradiantBkTo(COLORREF colour) { m_crTo = colour; }
    const CString& GetCaption() const { return m_strCaption; }

    static LPCWSTR RegisterClassW();
    static void UnregisterClassW();

    // The objects made by the class's window procedure.
    static CMapPtrToWord _qvregmap;

protected:
    static LRESULT WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    void PaintRect(CDC& dc, int x, int y, int cx, int cy, COLORREF colour);
    int GetLuminosity(COLORREF colour);
    void PostNcDestroy() override;

    COLORREF m_crFrom;
    COLORREF m_crTo;
    CString m_strCaption;

    DECLARE_MESSAGE_MAP()
};

// The colour of each row of a bar `height` rows high: `to` at the edges, `from` in the middle.
// The steps divide by height / 2, or by `width` on a palette device.
std::vector<COLORREF> QvGradientRows(int height, int width, bool paletteDevice, COLORREF from, COLORREF to);
