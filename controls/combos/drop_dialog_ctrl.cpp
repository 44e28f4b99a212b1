/*
 * Runs a field that drops a pop-up dialog: the control can host an edit and an arrow button, and
 * makes the dialog when it is first needed. DropDialogDown creates, shows or closes the pop-up,
 * and OnDropdownClose hides or deletes it according to m_bKeepDialog and hands the focus to the
 * edit. Moving the focus between these windows is bracketed by a counter that IsKillFocusDisabled
 * reports, so each DisableKillFocus(TRUE) needs a matching FALSE. Mouse activation holds its raise
 * until a posted message comes back, and teardown gives back what is still pending.
 */
#include "controls/combos/drop_dialog_ctrl.h"

#include "controls/buttons/bitmap_button.h"
#include "controls/combos/drop_down_dlg.h"
#include "controls/combos/drop_down_edit.h"
#include "foundation/library.h"
#include "resources/resource.h"
#include "win32/bitmap_resources.h"
#include "win32/edit_control.h"
#include "win32/static_control.h"
#include "win32/system_metrics.h"
#include "win32/window_relations.h"

namespace {

// A count rather than a flag, so brackets can nest: two raises and one release leave 1, which is
// still disabled.
int g_nKillFocusDisabled = 0;

// The control's own edges, frame and caption bits that a field never has.
constexpr DWORD kFrameBits = WS_SYSMENU | WS_CAPTION | 0x80 /* DS_MODALFRAME */ | WS_THICKFRAME | WS_BORDER;
constexpr DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_WANTRETURN | ES_AUTOHSCROLL;
constexpr DWORD kButtonStyle = WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW;
constexpr DWORD kFrameStyle = WS_CHILD | WS_VISIBLE | SS_SUNKEN | SS_ETCHEDFRAME;

}  // namespace

void DisableKillFocus(BOOL disable) {
    g_nKillFocusDisabled += disable ? 1 : -1;
    // A release without a raise stops at zero; a count of -1 would swallow the next raise.
    if (g_nKillFocusDisabled < 0) g_nKillFocusDisabled = 0;
}

BOOL IsKillFocusDisabled() { return g_nKillFocusDisabled > 0 ? TRUE : FALSE; }

// Tied to a scope, so the early returns in DropDialogDown and OnDropdownClose release both
// settings as well.
QvDropDownFocusBracket::QvDropDownFocusBracket() {
    DisableKillFocus(TRUE);
    QvSetBrowserBeingActivated(TRUE);
}

QvDropDownFocusBracket::~QvDropDownFocusBracket() {
    DisableKillFocus(FALSE);
    QvSetBrowserBeingActivated(FALSE);
}

UINT QvDropDownDlgCode(HWND window) {
    for (HWND h = ::GetParent(window); h; h = ::GetParent(h)) {
        WCHAR name[40] = {};
        ::GetClassNameW(h, name, 40);
        // "#32770" is the system's dialog class. Under a dialog the field claims just characters
        // and arrows, leaving Tab, Enter and Escape to the dialog's keyboard handling; with no
        // dialog among its parents it claims all keys.
        if (CString(name) == u"#32770") return DLGC_WANTCHARS | DLGC_WANTARROWS;
    }
    return DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

BEGIN_MESSAGE_MAP(Qv_CDropDialogCtrl, CWnd)
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_SETFONT, &Qv_CDropDialogCtrl::OnSetFont)
    ON_BN_CLICKED(IDC_QV_DROPDLG_BUTTON, &Qv_CDropDialogCtrl::OnDownArrow)
    ON_MESSAGE(WM_QV_DROPDOWN_CLOSED, &Qv_CDropDialogCtrl::OnDropdownClose)
    ON_MESSAGE(WM_QV_CLOSE_DROPDOWN, &Qv_CDropDialogCtrl::OnCloseDropdownDialog)
    ON_WM_DESTROY()
    ON_WM_LBUTTONDOWN()
    ON_WM_ENABLE()
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(WM_CTLCOLORSTATIC, &Qv_CDropDialogCtrl::OnColorStatic)
    ON_MESSAGE(WM_QV_POST_DROPDOWN_ACTIVATING, &Qv_CDropDialogCtrl::OnPostDropdownActivating)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &Qv_CDropDialogCtrl::OnToolTipText)
