// CControlBar: the framework's base of bars docked in a frame. It keeps the frame's status
// line in step with the tool under the pointer (SetStatusText) and passes the notifications
// and commands it does not handle itself on to its owner.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/geometry.h"
#include "mfc/wnd.h"

class CFrameWnd;

// The bar's own styles, kept in m_dwStyle (and out of the window's style).
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override = default;

    // nHit (a string id) goes to the owner's status line as WM_SETMESSAGESTRING; -1 ends a
    // prompt this bar set (WM_POPMESSAGESTRING with the idle message). TRUE when the line changed.
    virtual BOOL SetStatusText(INT_PTR nHit);

    // The bar's size when docked: the frame lays its bars out with it (CFrameWnd::RecalcLayout).
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Brings the bar's items up to date from their commands' update handlers in pTarget; the
    // bar answers WM_IDLEUPDATECMDUI with it. Nothing here.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

    DWORD m_dwStyle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // A prompt of this bar is on the status line.
    BOOL m_bStatusSet;
};
