#include "controls/combos/tree_combo_box.h"

#include <algorithm>

#include "controls/combos/drop_down_placement.h"
#include "controls/trees/trk_writer.h"
#include "foundation/xml_writer.h"
#include "win32/combobox.h"
#include "win32/coordinates.h"
#include "win32/device_context.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/kernel_strings.h"
#include "win32/listbox.h"
#include "win32/painting.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/version_info.h"
#include "win32/window_position.h"

namespace {

constexpr int kLevelIndent = 16;
constexpr int kLeafExtra = 39;
constexpr int kMinDropRows = 6;
// SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE
constexpr UINT kMoveOnly = 0x15;

// A child window's rectangle in its parent's client coordinates.
RECT PlaceInParent(HWND hwnd) {
    RECT r{};
    ::GetWindowRect(hwnd, &r);
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

POINT ScreenToParent(HWND hwnd, POINT screen) {
    if (HWND parent = ::GetParent(hwnd); parent && (::GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD))
        ::ScreenToClient(parent, &screen);
    return screen;
}

}  // namespace

BEGIN_MESSAGE_MAP(AF_CTreeComboBoxEx, AF_CComboBoxEx)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &AF_CTreeComboBoxEx::OnCtlColorListBox)
    ON_MESSAGE(WM_CTLCOLOREDIT, &AF_CTreeComboBoxEx::OnCtlColorEdit)
    ON_MESSAGE(CB_GETLBTEXT, &AF_CTreeComboBoxEx::OnGetLBText)
    ON_MESSAGE(CB_GETLBTEXTLEN, &AF_CTreeComboBoxEx::OnGetLBTextLength)
    ON_MESSAGE(CB_FINDSTRING, &AF_CTreeComboBoxEx::OnFindString)
    ON_MESSAGE(CB_SELECTSTRING, &AF_CTreeComboBoxEx::OnSelectString)
    ON_MESSAGE(CB_FINDSTRINGEXACT, &AF_CTreeComboBoxEx::OnFindStringExact)
    ON_CONTROL_REFLECT_EX(CBN_DROPDOWN, &AF_CTreeComboBoxEx::OnDropDown)
    ON_CONTROL_REFLECT_EX(CBN_CLOSEUP, &AF_CTreeComboBoxEx::OnCloseUp)
    ON_MESSAGE(WM_GETTEXT, &AF_CTreeComboBoxEx::OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, &AF_CTreeComboBoxEx::OnGetTextLength)
    ON_WM_PAINT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

AF_CTreeComboBoxEx::AF_CTreeComboBoxEx()
    : m_pTreeEdit(nullptr), m_bUseTree(TRUE), m_nLastAllowedTreeSel(-1), m_widthStamp(-1),
      m_widthFont(nullptr),
      m_widestRow(0),
      m_widestLayout(-1),
      m_widestRows(-1),
      m_widestAverage(-1) {
    m_bNoAutoAttach = TRUE;
}

AF_CTreeComboBoxEx::~AF_CTreeComboBoxEx() {
    if (m_pTreeEdit && m_pTreeEdit->m_hWnd) m_pTreeEdit->UnsubclassWindow();
    delete m_pTreeEdit;
    if (m_treeList.m_hWnd) m_treeList.UnsubclassWindow();
}

BOOL AF_CTreeComboBoxEx::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id, CCreateContext* context) {
    return CWnd::Create(className, windowName, style, rect, parent, id, context);
}

// ---- attaching the tree and the edit ----------------------------------------------------

void AF_CTreeComboBoxEx::AttachList(HWND list) {
    if (!list || m_treeList.m_hWnd || !m_bUseTree) return;
    if (!m_treeList.SubclassWindow(list)) return;
    m_treeList.SetOwnerCombo(this);
    ::SetWindowLongW(list, GWL_STYLE, ::GetWindowLongW(list, GWL_STYLE) | LBS_OWNERDRAWFIXED);
}

void AF_CTreeComboBoxEx::AttachEdit(HWND edit) {
    if (!edit || m_pTreeEdit || (GetStyle() & CBS_DROPDOWN) == 0) return;
    m_pTreeEdit = GetEditControl();
    if (!m_pTreeEdit) return;
    m_pTreeEdit->SetParentCombo(this);
    if (!m_pTreeEdit->SubclassWindow(edit)) {
        delete m_pTreeEdit;
        m_pTreeEdit = nullptr;
    }
}

