// AF_CListCtrlEx: an owner-drawn report view (LVS_REPORT | LVS_OWNERDRAWFIXED) that draws whole
// rows itself: the selection across every column, an icon per cell from an image list that the
// host attaches to each item, and cell texts shortened with "..." to their column's width.
//
// Every item's data (LVITEM lParam) points to the host's AF_CListCtrlExItem, or is NULL for a
// row without icons.
#pragma once

#include "mfc/afxcmn.h"
#include "mfc/cstring.h"
#include "mfc/dc.h"
#include "mfc/list_ctrl.h"

// The host's record of a row: its own data, then the images of the row's cells (image k is
// column k's icon; a missing image or a NULL list means no icon).
struct AF_CListCtrlExItem {
    LPARAM hostData;
    HIMAGELIST imageList;
};

class AF_CListCtrlEx : public CListCtrl {
public:
    AF_CListCtrlEx();
    ~AF_CListCtrlEx() override;

    AF_CListCtrlEx(const AF_CListCtrlEx&) = delete;
    AF_CListCtrlEx& operator=(const AF_CListCtrlEx&) = delete;

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    CString MakeShortString(CDC* dc, const CString& text, int columnWidth, int offset);
    // Draws image `index` of the list as a 16 x 16 icon; false when there is none.
    bool DrawCellIcon(CDC* dc, HIMAGELIST images, int index, int x, int y);

    COLORREF m_clrBkgnd;

    DECLARE_MESSAGE_MAP()
};
