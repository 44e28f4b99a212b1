// The framework's tooltip state: per module (the filter EnableToolTips installs) and per
// module and thread (the tooltip control the filter created, the tool last hit and the
// control bar whose prompt is on the status line).
#pragma once

#include "win32/tooltips.h"
#include "win32/user_types.h"

class CControlBar;
class CToolTipCtrl;
class CWnd;

// The first, shortest tool layout (up to the text): what the framework's hit tests fill.
struct AFX_OLDTOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPWSTR lpszText;
};
static_assert(sizeof(AFX_OLDTOOLINFO) == TTTOOLINFOW_V1_SIZE);

struct AFX_MODULE_STATE {
    // Set by the first EnableToolTips; CWnd::PreTranslateMessage calls it for every message.
    void (*m_pfnFilterToolTipMessage)(MSG* pMsg, CWnd* pWnd) = nullptr;
};

struct AFX_MODULE_THREAD_STATE {
    // The thread's tooltip control, made by the first filtered mouse message; the state owns it.
    CToolTipCtrl* m_pToolTip = nullptr;
    // The window and code of the last hit (-1: none), and the tool then added.
    CWnd* m_pLastHit = nullptr;
    INT_PTR m_nLastHit = -1;
    TOOLINFOW* m_pLastInfo = nullptr;
    // The control bar whose prompt the status line shows, and the prompt's id.
    CControlBar* m_pLastStatus = nullptr;
    INT_PTR m_nLastStatus = -1;

    AFX_MODULE_THREAD_STATE();
    ~AFX_MODULE_THREAD_STATE();
    AFX_MODULE_THREAD_STATE(const AFX_MODULE_THREAD_STATE&) = delete;
    AFX_MODULE_THREAD_STATE& operator=(const AFX_MODULE_THREAD_STATE&) = delete;

private:
    TOOLINFOW m_lastInfo{};
};

AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_THREAD_STATE* AfxGetModuleThreadState();

namespace mfc::detail {
// The calling thread's state if it exists and is not yet destroyed (thread exit), else null.
AFX_MODULE_THREAD_STATE* ExistingModuleThreadState();
}  // namespace mfc::detail

// Window flags (CWnd::m_nFlags).
inline constexpr UINT WF_TOOLTIPS = 0x0001;  // EnableToolTips
inline constexpr UINT WF_TEMPHIDE = 0x0002;
inline constexpr UINT WF_STAYDISABLED = 0x0004;
inline constexpr UINT WF_MODALLOOP = 0x0008;
inline constexpr UINT WF_CONTINUEMODAL = 0x0010;
inline constexpr UINT WF_OLECTLCONTAINER = 0x0100;
inline constexpr UINT WF_TRACKINGTOOLTIPS = 0x0400;  // EnableTrackingToolTips

// The framework's own tool flags: kept in a hit test's answer, taken out before the tool
// reaches the control. TTF_ALWAYSTIP shows the tip even when the top-level parent is inactive.
inline constexpr UINT TTF_NOTBUTTON = 0x10000000;
inline constexpr UINT TTF_ALWAYSTIP = 0x80000000;
