// CCmdTarget: the base of every framework object that receives commands and messages.
#pragma once

#include "mfc/message_map.h"
#include "mfc/object.h"

class CWnd;
class CMenu;

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command through the message map. nCode is CN_COMMAND, CN_UPDATE_COMMAND_UI
    // (pExtra a CCmdUI*), a control notification code, or MAKELONG(code, message) for
    // WM_NOTIFY and reflected messages (pExtra an AFX_NOTIFY* for notifications). With
    // pHandlerInfo, the handler is reported there and not called. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Shows the wait cursor while a long operation runs (counts nest).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    // The root of every map chain: no entries and no base.
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// Lets a command's update handler enable, check or name the user-interface item of a command.
class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCWSTR lpszText);
    // Lets the next command target in the route see the update too.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's update handler; without one (and bDisableIfNoHndler) the item is
    // disabled when the target has no command handler either. TRUE when a handler ran.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CWnd* m_pOther = nullptr;  // the control that shows the command, when not a menu
    CMenu* m_pMenu = nullptr;  // the popup menu whose item at m_nIndex shows the command
    CMenu* m_pSubMenu = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    // What the handlers set (kept so that owners without a control can read it back).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};
