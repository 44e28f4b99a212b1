// CWnd's construction and its members over the window manager's functions.

#include "mfc/wnd.h"

// Puts an object face on window handles: the methods pass m_hWnd to the window manager and turn
// handles that come back into CWnd pointers through FromHandle. The constructor starts with no
// handle, so a window has to be attached before most of these calls mean anything. Destruction
// undoes that link and also clears the thread's tooltip state, which remembers the last window hit
// by address.
CWnd::CWnd() : m_hWnd(nullptr), m_nFlags(0), m_pfnSuper(nullptr) {}

CWnd::~CWnd() {
    // Only the object that the permanent map lists for the handle destroys the window; another
    // wrapper around the same handle just lets go of it.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd)) {
        // The window outlives its object otherwise; its messages now reach CWnd's handlers only.
        DestroyWindow();
    }
    if (m_hWnd) Detach();
    // A later window at the same address must count as a new hit.
    AFX_MODULE_THREAD_STATE* tips = mfc::detail::ExistingModuleThreadState();
    // Clearing the pointer is enough, as FilterToolTipMessage sees a new hit when either the
    // window or the code differs.
    if (tips && tips->m_pLastHit == this) tips->m_pLastHit = nullptr;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
// Without an owner the parent stands in, as the framework documents.
CWnd* CWnd::GetOwner() const {
    if (m_hWndOwner) return FromHandle(m_hWndOwner);
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}
CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd) return nullptr;
    HWND top = m_hWnd;
    // Tested by style because GetParent returns the owner for a pop-up, and the climb must end at
    // the pop-up itself.
    while ((::GetWindowLongW(top, GWL_STYLE) & WS_CHILD) != 0) {
        HWND parent = ::GetParent(top);
        if (!parent) break;
        top = parent;
    }
    return FromHandle(top);
}

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    if (phWnd) *phWnd = ::GetDlgItem(m_hWnd, nID);
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd); }

void CWnd::SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
int CWnd::GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
    // Read straight into the string's own buffer: a long text is then copied once.
    const int length = ::GetWindowTextLengthW(m_hWnd);
    LPWSTR buffer = rString.GetBuffer(length);
    // The count includes the terminator: for "abc" length is 3, 4 is passed and 3 comes back.
    const int copied = ::GetWindowTextW(m_hWnd, buffer, length + 1);
    rString.ReleaseBufferSetLength(copied > 0 ? copied : 0);
}
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE)); }

namespace {
BOOL Modify(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd) {
    DWORD style = static_cast<DWORD>(::GetWindowLongW(hWnd, index));
    // Removal comes first, so a bit in both masks ends up set: style 5, remove 1, add 3 gives 7.
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // FALSE here means nothing needed changing.
    if (style == newStyle) return FALSE;
    ::SetWindowLongW(hWnd, index, static_cast<LONG>(newStyle));
    return TRUE;
}
}  // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd) { return Modify(m_hWnd, GWL_STYLE, dwRemove, dwAdd); }
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd) { return Modify(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd); }

void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    // A null parent makes the desktop the new parent.
    HWND old = ::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr);
    return old ? FromHandle(old) : nullptr;
}