END_MESSAGE_MAP()

Qv_CDropDialogCtrl::Qv_CDropDialogCtrl(BOOL childControls, BOOL button)
    : m_pEdit(nullptr),
      m_pButton(nullptr),
      m_pDialog(nullptr),
      m_bCloseDialogOnUserEdit(FALSE),
      m_bKeepDialog(TRUE),
      m_bDropped(FALSE),
      m_pParent(nullptr),
      m_nID(0),
      m_bChildControls(childControls),
      m_bButton(button),
      m_bDisplayContextMenu(TRUE),
      m_nPendingActivations(0) {}

Qv_CDropDialogCtrl::~Qv_CDropDialogCtrl() {
    FreeResources();
    // A window still alive is destroyed by the base, past this class's WM_DESTROY handler.
    GiveBackPendingActivations();
}

// Each pending activation raised both settings once, so both are released once per count. The
// posted message that would normally do it no longer arrives once the window is gone.
void Qv_CDropDialogCtrl::GiveBackPendingActivations() {
    for (; m_nPendingActivations > 0; --m_nPendingActivations) {
        DisableKillFocus(FALSE);
        QvSetBrowserBeingActivated(FALSE);
    }
}

BOOL Qv_CDropDialogCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    style &= ~kFrameBits;
    CRect r(rect);
    if (m_bChildControls) {
        // With edges of 2 pixels, a 100 by 20 field grows to 104 by 24 and then shrinks to 102 by
        // 22: one pixel more on each side than asked for.
        r.InflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
        r.DeflateRect(1, 1);
    }
    if (!CreateEx(WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW, nullptr, u"", style | WS_VISIBLE | WS_CLIPSIBLINGS, r, parent,
                  id))
        return FALSE;
    if (m_bChildControls) {
        CRect c;
        GetClientRect(&c);
        c.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
        if (m_bButton) {
            m_pButton = new QV_CBitmapButton;
            if (!m_pButton->Create(u"DROPDLG_BTN", kButtonStyle, c, this, IDC_QV_DROPDLG_BUTTON) ||
                !m_pButton->LoadOEMBitmaps(OBM_DNARROW, OBM_DNARROWD, 0, OBM_DNARROWI)) {
                // Destroying the window runs OnDestroy, which frees the button made above.
                DestroyWindow();
                return FALSE;
            }
            m_pButton->ConformBitmapColorTable();
            m_pButton->SizeToContent();
            CRect b;
            m_pButton->GetWindowRect(&b);
            // With c.right at 100 and a button 17 wide, the button covers 82 to 99 and c.right
            // becomes 83. The edit's right edge, c.right - 1, is then 82, where the button begins.
            const int w = b.Width();
            m_pButton->MoveWindow(c.right - w - 1, c.top, w, c.Height());
            c.right -= w;
            m_pButton->SetStretchBitmapToButton(TRUE);
        } else {
            m_bKeepDialog = TRUE;
        }
        CRect e(c.left + 2, c.top + ::GetSystemMetrics(SM_CYEDGE) - 2, c.right - 1, c.bottom - 1);
        Qv_CDropDownEdit* edit = CreateDropdownEdit(e);
        if (!edit) return FALSE;
        if (edit->GetStyle() & WS_BORDER) edit->ModifyStyle(WS_BORDER, 0);
        CRect client;
        GetClientRect(&client);
        ::CreateWindowExW(0, u"Static", u"", kFrameStyle, client.left, client.top, client.Width(), client.Height(),
                          m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(-1)), QvGetInstanceHandle(), nullptr);
    }
    // Recorded once the children are made; OnLButtonDown passes clicks to this parent and
    // OnActivate compares against it.
    m_pParent = parent;
    m_nID = id;
    return TRUE;
}

