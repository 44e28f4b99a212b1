/*
 * Draws the captions of a tab control itself, so that disabled ones can look embossed. Windows
 * asks for each tab through DrawItem, which fetches the caption, gets the tab's state from
 * IsTabEnabled and leaves the text to OnDrawText.
 */
#include "tab_ctrl_with_disable.h"

#include "win32/painting.h"
#include "win32/system_metrics.h"

IMPLEMENT_DYNAMIC(AF_CTabCtrlWithDisable, CTabCtrl)

namespace {

// Longer captions are cut by the fetch.
constexpr int kCaptionCapacity = 128;

}  // namespace

AF_CTabCtrlWithDisable::AF_CTabCtrlWithDisable() = default;
AF_CTabCtrlWithDisable::~AF_CTabCtrlWithDisable() = default;

BOOL AF_CTabCtrlWithDisable::SubclassDlgItem(UINT id, CWnd* parent) {
    if (!CTabCtrl::SubclassDlgItem(id, parent)) return FALSE;
    // Needs the window, so it follows the subclassing; without this style Windows sends no draw
    // requests and DrawItem is not reached.
    ModifyStyle(0, TCS_OWNERDRAWFIXED);
    return TRUE;
}

BOOL AF_CTabCtrlWithDisable::IsTabEnabled(int tab) {
    // The flag for all tabs wins, and the hook is not asked.
    if (m_bAllTabsDisabled) return FALSE;
    return IsTabEnabled_Hook(tab);
}

BOOL AF_CTabCtrlWithDisable::IsTabEnabled_Hook(int) { return TRUE; }

void AF_CTabCtrlWithDisable::DisableAllTabs(BOOL disable) {
    // Stored before the window test, so a call made before subclassing still decides how the tabs
    // are drawn later.
    m_bAllTabsDisabled = disable;
    if (!m_hWnd) return;
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EnableWindow(!disable);
}

void AF_CTabCtrlWithDisable::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    // Starts empty, so a tab whose caption cannot be fetched draws no caption.
    char16_t caption[kCaptionCapacity] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = kCaptionCapacity;
    GetItem(static_cast<int>(dis->itemID), &item);

    CDC* dc = CDC::FromHandle(dis->hDC);
    if (!dc) return;
    CRect rect(dis->rcItem);
    if (dis->itemState & ODS_SELECTED) ::FillRect(dis->hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
    rect.OffsetRect(1, 4);
    OnDrawText(*dc, rect, CString(caption), !IsTabEnabled(static_cast<int>(dis->itemID)));
}

void AF_CTabCtrlWithDisable::OnDrawText(CDC& dc, CRect rect, CString text, BOOL disabled) {
    constexpr UINT format = DT_CENTER | DT_VCENTER;
    dc.SetTextColor(::GetSysColor(disabled ? COLOR_BTNHIGHLIGHT : COLOR_BTNTEXT));
    dc.DrawText(text, &rect, format);
    if (!disabled) return;
    // The grey text goes one pixel up and left of the highlight copy, at offset (0, 3) against (1,
    // 4), leaving a light edge at the lower right.
    rect.OffsetRect(-1, -1);
    dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    // An opaque background would wipe out the highlight copy just drawn.
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &rect, format);
}
