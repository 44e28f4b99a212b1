/*
 * Helps a host fit itself around its pages: one method gathers the largest page size in dialog
 * units, the other shifts and resizes a control in pixels.
 */
#include "container_dialog.h"

#include <algorithm>

#include "contained_dialog.h"
#include "mfc/message_map.h"

IMPLEMENT_DYNAMIC(AF_CContainerDialog, CDialog)

BEGIN_MESSAGE_MAP(AF_CContainerDialog, CDialog)
END_MESSAGE_MAP()

AF_CContainerDialog::AF_CContainerDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

void AF_CContainerDialog::UpdateCategoryDialogSizeMinMax(AF_CContainedDialog* pPage, CSize& size) {
    if (!pPage) return;
    const CSize page = pPage->GetDialogSizeFromTemplate();
    // Width and height grow separately: 200 x 100 and 150 x 180 give 200 x 180.
    size.cx = std::max(size.cx, page.cx);
    size.cy = std::max(size.cy, page.cy);
}

void AF_CContainerDialog::MoveControl(UINT nID, int dx, int dy, int dWidth, int dHeight) {
    CWnd* child = GetDlgItem(static_cast<int>(nID));
    if (!child) return;
    CRect r;
    child->GetWindowRect(&r);
    ScreenToClient(&r);
    r.left += dx;
    // The right edge takes both the shift and the growth, so dx alone keeps the width.
    r.right += dx + dWidth;
    r.top += dy;
    r.bottom += dy + dHeight;
    child->MoveWindow(&r, FALSE);
}