Qv_CDropDownEdit* Qv_CDropDialogCtrl::CreateDropdownEdit(CRect& rect) {
    // An edit object already in m_pEdit is kept and gets a window only if it has none, so a second
    // call makes no second edit. If the window cannot be made, the object stays in m_pEdit for
    // FreeResources to delete.
    if (!m_pEdit) m_pEdit = new Qv_CDropDownEdit;
    if (!m_pEdit->m_hWnd && !m_pEdit->Create(kEditStyle, rect, this, IDC_QV_DROPDLG_EDIT)) return nullptr;
    m_pEdit->SetParent(this);
    return m_pEdit;
}

void Qv_CDropDialogCtrl::OnEditChange(UINT) {}

void Qv_CDropDialogCtrl::PositionDialog() {}

// The caller stores the result in m_pDialog, and this control deletes it: in OnDropdownClose, in
// FreeResources or when its window cannot be made.
CDialog* Qv_CDropDialogCtrl::CreateDialogPtr() { return new Qv_CDropDownDlg(this, IDD_QV_DROPDOWN_DIALOG, FALSE, FALSE); }

BOOL Qv_CDropDialogCtrl::IsDropDownDialogDown() const {
    // A kept dialog still has its window while hidden, so the window alone does not mean open;
    // m_bDropped makes the difference.
    return m_pDialog && ::IsWindow(m_pDialog->m_hWnd) && m_bDropped;
}

