/*
 * Runs a combo box whose items carry a disabled flag and an image index, held in two arrays beside
 * the system's own item list. The insert, delete and reset handlers let the control act first and
 * then adjust the arrays, so method calls and raw CB_ messages are treated alike.
 * OnSelectionChangeReflect moves a choice off a disabled item, guided by the last key and the last
 * allowed selection. When the list asks for its colours it is measured and sized, with text widths
 * cached until the items or the font change.
 */
#include "controls/combos/combo_box_ex.h"

#include "controls/combos/drop_down_placement.h"

#include <algorithm>
#include "mfc/exceptions.h"
#include "win32/combobox.h"
#include "win32/control_notifications.h"
#include "win32/coordinates.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/monitors.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_position.h"

BEGIN_MESSAGE_MAP(AF_CComboBoxEx, AF_CLookAheadEditComboBox)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &AF_CComboBoxEx::OnCtlColorListBox)
    ON_WM_KEYDOWN()
    ON_MESSAGE(CB_SETCURSEL, &AF_CComboBoxEx::OnSetCurrentSelection)
    ON_MESSAGE(CB_SELECTSTRING, &AF_CComboBoxEx::OnSetCurrentSelection)
    ON_CONTROL_REFLECT_EX(CBN_SELCHANGE, &AF_CComboBoxEx::OnSelectionChangeReflect)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, &AF_CComboBoxEx::OnSelectionChangeReflect)
    ON_MESSAGE(CB_ADDSTRING, &AF_CComboBoxEx::OnItemInserted)
    ON_MESSAGE(CB_INSERTSTRING, &AF_CComboBoxEx::OnItemInserted)
    ON_MESSAGE(CB_DELETESTRING, &AF_CComboBoxEx::OnItemDeleted)
    ON_MESSAGE(CB_RESETCONTENT, &AF_CComboBoxEx::OnContentReset)
    ON_MESSAGE(CB_DIR, &AF_CComboBoxEx::OnItemsChanged)
END_MESSAGE_MAP()

AF_CComboBoxEx::AF_CComboBoxEx()
    : m_bShowScrollbar(FALSE),
      m_nLastAllowedSel(-1),
      m_lastKey(kNoKey),
      m_measuredFont(nullptr),
      m_itemWidthsValid(false) {}

AF_CComboBoxEx::~AF_CComboBoxEx() = default;

// ---- items ------------------------------------------------------------------------------

int AF_CComboBoxEx::AddString(LPCWSTR text) { return CComboBox::AddString(text); }

int AF_CComboBoxEx::InsertString(int index, LPCWSTR text) { return CComboBox::InsertString(index, text); }

int AF_CComboBoxEx::DeleteString(UINT index) { return CComboBox::DeleteString(index); }

int AF_CComboBoxEx::AddString(LPCWSTR text, int disabled) {
    int index = AddString(text);
    // OnItemInserted has already run inside AddString and shifted the arrays, so the flag lands at
    // the item's real index, which in a sorted box need not be the last one.
    if (index != CB_ERR && index != CB_ERRSPACE) DisableItem(index, disabled);
    return index;
}

int AF_CComboBoxEx::InsertString(int index, LPCWSTR text, int disabled) {
    int at = InsertString(index, text);
    if (at != CB_ERR && at != CB_ERRSPACE) DisableItem(at, disabled);
    return at;
}

// The flag goes with the item (see OnItemDeleted).
int AF_CComboBoxEx::DeleteStringDisabled(UINT index) { return DeleteString(index); }

LRESULT AF_CComboBoxEx::OnItemInserted(WPARAM, LPARAM) {
    LRESULT result = Default();
    // CB_ERR (-1) and CB_ERRSPACE (-2) are both negative, so a failed insertion leaves the arrays
    // alone.
    if (result >= 0) {
        const INT_PTR at = result;
        // Entries exist only up to the last item that was given one; an item placed before
        // that end gets its own fresh entry, so the later items keep theirs.
        if (at < m_disabled.GetSize()) m_disabled.InsertAt(at, BYTE{0});
        // With three entries, an insertion at 1 moves entries 1 and 2 to 2 and 3 and puts -1 at 1.
        // An insertion at 3 or later adds nothing, since a missing entry already reads as -1.
        if (at < m_imageIndexes.GetSize()) m_imageIndexes.InsertAt(at, -1);
        // The remembered selection follows its item: 2 becomes 3 when something goes in at 2 or
        // before. A remembered -1 is below any index and stays.
        if (m_nLastAllowedSel >= at) ++m_nLastAllowedSel;
        InvalidateItemWidths();
    }
    return result;
}

