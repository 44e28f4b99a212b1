// The colour picker: an owner-drawn push button showing a colour swatch and a drop-down arrow.
// A click opens the colour palette popup below it; the colour chosen there becomes the button's
// background (swatch) colour or, in selection mode 1, its text colour. The parent follows the
// interaction through the WM_QV_COLOR_* messages (colour, control id): drop-down, selection
// changes, close-up, then end-OK or end-cancel.
#pragma once

#include "controls/buttons/color_popup.h"
#include "mfc/afxwin.h"

class QV_CColorSelectCtrl : public CButton {
    DECLARE_DYNCREATE(QV_CColorSelectCtrl)
public:
    QV_CColorSelectCtrl();
    ~QV_CColorSelectCtrl() override;

    // The colour and the default colour of the selection mode.
    COLORREF GetColor() const;
    void SetColor(COLORREF colour);
    COLORREF GetDefaultColor() const;
    void SetDefaultColor(COLORREF colour);

    COLORREF GetBkColor() const { return m_crBkColor; }
    void SetBkColor(COLORREF colour);
    COLORREF GetTextColor() const { return m_crTextColor; }
    void SetTextColor(COLORREF colour);
    COLORREF GetDefaultBkColor() const { return m_crDefaultBkColor; }
    void SetDefaultBkColor(COLORREF colour) { m_crDefaultBkColor = colour; }
    COLORREF GetDefaultTextColor() const { return m_crDefaultTextColor; }
    void SetDefaultTextColor(COLORREF colour) { m_crDefaultTextColor = colour; }

    // 1: the text colour is chosen; anything else: the background colour.
    void SetSelectionMode(UINT mode) { m_nSelectionMode = mode; }
    UINT GetSelectionMode() const { return m_nSelectionMode; }
    void SetTrackSelection(BOOL track) { m_bTrackSelection = track; }
    BOOL GetTrackSelection() const { return m_bTrackSelection; }

    // The captions of the popup's boxes; empty (or null) leaves the box out.
    void SetDefaultText(LPCWSTR text) { m_strDefaultText = text ? text : u""; }
    void SetCustomText(LPCWSTR text) { m_strCustomText = text ? text : u""; }

    BOOL IsPopupActive() const { return m_bPopupActive; }
    const CRect& GetArrowRect() const { return m_rcArrow; }

    // "RGB(r, g, b)" of the palette colour that is exactly `colour`; null for another colour.
    static LPCWSTR ConvertColorToString(COLORREF colour);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void PreSubclassWindow() override;
    void SetWindowSize();
    void Repaint();
    void NotifyParent(UINT message, WPARAM colour);
    LRESULT EndChoice(UINT message, WPARAM colour);

    afx_msg void OnClicked();
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnSelEndOK(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelEndCancel(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelChange(WPARAM wParam, LPARAM lParam);

    BOOL m_bPopupActive;
    BOOL m_bTrackSelection;
    COLORREF m_crBkColor;
    COLORREF m_crDefaultBkColor;
    COLORREF m_crTextColor;
    COLORREF m_crDefaultTextColor;
    UINT m_nSelectionMode;
    CRect m_rcArrow;
    CString m_strDefaultText;
    CString m_strCustomText;

    DECLARE_MESSAGE_MAP()
};