// Showing the dialog here does not set m_bDropped; DropDialogDown does that after this returns.
// With toggle set, an open dialog is closed instead, and that too counts as success.
BOOL Qv_CDropDialogCtrl::CreateDropdownDialog(BOOL show, BOOL toggle) {
    if (!m_pDialog) {
        m_pDialog = CreateDialogPtr();
        if (!m_pDialog) return FALSE;
        if (auto* dlg = dynamic_cast<Qv_CDropDownDlg*>(m_pDialog)) dlg->SetParentComboBox(this);
    }
    if (toggle && IsDropDownDialogDown()) {
        OnDropdownClose(0, 0);
        return TRUE;
    }
    // The object can exist without a window, so the window is tested separately and the set-up
    // below runs once per window.
    if (!::IsWindow(m_pDialog->m_hWnd)) {
        auto* dlg = dynamic_cast<Qv_CDropDownDlg*>(m_pDialog);
        const BOOL made = dlg ? dlg->CreateNonVisible(this) : m_pDialog->Create(m_pDialog->m_lpszTemplateName, this);
        if (!made) {
            // Dropping the object lets the next call start afresh, and callers find null rather
            // than a dialog without a window.
            delete m_pDialog;
            m_pDialog = nullptr;
            return FALSE;
        }
        // A top-level pop-up on the desktop, owned by the control, where it was placed. The
        // one-pixel border is the frame whose HTBORDER the edge drag reacts to.
        CRect place;
        // The screen position is taken before the change of parent and style and given back
        // afterwards.
        m_pDialog->GetWindowRect(&place);
        ::SetParent(m_pDialog->m_hWnd, ::GetDesktopWindow());
        m_pDialog->SetOwner(this);
        // The pop-up takes over the control's own style bits, with WS_CHILD exchanged for
        // WS_POPUP, as a window on the desktop is no child of the control.
        const DWORD style = (GetStyle() & ~(WS_CHILD | WS_POPUP)) | WS_POPUP | WS_BORDER;
        ::SetWindowLongW(m_pDialog->m_hWnd, GWL_STYLE, static_cast<LONG>(style));
        m_pDialog->MoveWindow(&place, FALSE);
    }
    if (show) {
        ::SetWindowPos(m_pDialog->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        ::RedrawWindow(m_pDialog->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    } else {
        ::SetWindowPos(m_pDialog->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        ::InvalidateRect(m_hWnd, nullptr, TRUE);
    }
    return TRUE;
}

void Qv_CDropDialogCtrl::OnDownArrow() { DropDialogDown(); }

void Qv_CDropDialogCtrl::DropDialogDown() {
    QvDropDownFocusBracket bracket;
    // Four cases: no object yet, so create; open, so close; window kept but hidden, so place and
    // show it again; object without a window, so create the window.
    if (!m_pDialog) {
        if (!CreateDropdownDialog(TRUE, TRUE)) return;
    } else if (IsDropDownDialogDown()) {
        OnDropdownClose(0, 0);
        return;
    } else if (::IsWindow(m_pDialog->m_hWnd)) {
        if (auto* dlg = dynamic_cast<Qv_CDropDownDlg*>(m_pDialog)) {
            dlg->OnDialogShown();
            CRect r;
            dlg->GetWindowRect(&r);
            dlg->PositionDialogCorrectly(r);
        }
        // This showing activates the pop-up.
        ::SetWindowPos(m_pDialog->m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                                SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
        ::RedrawWindow(m_pDialog->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    } else if (!CreateDropdownDialog(TRUE, TRUE)) {
        return;
    }
    // Only a dialog that is there counts as dropped.
    m_bDropped = m_pDialog && ::IsWindow(m_pDialog->m_hWnd);
}

void Qv_CDropDialogCtrl::CloseDropDownDialog() {
    if (IsDropDownDialogDown()) OnDropdownClose(0, 0);
}

LRESULT Qv_CDropDialogCtrl::OnDropdownClose(WPARAM, LPARAM) {
    // Also called directly with zeros, not just as a message; without a dialog there is nothing to
    // close.
    if (!m_pDialog) return 0;
    QvDropDownFocusBracket bracket;
    if (m_bKeepDialog) {
        if (IsDropDownDialogDown()) {
            ::SetWindowPos(m_pDialog->m_hWnd, HWND_BOTTOM, 0, 0, 0, 0,
                                    SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
            ::PostMessageW(m_pDialog->m_hWnd, WM_SHOWWINDOW, FALSE, 0);
            if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) {
                ::SetFocus(m_pEdit->m_hWnd);
                ::InvalidateRect(m_hWnd, nullptr, FALSE);
            }
        }
    } else {
        CDialog* dialog = m_pDialog;
        if (IsDropDownDialogDown()) {
            // Cleared before the window is destroyed, so a close request arriving during the
            // destruction finds no dialog and returns at the top, and the object is deleted once.
            m_pDialog = nullptr;
            dialog->DestroyWindow();
        }
        m_pDialog = nullptr;
        delete dialog;
        // The control's own window is tested as well, since it may itself be going away by now.
        if (::IsWindow(m_hWnd) && m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) {
            ::SetFocus(m_pEdit->m_hWnd);
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
        }
    }
    m_bDropped = FALSE;
    return 0;
}

LRESULT Qv_CDropDialogCtrl::OnCloseDropdownDialog(WPARAM, LPARAM) {
    CloseDropDownDialog();
    return 1;
}

void Qv_CDropDialogCtrl::MakeHiddenDialog() {
    // A dialog that is not kept is not made ahead of time, and an existing one is left as it is.
    if (!m_bKeepDialog || m_pDialog) return;
    QvDropDownFocusBracket bracket;
    CreateDropdownDialog(FALSE, TRUE);
    // Making the dialog can move the focus, so the edit gets it while the bracket still holds.
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) ::SetFocus(m_pEdit->m_hWnd);
}

BOOL Qv_CDropDialogCtrl::Lookup(CString& text) {
    MakeHiddenDialog();
    // The cast of a null pointer gives null, so the answer is FALSE when there is no dialog or it
    // is of another class.
    if (auto* dlg = dynamic_cast<Qv_CDropDownDlg*>(m_pDialog)) return dlg->Lookup(text);
    return FALSE;
}

void Qv_CDropDialogCtrl::OnKeyDown(UINT, UINT, UINT) {
    MakeHiddenDialog();
    Default();
}

// Called from both OnDestroy and the destructor; the second call finds null pointers and does
// nothing. Each pointer is cleared before its window is destroyed, so handlers that run meanwhile
// see no child instead of a half-destroyed one.
void Qv_CDropDialogCtrl::FreeResources() {
    if (m_pDialog) {
        CDialog* dialog = m_pDialog;
        m_pDialog = nullptr;
        if (::IsWindow(dialog->m_hWnd)) {
            // The dialog's link to the control is cut before its window goes.
            if (auto* dlg = dynamic_cast<Qv_CDropDownDlg*>(dialog)) dlg->SetParentComboBox(nullptr);
            dialog->DestroyWindow();
        }
        delete dialog;
    }
    if (m_pEdit) {
        Qv_CDropDownEdit* edit = m_pEdit;
        m_pEdit = nullptr;
        if (::IsWindow(edit->m_hWnd)) {
            ::SetParent(edit->m_hWnd, nullptr);
            edit->DestroyWindow();
        }
        delete edit;
    }
    if (m_pButton) {
        QV_CBitmapButton* button = m_pButton;
        m_pButton = nullptr;
        if (::IsWindow(button->m_hWnd)) button->DestroyWindow();
        delete button;
    }
    m_bDropped = FALSE;
}

void Qv_CDropDialogCtrl::OnDestroy() {
    FreeResources();
    // Done while the window is still being destroyed; the destructor repeats the call and then
    // finds a count of zero.
    GiveBackPendingActivations();
    Default();
}

void Qv_CDropDialogCtrl::OnSetFocus(CWnd*) {
    DisableKillFocus(TRUE);
    // The control does not keep the focus: an open dialog comes first, then the edit.
    if (IsDropDownDialogDown() && m_pDialog->IsWindowVisible()) ::SetFocus(m_pDialog->m_hWnd);
    else if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) ::SetFocus(m_pEdit->m_hWnd);
    DisableKillFocus(FALSE);
}

int Qv_CDropDialogCtrl::OnMouseActivate(CWnd*, UINT, UINT) {
    DisableKillFocus(TRUE);
    QvSetBrowserBeingActivated(TRUE);
    // Two clicks before the queue is read give a count of 2, and each posted message then takes
    // one off. The count also tells teardown how many raises are still owed.
    ++m_nPendingActivations;
    ::PostMessageW(m_hWnd, WM_QV_POST_DROPDOWN_ACTIVATING, 0, 0);
    // The click itself still goes through; only the activation is refused.
    return MA_NOACTIVATE;
}

LRESULT Qv_CDropDialogCtrl::OnPostDropdownActivating(WPARAM, LPARAM) {
    // A message that arrives after the pending raises were given back must release nothing, or it
    // would undo a raise held by someone else.
    if (m_nPendingActivations > 0) {
        --m_nPendingActivations;
        DisableKillFocus(FALSE);
        QvSetBrowserBeingActivated(FALSE);
    }
    return 1;
}

void Qv_CDropDialogCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_pParent || !::IsWindow(m_pParent->m_hWnd)) return;
    // The point goes from this window to the screen and then into the parent's coordinates, so the
    // parent gets the click as if it had landed there. The click is posted, and so handled after
    // the drop-down has closed.
    ClientToScreen(&point);
    m_pParent->ScreenToClient(&point);
    OnDropdownClose(0, 0);
    ::PostMessageW(m_pParent->m_hWnd, WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
}

void Qv_CDropDialogCtrl::OnActivate(UINT nState, CWnd* pWndOther, BOOL) {
    if (nState != WA_INACTIVE) return;
    Default();
    if (!IsDropDownDialogDown()) return;
    CWnd* grand = m_pParent ? m_pParent->GetParent() : nullptr;
    // A null other window means the activation went outside this thread. Activation of another
    // window, such as the pop-up itself, leaves the drop-down open.
    if (!pWndOther || pWndOther == m_pParent || (grand && pWndOther == grand)) OnDropdownClose(0, 0);
}

void Qv_CDropDialogCtrl::OnEnable(BOOL bEnable) {
    Default();
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) m_pEdit->EnableWindow(bEnable);
    if (m_pButton && ::IsWindow(m_pButton->m_hWnd)) m_pButton->EnableWindow(bEnable);
    if (m_pDialog && ::IsWindow(m_pDialog->m_hWnd)) m_pDialog->EnableWindow(bEnable);
}

LRESULT Qv_CDropDialogCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) m_pEdit->SendMessage(WM_SETFONT, wParam, lParam);
    Default();
    return 0;
}