LRESULT AF_CComboBoxEx::OnItemDeleted(WPARAM wParam, LPARAM) {
    LRESULT result = Default();
    // Success answers with the number of items left, so 0 after deleting the last one still counts
    // as success.
    if (result != CB_ERR) {
        const INT_PTR at = static_cast<INT_PTR>(wParam);
        if (at < m_disabled.GetSize()) m_disabled.RemoveAt(at);
        if (at < m_imageIndexes.GetSize()) m_imageIndexes.RemoveAt(at);
        // Deleting the remembered item leaves nothing to return to; deleting item 1 turns a
        // remembered 3 into 2.
        if (m_nLastAllowedSel == at)
            m_nLastAllowedSel = -1;
        else if (m_nLastAllowedSel > at)
            --m_nLastAllowedSel;
        InvalidateItemWidths();
    }
    return result;
}

LRESULT AF_CComboBoxEx::OnContentReset(WPARAM, LPARAM) {
    LRESULT result = Default();
    // Empty arrays read as enabled and without an icon for whatever items are added next.
    m_disabled.RemoveAll();
    m_imageIndexes.RemoveAll();
    m_nLastAllowedSel = -1;
    InvalidateItemWidths();
    return result;
}

LRESULT AF_CComboBoxEx::OnItemsChanged(WPARAM, LPARAM) {
    InvalidateItemWidths();
    return Default();
}

// ---- disabled items ---------------------------------------------------------------------

void AF_CComboBoxEx::DisableItem(int index, int disabled) {
    if (index < 0) AfxThrowInvalidArgException();
    // Storing past the end grows the array; the flags in between are zero, which means enabled.
    m_disabled.SetAtGrow(index, static_cast<BYTE>(disabled ? 1 : 0));
}

BOOL AF_CComboBoxEx::IsItemDisabled(int index) {
    // With no flags stored at all, the item counts as enabled and the array is not grown.
    if (m_disabled.GetSize() == 0) return FALSE;
    if (index < 0) AfxThrowInvalidArgException();
    // Asking about an item beyond the flags grows the array, so the read below stays in range.
    if (index >= m_disabled.GetSize()) m_disabled.SetSize(index + 1);
    return m_disabled[index] != 0;
}

void AF_CComboBoxEx::InsertDisableItem(int index, int disabled) {
    if (index < 0) AfxThrowInvalidArgException();
    // With 2 flags and index 5, the array is first padded to 5 and the new flag then goes in at 5,
    // making 6.
    if (index > m_disabled.GetSize()) m_disabled.SetSize(index);
    m_disabled.InsertAt(index, static_cast<BYTE>(disabled ? 1 : 0));
}

// ---- icons ------------------------------------------------------------------------------

int AF_CComboBoxEx::AddImageToList(HICON icon) {
    if (!IsUsingImageList() && !m_imageList.Create(16, 16, ILC_MASK, 0, 1)) return -1;
    InvalidateItemWidths();
    // Index -1 makes ImageList_ReplaceIcon append; it answers with the new image's index, or -1 on
    // failure.
    return ImageList_ReplaceIcon(m_imageList, -1, icon);
}

// Gaps are filled with -1 because 0 is a real image index. With 2 entries and item 4, two entries
// of -1 are added for items 2 and 3, then the image is stored at 4.
void AF_CComboBoxEx::AddIndexToImageList(int item, int image) {
    if (item < 0) return;
    while (m_imageIndexes.GetSize() < item) m_imageIndexes.Add(-1);
    // Every item placed before the end already has its entry (OnItemInserted).
    m_imageIndexes.SetAtGrow(item, image);
}

