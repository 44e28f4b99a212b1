/*
 * Turns an edit into the field of a drop-down control: most of its behaviour goes through the back
 * pointer m_pControl, and nearly every use tests it for null so that the edit also works
 * unattached. Keys are filtered first in OnKeyDown, then in OnChar, before the look-ahead base
 * sees them. The tooltip is made on the first focus, fed by PreTranslateMessage and given its text
 * by GetToolTipText. The background brush and the tip text are owned here and live until the
 * destructor.
 */
#include "controls/combos/drop_down_edit.h"

#include <cstring>

#include "controls/combos/drop_dialog_ctrl.h"
#include "win32/beep.h"
#include "win32/edit_control.h"
#include "win32/gdi.h"
#include "win32/tooltips.h"
#include "win32/virtual_keys.h"

BEGIN_MESSAGE_MAP(Qv_CDropDownEdit, AF_CLookAheadEdit)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_SYSKEYUP()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_CONTROL_REFLECT(EN_CHANGE, &Qv_CDropDownEdit::OnChange)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CTLCOLORSTATIC, &Qv_CDropDownEdit::OnColorStatic)
    ON_WM_CTLCOLOR()
    ON_WM_GETDLGCODE()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &Qv_CDropDownEdit::OnToolTipText)
END_MESSAGE_MAP()

Qv_CDropDownEdit::Qv_CDropDownEdit()
    : m_pToolTip(nullptr),
      m_nTipRequested(-1),
      m_bNotifyParent(TRUE),
      m_pControl(nullptr),
      m_hBackground(nullptr),
      m_pszTipText(nullptr) {}

Qv_CDropDownEdit::~Qv_CDropDownEdit() {
    delete[] m_pszTipText;
    delete m_pToolTip;
    if (m_hBackground) ::DeleteObject(m_hBackground);
}

BOOL Qv_CDropDownEdit::Lookup(CString& text) { return m_pControl ? m_pControl->Lookup(text) : FALSE; }

void Qv_CDropDownEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_ESCAPE) return;
    // These two characters are refused with a beep when typed and reach neither the base edit nor
    // the control.
    if (nChar == u'"' || nChar == u'@') {
        ::MessageBeep(0);
        return;
    }
    AF_CLookAheadEdit::OnChar(nChar, nRepCnt, nFlags);
    // The control hears of the character after the base has handled it, so it can look at the
    // resulting text.
    if (m_pControl) m_pControl->OnEditChange(nChar);
}

void Qv_CDropDownEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_pControl && (nChar == VK_TAB || nChar == VK_RETURN)) {
        m_pControl->SendMessage(WM_KEYDOWN, nChar, 0);
        return;
    }
    // Escape is posted, not sent, so this handler has returned before the control acts on the key;
    // Tab and Enter above are handled by the control at once.
    if (m_pControl && nChar == VK_ESCAPE) {
        ::PostMessageW(m_pControl->m_hWnd, WM_KEYDOWN, nChar, 0);
        return;
    }
    // The high bit of GetKeyState means the key is down, so Ctrl+Up and Ctrl+Down do not drop the
    // dialog. Either way the key still goes on to the base below.
    if (m_pControl && (nChar == VK_UP || nChar == VK_DOWN) && !(::GetKeyState(VK_CONTROL) & 0x8000)) {
        // The control may destroy this edit's dialog, never the edit itself.
        m_pControl->DropDialogDown();
    }
    AF_CLookAheadEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void Qv_CDropDownEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) { AF_CLookAheadEdit::OnKeyUp(nChar, nRepCnt, nFlags); }

void Qv_CDropDownEdit::OnSysKeyUp(UINT nChar, UINT, UINT) {
    // With Alt held the arrows arrive as system keys, which OnKeyDown does not receive; the dialog
    // drops when the arrow is released.
    if (m_pControl && (nChar == VK_UP || nChar == VK_DOWN)) m_pControl->DropDialogDown();
    Default();
}

void Qv_CDropDownEdit::OnSetFocus(CWnd*) {
    DisableKillFocus(TRUE);
    if (!m_pToolTip) MakeToolTip();
    Default();
    // The close message is sent and runs to its end here, and may run code that destroys windows,
    // hence the IsWindow test before this edit is touched again.
    if (m_pControl && m_pControl->GetCloseDialogOnUserEdit()) m_pControl->SendMessage(WM_QV_CLOSE_DROPDOWN);
    if (::IsWindow(m_hWnd)) {
        const int end = GetWindowTextLength();
        // Equal start and end put the caret after the last character with nothing selected.
        SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
    }
    DisableKillFocus(FALSE);
}

void Qv_CDropDownEdit::OnActivate(UINT, CWnd*, BOOL) { Default(); }

int Qv_CDropDownEdit::OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }

void Qv_CDropDownEdit::OnLButtonDown(UINT, CPoint) {
    // A read-only field of such a control acts as a button: a click toggles the dialog, and the
    // edit's own mouse handling is skipped.
    if (m_pControl && m_pControl->GetCloseDialogOnUserEdit() && (GetStyle() & ES_READONLY)) {
        if (m_pControl->IsDropDownDialogDown()) {
            m_pControl->CloseDropDownDialog();
            ::SetFocus(m_hWnd);
        } else {
            m_pControl->DropDialogDown();
        }
        return;
    }
    DisableKillFocus(TRUE);
    Default();
    DisableKillFocus(FALSE);
}