UINT Qv_CDropDialogCtrl::OnGetDlgCode() { return QvDropDownDlgCode(m_hWnd); }

LRESULT Qv_CDropDialogCtrl::OnColorStatic(WPARAM wParam, LPARAM lParam) {
    // An enabled edit sends this message when it is read-only, and then chooses its own colours; a
    // disabled edit gets the default ones.
    if (m_pEdit && reinterpret_cast<HWND>(lParam) == m_pEdit->m_hWnd && m_pEdit->IsWindowEnabled())
        return m_pEdit->SendMessage(WM_CTLCOLORSTATIC, wParam, lParam);
    return Default();
}

BOOL Qv_CDropDialogCtrl::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    if (m_pEdit && m_pEdit->GetToolTipText(reinterpret_cast<NMTTDISPINFOW*>(pNMHDR), pResult)) {
        if (CToolTipCtrl* tip = m_pEdit->GetToolTip())
            ::SetWindowPos(tip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    } else {
        *pResult = 0;
    }
    return TRUE;
}

CString Qv_CDropDialogCtrl::GetEditText() const {
    CString text;
    if (m_pEdit && ::IsWindow(m_pEdit->m_hWnd)) m_pEdit->GetWindowText(text);
    return text;
}

void Qv_CDropDialogCtrl::SetEditText(CString& text) {
    if (!m_pEdit || !::IsWindow(m_pEdit->m_hWnd)) return;
    m_pEdit->SetWindowText(text);
    // Setting the text clears the edit's modified flag; it is set again so that the new text
    // counts as changed.
    m_pEdit->SendMessage(EM_SETMODIFY, TRUE);
}

