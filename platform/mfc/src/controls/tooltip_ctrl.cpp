#include "mfc/tooltip_ctrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "mfc/extension_module.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

namespace {

LPARAM Param(const void* p) { return reinterpret_cast<LPARAM>(p); }

}  // namespace

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
    return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, AfxGetSafeHwnd(pParentWnd), nullptr);
}

void CToolTipCtrl::FillInToolInfo(TOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TOOLINFOW{};
    ti.cbSize = sizeof(TOOLINFOW);
    HWND hwnd = AfxGetSafeHwnd(pWnd);
    if (nIDTool == 0) {
        ti.hwnd = ::GetParent(hwnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(hwnd);
    } else {
        ti.hwnd = hwnd;
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd || nIDText == 0) return FALSE;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, Param(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd) return FALSE;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (lpRectTool) ti.rect = *lpRectTool;
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, Param(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, Param(&ti));
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
    FillInToolInfo(ToolInfo, pWnd, nIDTool);
    ToolInfo.szText[0] = u'\0';
    ToolInfo.lpszText = ToolInfo.szText;
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, Param(static_cast<TOOLINFOW*>(&ToolInfo))));
}

BOOL CToolTipCtrl::GetToolInfo(LPTOOLINFOW lpToolInfo) const {
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, Param(lpToolInfo)));
}

void CToolTipCtrl::SetToolInfo(LPTOOLINFOW lpToolInfo) { SendMessage(TTM_SETTOOLINFOW, 0, Param(lpToolInfo)); }

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    if (!lpRect) return;
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, Param(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // Callback texts have no fixed limit: a buffer as large as the control reads.
    std::vector<WCHAR> buffer(1024, u'\0');
    ti.lpszText = buffer.data();
    SendMessage(TTM_GETTEXTW, buffer.size(), Param(&ti));
    str = buffer.data();
}

void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, Param(&ti));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
    TOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, Param(&ti));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFOW lpToolInfo) const {
    if (!pWnd || !lpToolInfo) return FALSE;
    TTHITTESTINFOW hit{};
    hit.hwnd = pWnd->m_hWnd;
    hit.pt = POINT{pt.x, pt.y};
    hit.ti.cbSize = sizeof(TOOLINFOW);
    hit.ti.lpszText = lpToolInfo->lpszText;
    if (!SendMessage(TTM_HITTESTW, 0, Param(&hit))) return FALSE;
    // The caller's block may be one of the shorter layouts.
    const UINT size = std::min<UINT>(lpToolInfo->cbSize ? lpToolInfo->cbSize : TTTOOLINFOW_V3_SIZE, TTTOOLINFOW_V3_SIZE);
    hit.ti.cbSize = lpToolInfo->cbSize;
    std::memcpy(lpToolInfo, &hit.ti, size);
    return TRUE;
}

BOOL CToolTipCtrl::GetCurrentTool(LPTOOLINFOW lpToolInfo) const {
    return static_cast<BOOL>(SendMessage(TTM_GETCURRENTTOOLW, 0, Param(lpToolInfo)));
}
