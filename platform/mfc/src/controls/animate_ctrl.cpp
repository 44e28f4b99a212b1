#include "mfc/animate_ctrl.h"

#include "mfc/extension_module.h"

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(ANIMATE_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCWSTR lpszName) {
    HINSTANCE module = AfxFindResourceHandle(lpszName, u"AVI");
    return static_cast<BOOL>(
        SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(lpszName)));
}
