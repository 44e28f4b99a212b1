#include "frames/browser/html_ctrl.h"

#include "mfc/extension_module.h"
#include "mfc/static.h"
#include "win32/detail/browser_url.h"
#include "win32/modules.h"

IMPLEMENT_DYNAMIC(AF_CHtmlCtrl, CHtmlView)

BEGIN_MESSAGE_MAP(AF_CHtmlCtrl, CHtmlView)
ON_WM_DESTROY()
ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {
// A page of one of the process's own modules, by res:, is the only kind trusted with commands.
bool IsOwnResourcePage(const CString& url) {
    auto address = win32::detail::ParseResUrl(std::u16string_view(url, static_cast<size_t>(url.GetLength())));
    return address && ::GetModuleHandleW(address->module.c_str()) != nullptr;
}
}  // namespace

BOOL AF_CHtmlCtrl::CreateFromStatic(UINT nID, CWnd* pParent) {
    CStatic wndStatic;
    if (pParent == nullptr || !wndStatic.SubclassDlgItem(nID, pParent)) return FALSE;
    CRect rc;
    wndStatic.GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    wndStatic.DestroyWindow();
    return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, pParent, nID, nullptr);
}

BOOL AF_CHtmlCtrl::LoadAndReplaceFromResource(UINT nID) {
    WCHAR name[260];
    if (::GetModuleFileNameW(AfxGetResourceHandle(), name, 260) == 0) return FALSE;
    CString url;
    url.Format(u"res://%s/%d", name, nID);
    Navigate2(url, 0, nullptr, nullptr, nullptr, 0);
    return TRUE;
}

void AF_CHtmlCtrl::OnBeforeNavigate2(LPCWSTR lpszURL, DWORD, LPCWSTR, CByteArray&, LPCWSTR, BOOL* pbCancel) {
    static const WCHAR kApp[] = u"app:";
    CString url(lpszURL ? lpszURL : u"");
    if (url.GetLength() >= 4 && url.Left(4).CompareNoCase(kApp) == 0) {
        // Only a page of our own resources, at the top level, may run a command; an "app:"
        // link anywhere else goes nowhere.
        if (IsTopLevelNavigation() && IsOwnResourcePage(GetLocationURL())) OnAppCmd(static_cast<LPCWSTR>(url) + 4);
        *pbCancel = TRUE;
    }
}

void AF_CHtmlCtrl::OnAppCmd(LPCWSTR) {}

void AF_CHtmlCtrl::OnDestroy() {
    if (m_pBrowserApp) {
        m_pBrowserApp->Release();
        m_pBrowserApp = nullptr;
    }
    CWnd::OnDestroy();
}

int AF_CHtmlCtrl::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    return CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
