// Enables or disables every descendant of a window except the controls whose ids it is told
// to leave alone, and whatever lies inside those.
#pragma once

#include <vector>

#include "mfc/afxwin.h"

class AF_CWindowDisabler {
public:
    explicit AF_CWindowDisabler(CWnd* window);
    AF_CWindowDisabler(CWnd* window, const std::vector<UINT>& exceptions);

    void EnableChildWindows(BOOL enable);

private:
    static BOOL EnumChildProc(HWND hwnd, LPARAM lParam);
    bool IsException(HWND hwnd) const;
    bool InsideException(HWND hwnd) const;

    CWnd* m_pWnd;
    std::vector<UINT> m_exceptions;
    BOOL m_bEnable = TRUE;
};
