// CWnd: the framework's window object, attached to a window handle.
#pragma once

#include "mfc/cmd_target.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // Call it on a valid object only; for a pointer that may be null use AfxGetSafeHwnd.
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Connects the object to an existing window (FALSE when it already has one or the handle is null).
    BOOL Attach(HWND hwnd);
    HWND Detach();

    // The object permanently attached to a window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    HWND m_hWnd;
};

// The window of an object that may be null.
inline HWND AfxGetSafeHwnd(const CWnd* wnd) { return wnd ? wnd->m_hWnd : nullptr; }
