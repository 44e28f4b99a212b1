// CControlBar: the framework's base of bars docked in a frame. It keeps the frame's status
// line in step with the tool under the pointer (SetStatusText) and passes the notifications
// and commands it does not handle itself on to its owner.
#pragma once

#include "mfc/wnd.h"

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override = default;

    // nHit (a string id) goes to the owner's status line as WM_SETMESSAGESTRING; -1 ends a
    // prompt this bar set (WM_POPMESSAGESTRING with the idle message). TRUE when the line changed.
    virtual BOOL SetStatusText(INT_PTR nHit);

    DWORD m_dwStyle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A prompt of this bar is on the status line.
    BOOL m_bStatusSet;
};
