// The device contexts of windows: CPaintDC (BeginPaint/EndPaint), CClientDC and CWindowDC
// (GetDC/GetWindowDC and ReleaseDC). Each gives its context back in its destructor.
#pragma once

#include "mfc/dc.h"
#include "mfc/wnd.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;
    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;
};

class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    HWND m_hWnd;
};

class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};
