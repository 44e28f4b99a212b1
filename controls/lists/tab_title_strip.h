// The body shared by the tab title bars: a header strip of named fields, each starting at its
// tab position, whose separators the user drags. An inverted line follows the pointer and the
// release moves the separator there and tells the notify window with WM_COMMAND
// ID_AF_TABTITLE_CHANGED. The bars differ in their metrics, their item class and in how a drag
// may pass between separators that stand on one position.
#pragma once

#include <vector>

#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/window_dc.h"

#include "controls/lists/tab_title_rules.h"

inline constexpr UINT ID_AF_TABTITLE_CHANGED = 100;

namespace qv {

// One field of a bar: its caption and where it starts.
class TabTitleEntry : public CObject {
public:
    TabTitleEntry(const CString& text, int tabPos) : m_strText(text), m_nTabPos(tabPos) {}

    CString m_strText;
    int m_nTabPos;
};

struct TabTitleMetrics {
    int grip;       // a separator is hit within grip - 1 pixels of it
    int halfLine;   // the drag line is twice this wide
    int textInset;  // a caption keeps this far from its field's edges
};

class TabTitleStrip : public CWnd {
public:
    explicit TabTitleStrip(const TabTitleMetrics& metrics);
    ~TabTitleStrip() override;

    TabTitleStrip(const TabTitleStrip&) = delete;
    TabTitleStrip& operator=(const TabTitleStrip&) = delete;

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
    // The bar's own item class for a new field.
    virtual TabTitleEntry* NewItem(const CString& text, int tabPos) const = 0;
    // Called at each move of a drag before the line follows the pointer; a bar whose drags
    // pass between stacked separators updates the dragged index and limits here.
    virtual void FollowDrag(CPoint /*point*/, const CRect& /*client*/) {}

    BOOL IsPointOverASeperator(CPoint* point, int* index);
    TabTitleEntry* Item(int index) const { return static_cast<TabTitleEntry*>(m_Items.GetAt(index)); }
    std::vector<int> Positions() const;
    void Repaint();
    void InvertLine(CDC& dc, int x);
    void CancelDrag();

    const TabTitleMetrics m_metrics;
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

}  // namespace qv