HBRUSH AF_CTreeComboBoxEx::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor == CTLCOLOR_LISTBOX && pWnd) AttachList(pWnd->m_hWnd);
    if (nCtlColor == CTLCOLOR_EDIT && pWnd) AttachEdit(pWnd->m_hWnd);
    return AF_CComboBoxEx::OnCtlColor(pDC, pWnd, nCtlColor);
}

LRESULT AF_CTreeComboBoxEx::OnCtlColorListBox(WPARAM wParam, LPARAM lParam) {
    AttachList(reinterpret_cast<HWND>(lParam));
    return AF_CComboBoxEx::OnCtlColorListBox(wParam, lParam);
}

LRESULT AF_CTreeComboBoxEx::OnCtlColorEdit(WPARAM, LPARAM lParam) {
    AttachEdit(reinterpret_cast<HWND>(lParam));
    return Default();
}

bool AF_CTreeComboBoxEx::MakeListWindow() {
    if (m_treeList.m_hWnd) return true;
    if (!m_hWnd) return false;
    // Dropping the list makes it ask for its colours, which subclasses it.
    ShowDropDown(TRUE);
    ShowDropDown(FALSE);
    return m_treeList.m_hWnd != nullptr;
}

QV_CTreeComboBoxListBox* AF_CTreeComboBoxEx::GetListBox() {
    return MakeListWindow() ? &m_treeList : nullptr;
}

void AF_CTreeComboBoxEx::UseTree(BOOL use) {
    m_bUseTree = use;
    if (!m_hWnd) return;
    if (use) {
        const DWORD version = ::GetVersion();
        const int major = LOBYTE(LOWORD(version));
        const int minor = HIBYTE(LOWORD(version));
        // The combo box is out of sight while its list flashes open and shut.
        const bool hide = major > 5 || (major == 5 && minor >= 1);
        const RECT old = PlaceInParent(m_hWnd);
        if (hide) {
            const POINT away = minor == 2 ? POINT{0, 0} : POINT{-1000, -1000};
            const POINT at = ScreenToParent(m_hWnd, away);
            ::SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, kMoveOnly);
        }
        ShowDropDown(TRUE);
        ShowDropDown(FALSE);
        if (hide) ::SetWindowPos(m_hWnd, nullptr, old.left, old.top, 0, 0, kMoveOnly);
    } else if (m_treeList.m_hWnd) {
        HWND list = m_treeList.m_hWnd;
        ::SetWindowLongW(list, GWL_STYLE, ::GetWindowLongW(list, GWL_STYLE) & ~static_cast<LONG>(LBS_OWNERDRAWFIXED));
        m_treeList.UnsubclassWindow();
        m_treeList.SetOwnerCombo(nullptr);
    }
    InvalidateItemWidths();
    m_nodeWidths.clear();
}

void AF_CTreeComboBoxEx::ResetComboBoxContents() {
    if (m_treeList.m_hWnd) m_treeList.ResetTreeContents();
    m_nodeWidths.clear();
}

void AF_CTreeComboBoxEx::Expand(int row) { m_treeList.Expand(row); }

void AF_CTreeComboBoxEx::Collapse(int row) { m_treeList.Collapse(row); }

// ---- items ------------------------------------------------------------------------------

int AF_CTreeComboBoxEx::AddItem(CString& text, QV_CImageIndexArray& images, DWORD data, int parent) {
    if (!m_hWnd || !m_bUseTree || !MakeListWindow()) return -1;
    return m_treeList.AddItemByIndex(text, images, data, parent, nullptr, false);
}

int AF_CTreeComboBoxEx::AddItem(CString& text, int image, int selectedImage, DWORD data, int parent) {
    QV_CImageIndexArray images;
    images.Add(image);
    images.Add(selectedImage);
    return AddItem(text, images, data, parent);
}

int AF_CTreeComboBoxEx::InsertItem(CString& text, int image, int selectedImage, DWORD data, int parent, int index) {
    if (!m_hWnd || !m_bUseTree || !MakeListWindow()) return -1;
    return m_treeList.InsertItemByIndex(text, image, selectedImage, data, parent, index, nullptr, false);
}

CTreeNode* AF_CTreeComboBoxEx::FindNode(int handle) { return m_bUseTree ? m_treeList.FindNode(handle) : nullptr; }

