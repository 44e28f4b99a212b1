/*
 * Shows a list whose items carry node pointers instead of strings. Adding a row creates a node,
 * records it in m_Rows and passes its address to the list box as item data; reading, changing and
 * painting a row go back to the node through that data. The nodes therefore have to outlive the
 * items, and the destructor frees them.
 */
#include "controls/lists/summary_list_box.h"

#include "mfc/gdi_objects.h"
#include "win32/listbox.h"
#include "win32/user.h"

namespace {

constexpr int kHeaderIndent = 3;
constexpr int kDetailIndent = 12;  // further in than a header
constexpr UINT kRowFormat = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS;

}  // namespace

BEGIN_MESSAGE_MAP(QV_CSummaryListBox, CListBox)
END_MESSAGE_MAP()

QV_CSummaryListBox::~QV_CSummaryListBox() {
    for (INT_PTR i = 0; i < m_Rows.GetSize(); ++i) delete m_Rows[i];
    m_Rows.RemoveAll();
}

CSummaryNode* QV_CSummaryListBox::CreateSummaryNode(CString& text, bool header) { return new CSummaryNode(text, header); }

int QV_CSummaryListBox::AddItem(CString& text, bool header) {
    CSummaryNode* row = CreateSummaryNode(text, header);
    m_Rows.Add(row);
    // Without LBS_HASSTRINGS an owner-drawn list stores this LPARAM as item data. The result is
    // the new index, or a negative value on failure.
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row)));
}

CSummaryNode* QV_CSummaryListBox::RowAt(int index) {
    if (index < 0 || index >= GetCount()) return nullptr;
    const DWORD_PTR data = GetItemData(index);
    // LB_ERR is -1, which would otherwise pass for a non-null pointer.
    if (data == static_cast<DWORD_PTR>(LB_ERR)) return nullptr;
    return reinterpret_cast<CSummaryNode*>(data);
}

CString QV_CSummaryListBox::GetDisplayText(int index) {
    CSummaryNode* row = RowAt(index);
    return row ? row->GetDisplayText() : CString();
}

void QV_CSummaryListBox::SetDisplayText(int index, const CString& text) {
    CSummaryNode* row = RowAt(index);
    if (!row) return;
    CString copy = text;
    row->SetDisplayText(copy);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

CString QV_CSummaryListBox::GetCurSelDisplayText() {
    if (GetCount() <= 0) return CString();
    CSummaryNode* row = RowAt(GetCurSel());
    return row ? row->GetDisplayText() : CString();
}

BOOL QV_CSummaryListBox::IsVerticalScrollbarVisible() {
    if (GetCount() <= 0) return FALSE;
    CRect first;
    GetItemRect(0, &first);
    CRect client;
    GetClientRect(&client);
    const int height = first.Height();
    // Counts whole rows: 100 pixels at 16 a row hold 6, so 7 items give TRUE.
    return height > 0 && GetCount() > client.Height() / height;
}

void QV_CSummaryListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || dis->itemID == static_cast<UINT>(-1)) return;
    // A row without its record draws nothing.
    auto* row = reinterpret_cast<CSummaryNode*>(dis->itemData);
    if (!row) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    CString text = row->GetDisplayText();
    CRect rect(dis->rcItem);
    rect.left += kHeaderIndent;
    if (row->IsHeader()) {
        LOGFONTW lf{};
        HGDIOBJ listFont = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
        ::GetObjectW(listFont ? listFont : ::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        // Only the weight changes, so headers keep the list font's face and size.
        lf.lfWeight = FW_BOLD;
        CFont bold;
        bold.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&bold);
        dc->DrawText(text, &rect, kRowFormat);
        // The bold font must leave the DC before its destructor deletes it.
        dc->SelectObject(old);
    } else {
        rect.left += kDetailIndent;
        dc->DrawText(text, &rect, kRowFormat);
    }
}
