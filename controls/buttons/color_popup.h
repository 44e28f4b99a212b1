// The colour picker's palette: a top-level popup below the picker with the 40 named colours, 8
// to a row, an optional default box above them and an optional custom box below them that
// opens the system colour dialog. It holds the mouse capture while open, moves its highlight
// with the pointer and the arrow keys, tells the picker the highlighted colour and the end of
// the choice (exactly once, whatever ends it), then destroys and deletes itself.
#pragma once

#include "controls/buttons/color_popup_grid.h"
#include "mfc/afxwin.h"
#include "mfc/palette.h"

// The messages between the palette, the picker and the picker's parent (all sent).
inline constexpr UINT WM_QV_COLOR_SELCHANGE = WM_USER + 1001;
inline constexpr UINT WM_QV_COLOR_DROPDOWN = WM_USER + 1002;
inline constexpr UINT WM_QV_COLOR_CLOSEUP = WM_USER + 1003;
inline constexpr UINT WM_QV_COLOR_SELENDOK = WM_USER + 1004;
inline constexpr UINT WM_QV_COLOR_SELENDCANCEL = WM_USER + 1005;

class QV_CColorPopup : public CWnd {
public:
    // Opens the popup at (x, y) on the screen. When its window cannot be made, the picker is
    // told of a cancel with the colour (posted, as the popup is not open) and the object is
    // left without a window for its maker to delete; once open, it deletes itself.
    QV_CColorPopup(int x, int y, COLORREF colour, CWnd* picker, LPCWSTR defaultText, LPCWSTR customText);
    ~QV_CColorPopup() override;

    // The colour of the default box; the picker sets it once the popup is open.
    void SetDefaultColor(COLORREF colour);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetHotCell() const { return m_nHotCell; }
    int GetChosenCell() const { return m_nChosenCell; }
    COLORREF GetCurrentColor() const { return m_crCurrent; }
    const CRect& GetPopupRect() const { return m_rcWindow; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }

protected:
    // Cell lookups.
    int GetIndex(int row, int column) const { return m_grid.IndexFromRowColumn(row, column); }
    int GetRow(int index) const;
    int GetColumn(int index) const;
    BOOL GetCellRect(int index, LPRECT rect) const { return m_grid.CellRect(index, *rect) ? TRUE : FALSE; }

    void SetWindowSize();
    void CreateToolTips();
    void FindCellFromColor();
    void ChangeSelection(int index);
    void EndSelection(UINT message);
    void DrawCell(CDC* dc, int index);
    void DrawDefaultBox(CDC* dc);
    void DrawCustomBox(CDC* dc);
    void DrawBoxEdge(CDC* dc, CRect area, int index);

    void PostNcDestroy() override;
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnQueryNewPalette(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPaletteChanged(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    BOOL m_bAutoDelete = FALSE;
    int m_nColors = qv::buttons::kColorCount;
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nCellSize = 18;
    int m_nMargin = 0;
    int m_nHotCell = qv::buttons::kNoCell;
    int m_nChosenCell = qv::buttons::kNoCell;
    CString m_strDefaultText;
    CString m_strCustomText;
    CRect m_rcCustomBox;
    CRect m_rcDefaultBox;
    CRect m_rcWindow;
    CFont m_font;
    CPalette m_palette;
    COLORREF m_crInitial = 0;
    COLORREF m_crCurrent = 0;
    COLORREF m_crDefault = CLR_DEFAULT;
    CToolTipCtrl m_toolTip;
    CWnd* m_pPicker = nullptr;
    BOOL m_bColorDialogOpen = FALSE;
    // The picker's window, which the end of the choice is sent to only while it lives.
    HWND m_hPicker = nullptr;
    // Set by the first end of the choice; focus loss and destruction after it end nothing more.
    BOOL m_bChoiceEnded = FALSE;
    qv::buttons::ColorGrid m_grid;

    DECLARE_MESSAGE_MAP()
};
