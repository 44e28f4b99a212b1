/*
 * Routes commands through a class's chain of message maps, lets update handlers set the state of
 * menu items or windows, and keeps a nested wait cursor. DoUpdate sends the CCmdUI through
 * OnCmdMsg as pExtra; a handler's Enable call sets m_bEnableChanged, and without one a second
 * OnCmdMsg can ask whether a command handler exists.
 */
#include "mfc/cmd_target.h"

#include "mfc/menu.h"

#include "mfc/wnd.h"
#include "win32/cursors.h"
#include "win32/icons.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The wait cursor: the first Begin shows the system's wait cursor and remembers the cursor it
// replaced; the matching last End puts that one back. Counts nest per thread.
namespace {
thread_local int t_waitCursorCount = 0;
thread_local HCURSOR t_cursorBeforeWait = nullptr;

HCURSOR WaitCursor() { return ::LoadCursorW(nullptr, IDC_WAIT); }
}  // namespace

void CCmdTarget::BeginWaitCursor() {
    HCURSOR before = ::SetCursor(WaitCursor());
    // A nested Begin must not store its cursor: that would be the wait cursor itself, and the last
    // End would restore it.
    if (t_waitCursorCount++ == 0) t_cursorBeforeWait = before;
}
void CCmdTarget::EndWaitCursor() {
    // An unmatched End is ignored; a negative count would keep the next Begin from saving the
    // cursor.
    if (t_waitCursorCount == 0) return;
    if (--t_waitCursorCount == 0) {
        ::SetCursor(t_cursorBeforeWait);
        t_cursorBeforeWait = nullptr;
    }
}
// After something else changed the cursor (a dialog, a message box) during the wait.
void CCmdTarget::RestoreWaitCursor() {
    if (t_waitCursorCount > 0) ::SetCursor(WaitCursor());
}

// ---- message maps ---------------------------------------------------------------------------

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // The null pfn ends AfxFindMessageEntry's scan, and the null base getter below ends OnCmdMsg's
    // walk.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID) {
    for (; lpEntry && lpEntry->pfn; ++lpEntry) {
        // A registered message gets its number at run time, so it is read through the pointer at
        // each lookup.
        UINT message = lpEntry->pnRegisteredMessage ? *lpEntry->pnRegisteredMessage : lpEntry->nMessage;
        if (message == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The message travels in the high word of nCode; none means WM_COMMAND.
    UINT message = 0;
    UINT code = static_cast<UINT>(nCode);
    if (nCode != CN_UPDATE_COMMAND_UI) {
        // For example, 0x004E0005 splits into message 0x4E (WM_NOTIFY) and code 5. The update code
        // is kept whole.
        message = HIWORD(static_cast<DWORD>(nCode));
        code = LOWORD(static_cast<DWORD>(nCode));
    }
    if (message == 0) message = WM_COMMAND;

    // The walk goes from the most derived map to the base, so a derived entry hides a base entry
    // for the same command.
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(map->lpEntries, message, code, nID);
        if (!entry) continue;
        // With pHandlerInfo the call is a query: it reports the match and runs nothing.
        if (pHandlerInfo) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = entry;
            return TRUE;
        }
        mfc::detail::MsgCall call{this, message, 0, 0, nID, pExtra, 0};
        // The thunk's answer is final: FALSE does not lead on to the base maps.
        return entry->pfn(call);
    }
    return FALSE;
}

// ---- CCmdUI ---------------------------------------------------------------------------------

void CCmdUI::Enable(BOOL bOn) {
    m_bEnabled = bOn;
    // Set for FALSE as well as TRUE, as it records that a handler decided.
    m_bEnableChanged = TRUE;
    if (m_pMenu && m_pMenu->m_hMenu)
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
}

void CCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    if (m_pMenu && m_pMenu->m_hMenu)
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL bOn) { SetCheck(bOn ? 1 : 0); }

void CCmdUI::SetText(LPCWSTR lpszText) {
    if (m_pMenu && m_pMenu->m_hMenu) {
        // ModifyMenuW replaces the item's flags, so the grayed, disabled and checked bits are
        // carried over.
        UINT state = ::GetMenuState(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED | MF_CHECKED);
        ::ModifyMenuW(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
        return;
    }
    if (m_pOther && m_pOther->m_hWnd) m_pOther->SetWindowText(lpszText);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (!pTarget) return FALSE;
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    // A handler that only called SetCheck or SetText also gets here, so its item is still disabled
    // when no command handler exists.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        if (!pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info)) Enable(FALSE);
    }
    // Tells whether an update handler answered, not whether the item is enabled.
    return handled;
}