void Qv_CDropDialogCtrl::SetEditCtrlStyle(DWORD style) {
    // The whole style is replaced, not merged, so start from GetEditCtrlStyle to keep the other
    // bits.
    if (m_pEdit) ::SetWindowLongW(m_pEdit->m_hWnd, GWL_STYLE, static_cast<LONG>(style));
}

DWORD Qv_CDropDialogCtrl::GetEditCtrlStyle() const { return m_pEdit ? m_pEdit->GetStyle() : 0; }

void Qv_CDropDialogCtrl::SetSel(int start, int end, BOOL bNoScroll) {
    if (!m_pEdit) return;
    m_pEdit->SendMessage(EM_SETSEL, static_cast<WPARAM>(start), end);
    if (!bNoScroll) m_pEdit->SendMessage(EM_SCROLLCARET);
}

void Qv_CDropDialogCtrl::SetSel(DWORD sel, BOOL bNoScroll) {
    // The high word is sign-extended: 0xFFFF0000 gives start 0 and end -1, which selects
    // everything, where an unsigned end would be 65535.
    SetSel(static_cast<int>(LOWORD(sel)), static_cast<int>(static_cast<SHORT>(HIWORD(sel))), bNoScroll);
}

DWORD Qv_CDropDialogCtrl::GetSel() const {
    // Start and end come packed as 16-bit halves; for positions above 65535 use the overload with
    // two integers.
    return m_pEdit ? static_cast<DWORD>(m_pEdit->SendMessage(EM_GETSEL)) : 0;
}

void Qv_CDropDialogCtrl::GetSel(int& start, int& end) const {
    // The zeros are the answer when there is no edit.
    DWORD s = 0, e = 0;
    if (m_pEdit) m_pEdit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    start = static_cast<int>(s);
    end = static_cast<int>(e);
}

// m_pEdit is null until the edit is made and again after FreeResources; this and the forwards
// below then do nothing.
void Qv_CDropDialogCtrl::Cut() {
    if (m_pEdit) m_pEdit->SendMessage(WM_CUT);
}
void Qv_CDropDialogCtrl::Copy() {
    if (m_pEdit) m_pEdit->SendMessage(WM_COPY);
}
void Qv_CDropDialogCtrl::Paste() {
    if (m_pEdit) m_pEdit->SendMessage(WM_PASTE);
}
// Switches read-only on and offers no way back; from then on the enabled edit's colour requests
// come through OnColorStatic.
void Qv_CDropDialogCtrl::SetEditReadOnly() {
    if (m_pEdit) m_pEdit->SendMessage(EM_SETREADONLY, TRUE);
}

void Qv_CDropDialogCtrl::SetNofityParentOfEditChange(BOOL notify) {
    if (m_pEdit) m_pEdit->SetNofityParentOfEditChange(notify);
}