void Qv_CDropDownEdit::OnRButtonUp(UINT, CPoint) {
    if (!m_pControl || m_pControl->CanDisplayContextMenu()) Default();
}

void Qv_CDropDownEdit::OnChange() {
    // Every change, whatever the notify flag says: hosts rely on hearing of each one.
    if (!m_pControl) return;
    CWnd* parent = m_pControl->GetParentWnd();
    // The edit's reflected EN_CHANGE is passed on as an ordinary WM_COMMAND that carries the
    // control's id and window, so the parent sees the control and not the inner edit.
    if (parent && ::IsWindow(parent->m_hWnd))
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_pControl->GetControlId(), QV_DDN_EDITCHANGE),
                            reinterpret_cast<LPARAM>(m_pControl->m_hWnd));
}

bool Qv_CDropDownEdit::PaintsAsWindow() const { return (GetStyle() & ES_READONLY) && IsWindowEnabled(); }

HBRUSH Qv_CDropDownEdit::WindowBrush() {
    // Made on first use and shared by the erase and colour handlers; whoever receives it must not
    // delete it.
    if (!m_hBackground) m_hBackground = ::CreateSolidBrush(::GetSysColor(COLOR_WINDOW));
    return m_hBackground;
}

BOOL Qv_CDropDownEdit::OnEraseBkgnd(CDC* pDC) {
    if (!PaintsAsWindow() || !pDC) return CWnd::OnEraseBkgnd(pDC);
    CRect client;
    GetClientRect(&client);
    ::FillRect(pDC->m_hDC, &client, WindowBrush());
    return TRUE;
}

// Windows asks for the colours of a read-only or disabled edit with WM_CTLCOLORSTATIC, not
// WM_CTLCOLOREDIT.
LRESULT Qv_CDropDownEdit::OnColorStatic(WPARAM wParam, LPARAM) {
    ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(WindowBrush());
}

HBRUSH Qv_CDropDownEdit::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (PaintsAsWindow()) return WindowBrush();
    return AF_CLookAheadEdit::OnCtlColor(pDC, pWnd, nCtlColor);
}

UINT Qv_CDropDownEdit::OnGetDlgCode() { return QvDropDownDlgCode(m_hWnd); }

void Qv_CDropDownEdit::ToolTipToTop() {
    if (m_pToolTip && ::IsWindow(m_pToolTip->m_hWnd))
        ::SetWindowPos(m_pToolTip->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void Qv_CDropDownEdit::MakeToolTip() {
    m_pToolTip = new CToolTipCtrl;
    // A failed Create leaves the pointer set, so it is not tried again on later focus; users of
    // the tooltip therefore test for its window as well.
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) return;
    m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW);
    ToolTipToTop();
}

BOOL Qv_CDropDownEdit::PreTranslateMessage(MSG* pMsg) {
    if (m_pToolTip && ::IsWindow(m_pToolTip->m_hWnd)) {
        DisableKillFocus(TRUE);
        const UINT m = pMsg->message;
        const bool pointer = m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE || m == WM_LBUTTONUP || m == WM_RBUTTONUP ||
                             m == WM_MBUTTONUP;
        const bool held = (::GetKeyState(VK_LBUTTON) | ::GetKeyState(VK_RBUTTON) | ::GetKeyState(VK_MBUTTON)) & 0x8000;
        // The first pointer message without a held button moves m_nTipRequested from -1 to 1;
        // until then GetToolTipText gives no text.
        if (pointer && !held) {
            m_nTipRequested = 1;
            if (m_pToolTip->GetToolCount() == 0) {
                m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW);
                m_pToolTip->Activate(TRUE);
                ToolTipToTop();
            }
        }
        m_pToolTip->RelayEvent(pMsg);
        DisableKillFocus(FALSE);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL Qv_CDropDownEdit::GetToolTipText(NMTTDISPINFOW* info, LRESULT* pResult) {
    if (info && m_pToolTip && info->hdr.hwndFrom == m_pToolTip->m_hWnd && m_nTipRequested == 1) {
        CString text;
        GetWindowText(text);
        const int length = text.GetLength();
        // For "abc" this allocates six characters, three of text and three zeros.
        auto* buffer = new WCHAR[static_cast<std::size_t>(length) + 3];
        std::memcpy(buffer, static_cast<LPCWSTR>(text), sizeof(WCHAR) * static_cast<std::size_t>(length));
        buffer[length] = 0;
        buffer[length + 1] = 0;
        buffer[length + 2] = 0;
        delete[] m_pszTipText;
        // The tooltip reads the text through this pointer after the handler returns, so the buffer
        // stays in a member until the next request or the destructor frees it.
        m_pszTipText = buffer;
        info->lpszText = m_pszTipText;
        if (pResult) *pResult = 1;
        ToolTipToTop();
        return TRUE;
    }
    if (pResult) *pResult = 0;
    return FALSE;
}

BOOL Qv_CDropDownEdit::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
    return GetToolTipText(reinterpret_cast<NMTTDISPINFOW*>(pNMHDR), pResult);
}