int AF_CTreeComboBoxEx::GetItemCount() { return m_bUseTree ? m_treeList.GetNodeCount() : GetCount(); }

DWORD AF_CTreeComboBoxEx::GetIndexItemData(int row) {
    if (!m_hWnd) return 0;
    if (m_bUseTree) return m_treeList.GetItemData(row);
    return static_cast<DWORD>(CComboBox::GetItemData(row));
}

DWORD AF_CTreeComboBoxEx::GetCurSelItemData() {
    if (!m_hWnd) return 0;
    if (m_bUseTree) return m_treeList.m_hWnd ? m_treeList.GetCurSelItemData() : 0;
    const int selection = GetCurSel();
    return selection == CB_ERR ? 0 : static_cast<DWORD>(CComboBox::GetItemData(selection));
}

int AF_CTreeComboBoxEx::GetLBItemText(int row, CString& text) {
    text.Empty();
    if (!m_hWnd) return 0;
    if (m_bUseTree) {
        CTreeNode* node = m_treeList.m_hWnd ? m_treeList.RowNode(row) : nullptr;
        if (!node) return -1;
        text = node->GetDisplayText();
        return text.GetLength();
    }
    CComboBox::GetLBText(row, text);
    return text.GetLength();
}

HICON AF_CTreeComboBoxEx::GetItemIcon(int row) { return m_bUseTree ? m_treeList.GetItemIcon(row) : nullptr; }

// ---- selection and text -----------------------------------------------------------------

void AF_CTreeComboBoxEx::NotifySelChange() {
    HWND parent = ::GetParent(m_hWnd);
    if (!parent) return;
    ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(CBN_SELCHANGE)),
                   reinterpret_cast<LPARAM>(m_hWnd));
}

int AF_CTreeComboBoxEx::SelectItemFromItemData(DWORD data, bool notify) {
    if (!m_hWnd) return -1;
    int row = -1;
    if (m_bUseTree) {
        if (!MakeListWindow()) return -1;
        row = m_treeList.SelectItemFromItemData(data, false);
    } else {
        const int count = GetCount();
        for (int i = 0; i < count && row == -1; ++i)
            if (static_cast<DWORD>(CComboBox::GetItemData(i)) == data) row = i;
    }
    if (row < 0) return -1;
    SetCurSel(row);
    if (notify) NotifySelChange();
    if (m_bUseTree) m_treeList.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(row));
    return row;
}

int AF_CTreeComboBoxEx::SelectItemFromString(const CString& text, bool notify) {
    if (!m_hWnd) return -1;
    int row = -1;
    if (m_bUseTree) {
        if (!MakeListWindow()) return -1;
        row = m_treeList.SelectItemFromString(text, false);
    } else {
        row = FindString(-1, text);
    }
    if (row < 0) return -1;
    SetCurSel(row);
    if (notify) NotifySelChange();
    if (m_bUseTree) m_treeList.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(row));
    return row;
}

int AF_CTreeComboBoxEx::SelectItemFromIndex(int row, bool notify) {
    if (!m_hWnd || row < 0 || row >= GetItemCount()) return -1;
    SetCurSel(row);
    if (notify) NotifySelChange();
    if (m_bUseTree && m_treeList.m_hWnd) m_treeList.SendMessage(LB_SETCARETINDEX, static_cast<WPARAM>(row));
    return row;
}

CString AF_CTreeComboBoxEx::GetCurSelDisplayText() {
    if (!m_hWnd) return CString();
    if (!m_bUseTree) {
        CString text;
        GetWindowText(text);
        return text;
    }
    if (!m_treeList.m_hWnd || GetCurSel() == CB_ERR) return CString();
    return m_treeList.GetCurSelDisplayText();
}

void AF_CTreeComboBoxEx::SetEditText(const CString& text) {
    if (!m_pTreeEdit || !m_pTreeEdit->m_hWnd) return;
    m_pTreeEdit->SetWindowText(text);
    m_pTreeEdit->SendMessage(EM_SETSEL, 0, -1);
    m_pTreeEdit->SendMessage(EM_SCROLLCARET);
    m_pTreeEdit->SendMessage(EM_SETMODIFY, TRUE);
}

