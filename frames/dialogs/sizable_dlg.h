// The base of dialogs the user can resize. A derived dialog hands over a table of its
// controls with flags that say how each follows the change of the client size; the dialog
// never gets smaller than it opened, shows a size grip in its lower-right corner, can lay out
// control bars, and keeps its window placement in the application's profile under a section
// and entry it is given.
#pragma once

#include "mfc/afxwin.h"
#include "resize_marker.h"

class AF_CSizableDlg : public CDialog {
public:
    // One row of a layout table; a row with id 0 ends the table. The dialog writes the
    // control's initial rectangle (client coordinates) into the row when it initialises.
    struct AF_CControlLayout {
        AF_CControlLayout(UINT nID, const CRect& rc, UINT nFlags) : id(nID), rect(rc), flags(nFlags) {}
        UINT id;
        CRect rect;
        UINT flags;
    };
    // How a row's rectangle follows the change (dx, dy) of the client size.
    enum : UINT {
        MoveX = 0x01,      // left and right move by dx
        MoveY = 0x02,      // top and bottom move by dy
        GrowX = 0x04,      // right moves by dx
        GrowY = 0x08,      // bottom moves by dy
        GrowHalfX = 0x10,  // right moves by dx / 2
        MoveHalfX = 0x20,  // left and right move by dx / 2
    };

    AF_CSizableDlg(UINT nIDTemplate, CWnd* pParent, int bRepositionBars);
    AF_CSizableDlg();
    ~AF_CSizableDlg() override = default;

    void EnableStoreRect(int bStore) { m_bStoreRect = bStore; }
    void EnableRestoreRect(LPCWSTR lpszSection, LPCWSTR lpszEntry);
    void EnableSizer(bool bEnable) { m_bSizerEnabled = bEnable; }

    // The rectangle a row's flags give from its initial rectangle for a change (dx, dy); the
    // halves round toward zero.
    static CRect LayoutRect(const CRect& initial, UINT flags, int dx, int dy);
    // The placement text ("show,left,top,right,bottom") and its reading; FALSE when the text
    // does not hold five numbers so separated.
    static CString FormatPlacement(UINT showCmd, const CRect& normal);
    static BOOL ParsePlacement(LPCWSTR text, UINT& showCmd, CRect& normal);
    // Whether a stored normal rectangle still reaches into the work area of its monitor.
    static BOOL PlacementReachesWorkArea(const CRect& normal, const CRect& workArea);

protected:
    void AllowControlLayout(bool bAllow) { m_bControlLayout = bAllow; }
    virtual AF_CControlLayout* GetControlLayoutTable() = 0;

    void GetInitialRects();
    void GetInitialRectsOfControls(AF_CControlLayout* pTable);
    BOOL RestoreWindowPos();
    void SaveWindowPos();
    // Whether a section and entry were named: placements are kept only then.
    bool HasPlacementName() const { return !m_strSection.IsEmpty() && !m_strEntry.IsEmpty(); }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange*) override {}

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg LRESULT OnNcHitTest(CPoint point);

    CRect m_rcInitialClient;
    CRect m_rcInitialWindow;
    AF_CResizeMarker m_sizer;
    int m_bRepositionBars;
    CString m_strSection;
    CString m_strEntry;
    int m_bStoreRect = TRUE;
    bool m_bControlLayout = true;
    bool m_bSizerEnabled = true;

    DECLARE_MESSAGE_MAP()
};
