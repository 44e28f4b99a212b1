// The tree combo box's edit: Left, Right and Enter go to the open drop-down, the text stays the
// selected row's display text while the tree is dropped, and typing searches the tree.
#include "controls/combos/tree_combo_box.h"
#include "controls/combos/tree_combo_box_parts.h"
#include "win32/edit_control.h"
#include "win32/messages.h"
#include "win32/virtual_keys.h"

BEGIN_MESSAGE_MAP(QV_CTreeComboBoxEditControl, AF_CLookAheadEditComboBox_Edit)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
    ON_MESSAGE(WM_SETTEXT, &QV_CTreeComboBoxEditControl::OnSetText)
END_MESSAGE_MAP()

QV_CTreeComboBoxEditControl::QV_CTreeComboBoxEditControl() = default;

QV_CTreeComboBoxEditControl::~QV_CTreeComboBoxEditControl() = default;

void QV_CTreeComboBoxEditControl::SetParentCombo(AF_CTreeComboBoxEx* combo) { Initialize(combo); }

AF_CTreeComboBoxEx* QV_CTreeComboBoxEditControl::GetParentEnum() const {
    return dynamic_cast<AF_CTreeComboBoxEx*>(m_pComboBox);
}

void QV_CTreeComboBoxEditControl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    AF_CLookAheadEditComboBox_Edit::OnChar(nChar, nRepCnt, nFlags);
}

void QV_CTreeComboBoxEditControl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    AF_CTreeComboBoxEx* owner = GetParentEnum();
    if (owner && owner->GetDroppedState()) {
        if (nChar == VK_RETURN) {
            owner->ShowDropDown(FALSE);
            return;
        }
        QV_CTreeComboBoxListBox* tree = owner->IsUsingTree() ? owner->GetListBox() : nullptr;
        if ((nChar == VK_LEFT || nChar == VK_RIGHT) && tree) {
            // The tree closes and opens its branch; the edit's caret stays.
            const MSG* current = GetCurrentMessage();
            ::PostMessageW(tree->m_hWnd, current->message, current->wParam, current->lParam);
            return;
        }
    }
    AF_CLookAheadEditComboBox_Edit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void QV_CTreeComboBoxEditControl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    AF_CLookAheadEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void QV_CTreeComboBoxEditControl::OnKillFocus(CWnd*) { Default(); }

LRESULT QV_CTreeComboBoxEditControl::OnSetText(WPARAM, LPARAM lParam) {
    // One flag for every such edit: the text set below comes back through here.
    static bool settingText = false;
    AF_CTreeComboBoxEx* owner = GetParentEnum();
    if (owner && owner->IsUsingTree() && owner->GetDroppedState() && !settingText) {
        settingText = true;
        const CString display = owner->GetCurSelDisplayText();
        const auto* incoming = reinterpret_cast<LPCWSTR>(lParam);
        if (display != CString(incoming ? incoming : u"")) {
            SetWindowText(display);
            settingText = false;
            return TRUE;
        }
        settingText = false;
    }
    return Default();
}

BOOL QV_CTreeComboBoxEditControl::Lookup(CString& text) {
    AF_CTreeComboBoxEx* owner = GetParentEnum();
    if (!owner || owner->GetCount() == 0) return FALSE;
    if (owner->IsUsingTree()) {
        // Moves the tree's caret to the first match; the typed text stays as typed.
        owner->FindStringEx(-1, text);
        return FALSE;
    }
    const int found = owner->FindNoCaseChildString(text, text.GetLength(), 0, 1);
    if (found < 0) return FALSE;
    owner->GetLBItemText(found, text);
    owner->SetCurSel(found);
    return TRUE;
}
