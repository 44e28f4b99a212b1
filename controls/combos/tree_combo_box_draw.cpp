// Drawing of the tree combo box: its face's row in tree mode and the title shown while nothing
// is selected.
#include "controls/combos/tree_combo_box.h"
#include "foundation/dc_scope.h"
#include "win32/combobox.h"
#include "win32/device_context.h"
#include "win32/focus.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/kernel_strings.h"
#include "win32/painting.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"

void AF_CTreeComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Rows all compare as equal, so sorting by the control gets no order from here.
int AF_CTreeComboBoxEx::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void AF_CTreeComboBoxEx::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!m_bUseTree) {
        AF_CComboBoxEx::DrawItem(drawItem);
        return;
    }
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    const int row = static_cast<int>(drawItem->itemID);
    HDC dc = drawItem->hDC;
    // The colours go back as they were.
    qv::SavedDC saved(dc);
    RECT rect = drawItem->rcItem;
    if (drawItem->itemState & ODS_SELECTED) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    {
        qv::GdiObject<HBRUSH> brush(::CreateSolidBrush(::GetBkColor(dc)));
        ::FillRect(dc, &rect, brush.Get());
    }
    // Measured from the context's left edge, not from rcItem: with a 1-pixel border the text
    // starts at 4, or at 21 after an icon.
    rect.left = 4 * ::GetSystemMetrics(SM_CXBORDER);
    if (HICON icon = m_treeList.m_hWnd ? m_treeList.GetItemIcon(row) : nullptr) {
        ::DrawIconEx(dc, rect.left, rect.bottom / 2 - 6, icon, 0, 0, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
        rect.left += 17;
    }
    CString text;
    GetLBItemText(row, text);
    // DrawTextW does not expand tabs without DT_EXPANDTABS, so any in the display text become
    // single spaces.
    text.Replace(u'\t', u' ');
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER);
}

void AF_CTreeComboBoxEx::OnPaint() {
    Default();
    if (m_titleText.IsEmpty() || (GetStyle() & (CBS_SIMPLE | CBS_DROPDOWN)) == 0 || GetCurSel() != CB_ERR) return;
    // Default has already validated the window, so BeginPaint would have nothing left to paint; a
    // separate context draws the title over the finished face.
    qv::WindowDC windowDC(m_hWnd);
    HDC dc = windowDC.Get();
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    // A client area of 200 by 24 leaves the title the box from (5, 6) to (190, 21).
    r.left += 5;
    r.top += 6;
    r.right -= 10;
    r.bottom -= 3;
    // Puts the old font back before the context goes, so the title font is no longer selected here
    // when TitleFont replaces it for a new resolution.
    qv::SavedDC saved(dc);
    ::SelectObject(dc, TitleFont(dc));
    ::SetTextColor(dc, ::GetSysColor(::GetFocus() == m_hWnd ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, m_titleText.GetString(), m_titleText.GetLength(), &r, DT_SINGLELINE);
}

// Made once for the context's resolution.
HFONT AF_CTreeComboBoxEx::TitleFont(HDC dc) {
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    if (!m_titleFont || dpi != m_titleFontDpi) {
        // A negative height asks for character height: 8 points at 96 dpi is 768 / 72, rounded to
        // 11 pixels.
        m_titleFont.Reset(::CreateFontW(-::MulDiv(8, dpi, 72), 0, 0, 0, FW_NORMAL, TRUE, FALSE, FALSE, DEFAULT_CHARSET,
                                        0, 0, 0, 0, u"Tahoma"));
        m_titleFontDpi = dpi;
    }
    return m_titleFont.Get();
}