void AF_CComboBoxEx::RemoveIndexFromImageList(int item) {
    // The entry is set to -1 rather than removed, so the later items keep their indexes.
    if (item >= 0 && item < m_imageIndexes.GetSize()) m_imageIndexes[item] = -1;
}

int AF_CComboBoxEx::GetItemImage(int item) const {
    return item >= 0 && item < m_imageIndexes.GetSize() ? m_imageIndexes[item] : -1;
}

int AF_CComboBoxEx::FindStringEx(int start, LPCWSTR text) const { return FindString(start, text); }

// ---- messages ---------------------------------------------------------------------------

HBRUSH AF_CComboBoxEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_LISTBOX && pWnd) SetupHorzScrollExtent(pWnd->m_hWnd);
    return AF_CLookAheadEditComboBox::OnCtlColor(pDC, pWnd, nCtlColor);
}

// The drop-down list sends this before it paints, with its own window in lParam, so the list can
// be reached and sized here.
LRESULT AF_CComboBoxEx::OnCtlColorListBox(WPARAM, LPARAM lParam) {
    SetupHorzScrollExtent(reinterpret_cast<HWND>(lParam));
    return Default();
}

void AF_CComboBoxEx::OnKeyDown(UINT nChar, UINT, UINT) {
    // Stored before the default handling, because that is what moves the selection and raises
    // CBN_SELCHANGE, where the key is read.
    m_lastKey = static_cast<BYTE>(nChar);
    Default();
}

LRESULT AF_CComboBoxEx::OnSetCurrentSelection(WPARAM, LPARAM) {
    LRESULT result = Default();
    // A selection made by message is remembered whatever its disabled flag; CB_ERR leaves the
    // earlier one in place.
    if (result != CB_ERR) m_nLastAllowedSel = static_cast<int>(result);
    return result;
}

void AF_CComboBoxEx::SelectAllowed(int selection) {
    SendMessage(CB_SETCURSEL, static_cast<WPARAM>(selection));
}

// Returning FALSE lets the notification go on to the parent, which by then finds the corrected
// selection.
BOOL AF_CComboBoxEx::OnSelectionChangeReflect() {
    const int selection = GetCurSel();
    if (selection == CB_ERR) {
        // The key is forgotten on every way out, so an old arrow press cannot steer a later choice
        // made with the mouse.
        m_lastKey = kNoKey;
        return FALSE;
    }
    if (!IsItemDisabled(selection)) {
        m_nLastAllowedSel = selection;
        m_lastKey = kNoKey;
        return FALSE;
    }
    // With items 2 and 3 of 0 to 4 disabled, Down from 1 lands on 2 and is moved on to 4; Up from
    // 4 lands on 3 and is moved on to 1.
    if (m_lastKey == VK_DOWN) {
        const int count = GetCount();
        for (int i = selection + 1; i < count; ++i)
            if (!IsItemDisabled(i)) {
                m_nLastAllowedSel = i;
                break;
            }
    } else if (m_lastKey == VK_UP) {
        for (int i = selection - 1; i >= 0; --i)
            if (!IsItemDisabled(i)) {
                m_nLastAllowedSel = i;
                break;
            }
    }
    // A choice made with the mouse, or no enabled item that way: back to the last allowed.
    const int target = m_nLastAllowedSel;
    SelectAllowed(target);
    m_nLastAllowedSel = target;  // CB_SETCURSEL -1 answers CB_ERR and leaves it alone
    m_lastKey = kNoKey;
    return FALSE;
}

// ---- sizing the drop-down ---------------------------------------------------------------

BOOL AF_CComboBoxEx::IsListboxShowingScrollBar(HWND list) {
    const int count = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    if (count <= 0) return FALSE;
    RECT item{};
    ::SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const int height = item.bottom - item.top;
    // Guards the division below when no item height is known.
    if (height <= 0) return FALSE;
    RECT client{};
    ::GetClientRect(list, &client);
    // Twenty items of 16 pixels in a client height of 160 give 20 > 10, so the bar shows; ten
    // items just fit and give FALSE.
    return count > (client.bottom - client.top) / height;
}