int AF_CTreeComboBoxEx::FindStringEx(int start, LPCWSTR text) const {
    if (!m_bUseTree) return FindString(start, text);
    auto& tree = const_cast<QV_CTreeComboBoxListBox&>(m_treeList);
    if (!tree.m_hWnd) return -1;
    const CString prefix(text);
    return tree.FindNoCaseChildString(prefix, prefix.GetLength(), 1, 0, 1);
}

int AF_CTreeComboBoxEx::FindNoCaseChildString(CString& text, int length, int wholeFirstColumn, int select) {
    if (!m_bUseTree) return FindString(-1, text);
    if (!m_treeList.m_hWnd) return -1;
    return m_treeList.FindNoCaseChildString(text, length, 1, wholeFirstColumn, select);
}

int AF_CTreeComboBoxEx::FindNoCaseChildStringItem(CString& prefix, CString& text, int length, int row, int isLeaf) {
    if (!m_bUseTree) return FindString(-1, prefix);
    return m_treeList.FindNoCaseChildStringItem(prefix, text, length, row, isLeaf);
}

bool AF_CTreeComboBoxEx::IsItemAllowedToBeSelected(int row) { return row >= 0 && row < GetCount(); }

QV_CTreeComboBoxEditControl* AF_CTreeComboBoxEx::GetEditControl() { return new QV_CTreeComboBoxEditControl; }

void AF_CTreeComboBoxEx::HandleOnCloseUp() {
    const int selection = GetCurSel();
    // In tree mode header and separator rows are never a choice either.
    const bool allowed = m_bUseTree && m_treeList.m_hWnd ? m_treeList.IsItemAllowedToBeSelected(selection)
                                                         : IsItemAllowedToBeSelected(selection);
    if (allowed) {
        m_nLastAllowedTreeSel = selection;
    } else if (m_nLastAllowedTreeSel != -1) {
        SetCurSel(m_nLastAllowedTreeSel);
    } else if (selection != CB_ERR) {
        // Nothing allowed was ever chosen: no row stays selected that may not be.
        SetCurSel(-1);
    }
    if (m_bUseTree && selection != CB_ERR) SetEditText(GetCurSelDisplayText());
}

AF_GString AF_CTreeComboBoxEx::XmlGetString() {
    AF_GString edit;
    QV_CTrkWriter trk;
    if (m_pTreeEdit && m_pTreeEdit->m_hWnd) {
        edit = m_pTreeEdit->XmlGetString();
    } else {
        // Without an edit the face shows the selected row's text (none: an empty text).
        CString text;
        if (m_treeList.m_hWnd) {
            const int row = static_cast<int>(m_treeList.SendMessage(LB_GETCURSEL));
            if (row >= 0) {
                const int length = static_cast<int>(m_treeList.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(row)));
                if (length > 0) {
                    LPWSTR buffer = text.GetBuffer(length + 1);
                    m_treeList.SendMessage(LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(buffer));
                    text.ReleaseBuffer(length);
                }
            }
        }
        edit = trk.GetEditXml(AF_GString(text), true);
    }
    QV_CXmlWriter writer;
    writer.WriteXMLDeclaration();
    writer.WriteStartElement(QV_TRK_COMBOBOX);
    writer.CloseOpenedElement();
    writer.WriteRaw(edit);
    writer.WriteRaw(m_treeList.XmlGetString());
    writer.WriteEndElement();
    return writer.ToString();
}

// ---- messages ---------------------------------------------------------------------------

LRESULT AF_CTreeComboBoxEx::OnGetLBText(WPARAM wParam, LPARAM lParam) {
    if (!m_bUseTree) return Default();
    if (!lParam) return CB_ERR;
    return m_treeList.m_hWnd ? m_treeList.GetChildItemText(static_cast<int>(wParam), reinterpret_cast<LPWSTR>(lParam))
                             : CB_ERR;
}

LRESULT AF_CTreeComboBoxEx::OnGetLBTextLength(WPARAM wParam, LPARAM) {
    if (!m_bUseTree) return Default();
    const int length = m_treeList.m_hWnd ? m_treeList.GetChildItemTextLength(static_cast<int>(wParam)) : -1;
    return length < 0 ? 0 : length;
}

LRESULT AF_CTreeComboBoxEx::OnFindString(WPARAM, LPARAM lParam) {
    if (!m_bUseTree || !lParam) return Default();
    return FindStringEx(-1, reinterpret_cast<LPCWSTR>(lParam));
}

