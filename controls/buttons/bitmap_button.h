// Owner-drawn push buttons that show one of four bitmaps by state. QV_CBitmapButton adds ways
// to load the four images (by module, by name, from the system's OEM bitmaps, by the caption's
// stem, or drawn from one image in four button states), conversion of the images to the current
// 3-D colours, and default-button handling; QV_CBitmapTextButton draws the image inside a
// classic push-button frame with the text beside it.
#pragma once

#include "mfc/afxext.h"

class QV_CBitmapButton : public CBitmapButton {
public:
    QV_CBitmapButton();
    ~QV_CBitmapButton() override = default;

    // Draw mode 1 (stretched over the button) or 0 (copied unscaled).
    void SetStretchBitmapToButton(BOOL stretch) { m_nDrawMode = stretch ? 1 : 0; }
    BOOL IsStrechingBitmapToButton() { return m_nDrawMode == 1; }
    // Draw mode 2: copied unscaled, followed by the window text.
    void ShowTextWithIcon() { m_nDrawMode = 2; }
    void SetParentWnd(CWnd* parent) { m_pParentWnd = parent; }
    // One more point from which the face-grey region is recoloured; FALSE once ten are stored.
    BOOL SetFillPoint(CPoint pt);

    BOOL LoadBitmapsGivenInstance(HINSTANCE module, UINT normal, UINT selected, UINT focus, UINT disabled);
    BOOL LoadBitmapsGivenInstance(HINSTANCE module, const CString& normal, const CString& selected,
                                  const CString& focus, const CString& disabled);
    BOOL LoadBitmapsFindingInstance(UINT normal, UINT selected, UINT focus, UINT disabled);
    // System OEM bitmaps; an id of 0 leaves that image empty.
    BOOL LoadOEMBitmaps(UINT normal, UINT selected, UINT focus, UINT disabled);
    // As CBitmapButton::AutoLoad, but the button keeps its size.
    BOOL AutoLoadNoSize(UINT id, CWnd* parent);
    // The four images drawn from one bitmap as a push button in its four states.
    BOOL LoadAllBitmapsFromModel(UINT bitmapId);
    // The loaded images recoloured to the current 3-D colours.
    void ConformBitmapColorTable();

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // The fill points stored so far (ConvertBitmap's face-grey seeds after (2, 2)).
    int GetFillPointCount() const { return m_nFillPoints; }

protected:
    void ConvertBitmap(CBitmap& image, BOOL centreToBlack);
    void CreateBitmapWithState(UINT bitmapId, UINT frameState, bool focus, CBitmap& out);
    // The image for an item state: selected, focus, disabled when present, else normal.
    CBitmap* ImageForState(UINT itemState);

    afx_msg UINT OnGetDlgCode();
    afx_msg LRESULT OnSetStyle(WPARAM style, LPARAM redraw);

    CWnd* m_pParentWnd;
    int m_nFillPoints;
    CPoint m_ptFill[10];
    int m_nDrawMode;
    BOOL m_bDefault;

    DECLARE_MESSAGE_MAP()
};

class QV_CBitmapTextButton : public QV_CBitmapButton {
public:
    QV_CBitmapTextButton() = default;
    ~QV_CBitmapTextButton() override = default;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
};
