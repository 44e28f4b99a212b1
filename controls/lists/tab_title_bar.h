// AF_CTabTitleBar: a header strip of named fields, each starting at its tab position. The user
// drags the separators between fields; a thin inverted line follows the pointer and the
// release moves the separator there and tells the notify window with WM_COMMAND
// ID_AF_TABTITLE_CHANGED. Separators on one position can be pulled apart: the direction of
// the drag picks the one that moves.
#pragma once

#include <vector>

#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/window_dc.h"

inline constexpr UINT ID_AF_TABTITLE_CHANGED = 100;

class AF_CTabTitleItem : public CObject {
public:
    AF_CTabTitleItem(const CString& text, int tabPos) : m_strText(text), m_nTabPos(tabPos) {}

    CString m_strText;
    int m_nTabPos;
};

class AF_CTabTitleBar : public CWnd {
public:
    AF_CTabTitleBar();
    ~AF_CTabTitleBar() override;

    AF_CTabTitleBar(const AF_CTabTitleBar&) = delete;
    AF_CTabTitleBar& operator=(const AF_CTabTitleBar&) = delete;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetSendMsgTo(CWnd* window) { m_pSendMsgTo = window; }

    int AddItem(CString text, int tabPos);
    // Replaces the item at index (appends at index == count). An index below 0 or above the
    // count throws the invalid-argument exception: a gap would leave slots without items.
    int SetItemGrow(CString text, int tabPos, int index);
    void SetItemText(CString text, int index);
    void SetItemTabPos(int tabPos, int index);
    int GetTabArray(CWordArray* tabs);
    void SetTabArray(CWordArray& tabs);
    int GetItemCount() const { return static_cast<int>(m_Items.GetSize()); }

    virtual void DrawMainFrame(CPaintDC* dc, CRect* client);
    virtual void DrawFieldText(CPaintDC* dc, CRect* client);
    virtual void DrawField(CPaintDC* dc, CRect* client, int index);

    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);

protected:
    BOOL IsPointOverASeperator(CPoint* point, int* index);
    AF_CTabTitleItem* Item(int index) const { return static_cast<AF_CTabTitleItem*>(m_Items.GetAt(index)); }
    std::vector<int> Positions() const;
    void Repaint();
    void InvertLine(CDC& dc, int x);
    void CancelDrag();

    int m_nDragStartX;
    CWnd* m_pSendMsgTo;
    CString m_strClassName;
    CPen m_penHighlight;
    CPen m_penShadow;
    CBrush m_brFace;
    CObArray m_Items;
    BOOL m_bDragging;
    int m_nDragIndex;
    int m_nLeftLimit;
    int m_nRightLimit;
    HCURSOR m_hSizeCursor;
    HCURSOR m_hArrowCursor;
    int m_nLastLineX;
    int m_nLastLineY;

    DECLARE_MESSAGE_MAP()
};