LRESULT AF_CTreeComboBoxEx::OnSelectString(WPARAM wParam, LPARAM lParam) { return OnFindString(wParam, lParam); }

LRESULT AF_CTreeComboBoxEx::OnFindStringExact(WPARAM wParam, LPARAM lParam) { return OnFindString(wParam, lParam); }

BOOL AF_CTreeComboBoxEx::OnDropDown() {
    m_initialText = GetCurSelDisplayText();
    return FALSE;
}

BOOL AF_CTreeComboBoxEx::OnCloseUp() {
    HandleOnCloseUp();
    // Posted whatever was chosen, also after Esc or an outside click.
    if (HWND parent = ::GetParent(m_hWnd))
        ::PostMessageW(parent, WM_COMMAND,
                       MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(CBN_SELENDOK)),
                       reinterpret_cast<LPARAM>(m_hWnd));
    return FALSE;
}

LRESULT AF_CTreeComboBoxEx::OnGetText(WPARAM wParam, LPARAM lParam) {
    if (!m_bUseTree) return Default();
    const CString text = GetCurSelDisplayText();
    const int capacity = static_cast<int>(wParam);
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (!buffer || capacity <= 0) return 0;
    const int copied = std::min(text.GetLength(), capacity - 1);
    for (int i = 0; i < copied; ++i) buffer[i] = text[i];
    buffer[copied] = u'\0';
    return copied;
}

LRESULT AF_CTreeComboBoxEx::OnGetTextLength(WPARAM, LPARAM) {
    if (!m_bUseTree) return Default();
    return GetCurSelDisplayText().GetLength();
}

void AF_CTreeComboBoxEx::OnPaint() {
    Default();
    if (m_titleText.IsEmpty() || (GetStyle() & (CBS_SIMPLE | CBS_DROPDOWN)) == 0 || GetCurSel() != CB_ERR) return;
    HDC dc = ::GetDC(m_hWnd);
    RECT r{};
    ::GetClientRect(m_hWnd, &r);
    r.left += 5;
    r.top += 6;
    r.right -= 10;
    r.bottom -= 3;
    HFONT font = ::CreateFontW(-::MulDiv(8, ::GetDeviceCaps(dc, LOGPIXELSY), 72), 0, 0, 0, 400, TRUE, FALSE, FALSE,
                               DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const COLORREF oldColour =
        ::SetTextColor(dc, ::GetSysColor(::GetFocus() == m_hWnd ? COLOR_HIGHLIGHTTEXT : COLOR_GRAYTEXT));
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, m_titleText.GetString(), m_titleText.GetLength(), &r, DT_SINGLELINE);
    ::SetBkMode(dc, oldMode);
    ::SetTextColor(dc, oldColour);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
    ::ReleaseDC(m_hWnd, dc);
}

void AF_CTreeComboBoxEx::OnSetFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void AF_CTreeComboBoxEx::OnKillFocus(CWnd*) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    Default();
}

void AF_CTreeComboBoxEx::OnDestroy() {
    if (m_pTreeEdit) {
        if (m_pTreeEdit->m_hWnd) m_pTreeEdit->UnsubclassWindow();
        delete m_pTreeEdit;
        m_pTreeEdit = nullptr;
    }
    if (m_treeList.m_hWnd) {
        m_treeList.UnsubclassWindow();
        m_treeList.SetOwnerCombo(nullptr);
    }
    Default();
}

// ---- drawing and sizing -----------------------------------------------------------------

void AF_CTreeComboBoxEx::MeasureItem(LPMEASUREITEMSTRUCT) {}

int AF_CTreeComboBoxEx::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void AF_CTreeComboBoxEx::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!m_bUseTree) {
        AF_CComboBoxEx::DrawItem(drawItem);
        return;
    }
    if (!drawItem || drawItem->itemID == static_cast<UINT>(-1)) return;
    const int row = static_cast<int>(drawItem->itemID);
    HDC dc = drawItem->hDC;
    const COLORREF oldText = ::GetTextColor(dc);
    const COLORREF oldBack = ::GetBkColor(dc);
    RECT rect = drawItem->rcItem;
    if (drawItem->itemState & ODS_SELECTED) {
        ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    HBRUSH brush = ::CreateSolidBrush(::GetBkColor(dc));
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
    rect.left = 4 * ::GetSystemMetrics(SM_CXBORDER);
    if (HICON icon = m_treeList.m_hWnd ? m_treeList.GetItemIcon(row) : nullptr) {
        ::DrawIconEx(dc, rect.left, rect.bottom / 2 - 6, icon, 0, 0, 0, nullptr, DI_NORMAL);
        ::DestroyIcon(icon);
        rect.left += 17;
    }
    CString text;
    GetLBItemText(row, text);
    text.Replace(u'\t', u' ');
    ::DrawTextW(dc, text.GetString(), text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER);
    ::SetTextColor(dc, oldText);
    ::SetBkColor(dc, oldBack);
}