const std::vector<int>& AF_CComboBoxEx::ItemTextWidths(HWND, HDC dc, HFONT font) {
    // GetCount can answer CB_ERR, -1, which would become a huge vector size.
    const int count = std::max(0, GetCount());
    // The count is compared too, so items added or removed without a handler clearing the flag
    // still cause a new measuring.
    if (m_itemWidthsValid && m_measuredFont == font && static_cast<int>(m_itemWidths.size()) == count)
        return m_itemWidths;
    m_itemWidths.assign(static_cast<size_t>(count), 0);
    CString text;
    for (int i = 0; i < count; ++i) {
        GetLBText(i, text);
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
        m_itemWidths[static_cast<size_t>(i)] = size.cx;
    }
    m_measuredFont = font;
    m_itemWidthsValid = true;
    return m_itemWidths;
}

void AF_CComboBoxEx::SetupHorzScrollExtent(HWND list) {
    if (!list) return;
    HDC dc = ::GetDC(list);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0));
    // The widths must be taken in the list's own font; a fresh context holds the system's default
    // one.
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    const std::vector<int>& widths = ItemTextWidths(list, dc, font);
    if (old) ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);

    const int vscroll = ::GetSystemMetrics(SM_CXVSCROLL);
    const int additions = 10 + 4 * ::GetSystemMetrics(SM_CXBORDER) + (IsListboxShowingScrollBar(list) ? vscroll : 0);
    int width = 0;
    for (int text : widths) {
        const int w = vscroll + text + 2;
        if (w > width) width = w + additions;
    }
    if (IsUsingImageList()) width += 16;

    // Either the list keeps its size and scrolls sideways, or its window is widened below.
    if (m_bShowScrollbar) {
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
        return;
    }
    RECT r{};
    ::GetWindowRect(list, &r);
    // The list is only ever widened here; one that is already wide enough keeps its right edge.
    if (r.left + width > r.right) r.right = r.left + width;
    const RECT work = qv::combos::WorkAreaNear(m_hWnd);
    // With the work area ending at 1920, a list from 1800 to 2000 has an excess of 80 and moves to
    // 1720 to 1920, its width unchanged.
    if (r.right > work.right) {
        const LONG excess = r.right - work.right;
        r.left -= excess;
        r.right -= excess;
    }
    qv::combos::PlaceList(list, r);
}

// ---- drawing ----------------------------------------------------------------------------

void AF_CComboBoxEx::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    // Item -1 comes when there is no item to draw, as in an empty combo box.
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    const int item = static_cast<int>(drawItem->itemID);
    HDC dc = drawItem->hDC;
    const bool selected = (drawItem->itemState & ODS_SELECTED) != 0;
    const bool comboEnabled = ::IsWindowEnabled(m_hWnd) != FALSE;
    // Painting never throws: an item the flags do not reach is enabled.
    const bool itemEnabled = item >= m_disabled.GetSize() || m_disabled[item] == 0;
    COLORREF background;
    COLORREF textColour;
    // Selection wins over the disabled look: a disabled item shows grey text only while it is not
    // highlighted.
    if (selected) {
        background = ::GetSysColor(COLOR_HIGHLIGHT);
        textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
        background = ::GetSysColor(comboEnabled ? COLOR_WINDOW : COLOR_BTNFACE);
        textColour = ::GetSysColor(itemEnabled && comboEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    }
    RECT rect = drawItem->rcItem;
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);

    if (IsUsingImageList()) {
        // An item without an entry shows no icon.
        const int image = GetItemImage(item);
        if (image != -1) {
            ::ImageList_Draw(m_imageList, image, dc, rect.left, rect.top, ILD_NORMAL);
            // The 16-pixel icon and a 2-pixel gap; the focus frame and the text both start after
            // them.
            rect.left += 18;
        }
    }
    if (drawItem->itemState & (ODS_SELECTED | ODS_FOCUS)) ::DrawFocusRect(dc, &rect);

    CString text;
    GetLBText(item, text);
    const COLORREF oldText = ::SetTextColor(dc, textColour);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldText);
}
