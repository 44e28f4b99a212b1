// CControlBar: the framework's base of bars docked in a frame. It keeps the frame's status
// line in step with the tool under the pointer (SetStatusText) and passes the notifications
// and commands it does not handle itself on to its owner.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/geometry.h"
#include "mfc/size_parent.h"
#include "mfc/wnd.h"

// Control-bar styles (m_dwStyle): the side a bar docks to and the borders it draws.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_TOOLTIPS = 0x0010;
inline constexpr DWORD CBRS_FLYBY = 0x0020;
inline constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
inline constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CFrameWnd;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override = default;

    // nHit (a string id) goes to the owner's status line as WM_SETMESSAGESTRING; -1 ends a
    // prompt this bar set (WM_POPMESSAGESTRING with the idle message). TRUE when the line changed.
    virtual BOOL SetStatusText(INT_PTR nHit);

    // ---- docking (control_bar_layout.cpp) ----
    // The bar's size docked along a side: by default nothing across it and, stretched, the
    // whole length of the side.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Brings the bar's commands up to date against the frame; called at idle while visible.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);

    DWORD m_dwStyle;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Bars are of the framework's bar class unless they name another; siblings never paint
    // over them.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // A visible docked bar takes its fixed size off its side of what is left and goes there.
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    // A prompt of this bar is on the status line.
    BOOL m_bStatusSet;
};