int AF_CTreeComboBoxEx::NodeTextWidth(HDC dc, CTreeNode* node) {
    auto found = m_nodeWidths.find(node);
    if (found != m_nodeWidths.end()) return found->second;
    const CString text = node->GetDisplayText();
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.GetString(), text.GetLength(), &size);
    m_nodeWidths.emplace(node, size.cx);
    return size.cx;
}

int AF_CTreeComboBoxEx::WidestRow(HDC dc, CTreeNodeArray& nodes) {
    int widest = 0;
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i) {
        CTreeNode* node = nodes[i];
        const bool leaf = node->GetNumberOfChildren() == 0;
        const int w = NodeTextWidth(dc, node) + node->GetLevel() * kLevelIndent + (leaf ? kLeafExtra : 0);
        widest = std::max(widest, w);
        if (node->IsExpanded()) widest = std::max(widest, WidestRow(dc, *node));
    }
    return widest;
}

void AF_CTreeComboBoxEx::SetupHorzScrollExtent(HWND list) {
    if (!list) return;
    HDC dc = ::GetDC(list);
    HFONT font = reinterpret_cast<HFONT>(::SendMessageW(list, WM_GETFONT, 0, 0));
    HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int average = metrics.tmAveCharWidth;
    const int count = std::max(0, GetCount());
    int width = 0;
    if (TreeMode()) {
        // Each node is measured once until nodes are made, the tree is emptied or the font
        // changes; the widest row is found again only when rows are shown or hidden.
        const long long stamp = m_treeList.GetContentStamp();
        if (stamp != m_widthStamp || font != m_widthFont) {
            m_nodeWidths.clear();
            m_widthStamp = stamp;
            m_widthFont = font;
            m_widestLayout = -1;
        }
        const long long layout = m_treeList.GetLayoutStamp();
        if (layout != m_widestLayout || count != m_widestRows || average != m_widestAverage) {
            m_widestRow = WidestRow(dc, m_treeList.GetRoots());
            m_widestLayout = layout;
            m_widestRows = count;
            m_widestAverage = average;
        }
        width = count > 0 ? m_widestRow + average : 0;
    } else {
        for (int text : ItemTextWidths(list, dc, font)) width = std::max(width, text + average);
    }
    if (oldFont) ::SelectObject(dc, oldFont);
    ::ReleaseDC(list, dc);
    width += (IsListboxShowingScrollBar(list) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0) +
             4 * (::GetSystemMetrics(SM_CXBORDER) + average) + 16;

    if (m_bShowScrollbar) {
        ::SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
        return;
    }
    RECT r{};
    ::GetWindowRect(list, &r);
    const RECT work = qv::combos::WorkAreaNear(m_hWnd);
    const int itemHeight = static_cast<int>(::SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int tall = kMinDropRows * itemHeight;
    if (count >= kMinDropRows && itemHeight > 0 && r.bottom - r.top < tall) {
        // Against the edit, or the combo box itself when it has none.
        RECT anchor{};
        if (m_pTreeEdit && m_pTreeEdit->m_hWnd)
            ::GetWindowRect(m_pTreeEdit->m_hWnd, &anchor);
        else
            ::GetWindowRect(m_hWnd, &anchor);
        if (r.bottom > anchor.top) {
            if (r.top + tall >= work.bottom) {
                r.bottom = anchor.top;
                r.top = anchor.top - tall;
            } else {
                r.bottom = r.top + tall;
            }
        } else {
            r.top = r.bottom - tall;
        }
        if (r.top < work.top) {
            r.bottom += work.top - r.top;
            r.top = work.top;
        }
    }
    if (r.left + width > r.right) r.right = r.left + width;
    if (r.right > work.right) {
        const LONG excess = r.right - work.right;
        r.left -= excess;
        r.right -= excess;
    }
    qv::combos::PlaceList(list, r);
}
