/*
 * Draws each row of an owner-drawn report list in one pass: fill, first column, other columns,
 * focus frame. DrawItem takes the row's state and geometry from the control and its icons from the
 * record behind the item data. For each cell it tries DrawCellIcon first, because the result
 * decides how much width MakeShortString may give the text.
 */
#include "controls/lists/list_ctrl_ex.h"

#include "controls/lists/short_string.h"
#include "mfc/gdi_objects.h"
#include "win32/icon_drawing.h"
#include "win32/image_lists.h"
#include "win32/user.h"

namespace {

constexpr int kIcon = 16;
// The 16 pixel icon and a gap of 2.
constexpr int kCellIconOffset = 18;
// The 2 pixels taken off each side of the first column's text.
constexpr int kLabelOffset = 4;
constexpr UINT kCellFormat = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER;

}  // namespace

BEGIN_MESSAGE_MAP(AF_CListCtrlEx, CListCtrl)
END_MESSAGE_MAP()

AF_CListCtrlEx::AF_CListCtrlEx() : m_clrBkgnd(::GetSysColor(COLOR_WINDOW)) {}

AF_CListCtrlEx::~AF_CListCtrlEx() = default;

CString AF_CListCtrlEx::MakeShortString(CDC* dc, const CString& text, int columnWidth, int offset) {
    const std::u16string_view view(static_cast<LPCWSTR>(text), static_cast<std::size_t>(text.GetLength()));
    // Widths are measured with the font selected in `dc`, so it must be the one used for drawing.
    const std::u16string result = qv::lists::ShortenToWidth(view, columnWidth, offset, [dc](std::u16string_view part) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc->m_hAttribDC, part.data(), static_cast<int>(part.size()), &size);
        return static_cast<int>(size.cx);
    });
    return CString(result.c_str(), static_cast<int>(result.size()));
}

bool AF_CListCtrlEx::DrawCellIcon(CDC* dc, HIMAGELIST images, int index, int x, int y) {
    // A list shorter than the row has columns leaves the later cells without icons.
    if (!images || index < 0 || index >= ::ImageList_GetImageCount(images)) return false;
    HICON icon = ::ImageList_GetIcon(images, index, ILD_NORMAL);
    if (!icon) return false;
    ::DrawIconEx(dc->m_hDC, x, y, icon, kIcon, kIcon, 0, nullptr, DI_NORMAL);
    // Each call made a new icon.
    ::DestroyIcon(icon);
    return true;
}

void AF_CListCtrlEx::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const int item = static_cast<int>(dis->itemID);
    LVITEMW lv{};
    lv.mask = LVIF_IMAGE | LVIF_STATE;
    lv.iItem = item;
    // The control reports only the state bits asked for here.
    lv.stateMask = 0xFFFF;
    if (!GetItem(&lv)) return;
    const bool focused = ::GetFocus() == m_hWnd;
    // Without the focus, a selection shows only under LVS_SHOWSELALWAYS; a drop target is always
    // highlighted.
    const bool selected = ((lv.state & LVIS_SELECTED) && (focused || (GetStyle() & LVS_SHOWSELALWAYS))) ||
                          (lv.state & LVIS_DROPHILITED);
    const auto* record = reinterpret_cast<const AF_CListCtrlExItem*>(GetItemData(item));
    HIMAGELIST images = record ? record->imageList : nullptr;

    CRect bounds;
    CRect label;
    GetItemRect(item, &bounds, LVIR_BOUNDS);
    GetItemRect(item, &label, LVIR_LABEL);
    CRect row(label.left, bounds.top, bounds.right, bounds.bottom);
    if (selected) {
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        CBrush brush(::GetSysColor(COLOR_HIGHLIGHT));
        dc->FillRect(&row, &brush);
    } else {
        CBrush brush(m_clrBkgnd);
        dc->FillRect(&row, &brush);
    }

    // `row` was computed before this shift, so the fill and focus frame include the icon.
    if (DrawCellIcon(dc, images, 0, label.left, label.top)) label.left += kIcon;
    const CString first = MakeShortString(dc, GetItemText(item, 0), label.Width(), kLabelOffset);
    dc->SetBkMode(TRANSPARENT);
    CRect text(label.left + 2, label.top, label.right - 2, label.bottom);
    dc->DrawText(first, &text, kCellFormat | DT_LEFT);

    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH;
    CRect cell(label.right, label.top, label.right, label.bottom);
    // GetColumn fails past the last column and ends the loop. With label.right at 100 and widths
    // 60 and 80, the cells span 100 to 158 and 160 to 238.
    for (int k = 1; GetColumn(k, &column); ++k) {
        cell.left = k == 1 ? label.right : cell.right + 2;
        cell.right = cell.left + column.cx - 2;
        const CString value = GetItemText(item, k);
        if (value.IsEmpty()) continue;
        const int offset = DrawCellIcon(dc, images, k, cell.left, cell.top) ? kCellIconOffset : 0;
        // For a 100 pixel column with an icon, the cell is 98 wide and 20 is passed as offset,
        // matching the 78 pixels left in `area`.
        const CString shown = MakeShortString(dc, value, cell.Width(), offset + 2);
        UINT align = DT_LEFT;
        // A shortened text stays left-aligned whatever the column's format says.
        if (shown == value) {
            if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) align = DT_RIGHT;
            if ((column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) align = DT_CENTER;
        }
        CRect area(cell.left + offset, cell.top, cell.right - 2, cell.bottom);
        dc->DrawText(shown, &area, kCellFormat | align);
    }

    if ((lv.state & LVIS_FOCUSED) && focused) dc->DrawFocusRect(&row);
}
