#include "mfc/list_box.h"

#include <vector>

#include "mfc/owner_draw_reflect.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(u"LISTBOX", nullptr, style, rect, parent, id);
}

void CListBox::GetText(int row, CString& text) const {
    int length = GetTextLen(row);
    if (length == LB_ERR) {
        text.Empty();
        return;
    }
    std::vector<WCHAR> buffer(static_cast<std::size_t>(length) + 1, 0);
    int copied = GetText(row, buffer.data());
    text = copied == LB_ERR ? CString() : CString(buffer.data(), copied);
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
    DWORD result = static_cast<DWORD>(SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
    outside = HIWORD(result) != 0;
    return LOWORD(result);
}

void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
void CListBox::DeleteItem(LPDELETEITEMSTRUCT) {}
int CListBox::VKeyToItem(UINT, UINT) { return -1; }
int CListBox::CharToItem(UINT, UINT) { return -1; }

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (mfc::detail::ReflectOwnerDraw(*this, message, lParam, result)) return TRUE;
    switch (message) {
    case WM_VKEYTOITEM:
        if (result) *result = VKeyToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    case WM_CHARTOITEM:
        if (result) *result = CharToItem(LOWORD(wParam), HIWORD(wParam));
        break;
    default:
        return CWnd::OnChildNotify(message, wParam, lParam, result);
    }
    return TRUE;
}
