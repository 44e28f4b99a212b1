/*
 * Attaches a completing edit to the edit window inside a combo box and links the two by pointers.
 * Typed text reaches the edit's Lookup, which searches the combo's items, while Enter and Escape
 * go to OnEditReturn. The combo owns the edit object, and attachment is tried both from
 * PreSubclassWindow and after Create.
 */
#include "controls/combos/look_ahead_combo_box.h"

#include "win32/combobox.h"
#include "win32/virtual_keys.h"

namespace {

constexpr int kEditId = 1001;
constexpr UINT kEnter = 13;
constexpr UINT kEscape = 27;

}  // namespace

// ---- the edit ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CLookAheadEditComboBox_Edit, AF_CLookAheadEditComboBox_EditBase)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

AF_CLookAheadEditComboBox_Edit::AF_CLookAheadEditComboBox_Edit() : m_pComboBox(nullptr) { EnableValidation(false); }

AF_CLookAheadEditComboBox_Edit::~AF_CLookAheadEditComboBox_Edit() = default;

void AF_CLookAheadEditComboBox_Edit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == kEnter || nChar == kEscape) {
        // Never the edit's own handling: a plain edit would beep.
        if (m_pComboBox) m_pComboBox->OnEditReturn(nChar);
        return;
    }
    AF_CLookAheadEditComboBox_EditBase::OnChar(nChar, nRepCnt, nFlags);
}

// Takes the place of the look-ahead edit's key-down: inside a combo box Up and Down belong
// to the list, and no arrow-key message goes to the parent.
void AF_CLookAheadEditComboBox_Edit::OnKeyDown(UINT nChar, UINT, UINT) {
    // The first Up or Down just opens the list and leaves the selection alone; once it is open,
    // the keys take the default path.
    if ((nChar == VK_UP || nChar == VK_DOWN) && m_pComboBox && !m_pComboBox->GetDroppedState()) {
        m_pComboBox->ShowDropDown(TRUE);
        return;
    }
    Default();
}

BOOL AF_CLookAheadEditComboBox_Edit::Lookup(CString& text) {
    if (!m_pComboBox || m_pComboBox->GetCount() == 0) return FALSE;
    // Starting at -1 searches from the first item; with an item "Apple", the text "ap" is replaced
    // by "Apple".
    int found = m_pComboBox->FindString(-1, text);
    if (found == CB_ERR) return FALSE;
    m_pComboBox->GetLBText(found, text);
    if (m_pComboBox->GetSelectOnLookup()) m_pComboBox->SetCurSel(found);
    return TRUE;
}

// ---- the combo box ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CLookAheadEditComboBox, CComboBox)
END_MESSAGE_MAP()

AF_CLookAheadEditComboBox::AF_CLookAheadEditComboBox()
    : m_bNoAutoAttach(FALSE), m_pEdit(nullptr), m_bSelectOnLookup(TRUE) {}

AF_CLookAheadEditComboBox::~AF_CLookAheadEditComboBox() {
    // The window must be detached before the object goes, or its messages would still be routed to
    // freed memory.
    if (m_pEdit && m_pEdit->m_hWnd) m_pEdit->UnsubclassWindow();
    delete m_pEdit;
}

BOOL AF_CLookAheadEditComboBox::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect,
                                       CWnd* parent, UINT id, CCreateContext* context) {
    if (!CWnd::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
    // While the window is being created, PreSubclassWindow runs before the combo has its edit
    // child, so that attempt fails and this one attaches. For an existing control that is
    // subclassed, the PreSubclassWindow attempt does the work.
    AttachEditControl();
    return TRUE;
}

BOOL AF_CLookAheadEditComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return Create(u"COMBOBOX", nullptr, style, rect, parent, id, nullptr);
}

void AF_CLookAheadEditComboBox::PreSubclassWindow() {
    CComboBox::PreSubclassWindow();
    AttachEditControl();
}

BOOL AF_CLookAheadEditComboBox::AttachEditControl() {
    if (m_bNoAutoAttach || !m_hWnd || (GetStyle() & CBS_DROPDOWN) == 0 || m_pEdit) return FALSE;
    // An override must return an object made with new, since it is deleted here on failure or by
    // the destructor.
    m_pEdit = CreateEditControl();
    if (!m_pEdit) return FALSE;
    HWND edit = ::GetDlgItem(m_hWnd, kEditId);
    if (!edit) edit = ::ChildWindowFromPoint(m_hWnd, POINT{2, 2});
    BOOL attached = FALSE;
    // The style test above also passes for a drop-down list, which has no edit; the point lookup
    // then returns the combo itself, which must not be subclassed as an edit.
    if (edit && edit != m_hWnd) attached = m_pEdit->SubclassWindow(edit);
    if (attached) {
        m_pEdit->Initialize(this);
        return TRUE;
    }
    delete m_pEdit;
    // Cleared so that a later call can try again.
    m_pEdit = nullptr;
    return FALSE;
}

BOOL AF_CLookAheadEditComboBox::IsEditControlAttached() const { return m_pEdit && m_pEdit->m_hWnd; }

BOOL AF_CLookAheadEditComboBox::OnEditReturn(UINT) { return TRUE; }

AF_CLookAheadEditComboBox_Edit* AF_CLookAheadEditComboBox::CreateEditControl() {
    return new AF_CLookAheadEditComboBox_Edit;
}
