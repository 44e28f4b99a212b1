#include "mfc/html_view.h"

#include <cstring>

#include "win32/focus.h"
#include "win32/hit_testing.h"

IMPLEMENT_DYNAMIC(CHtmlView, CView)

BEGIN_MESSAGE_MAP(CHtmlView, CView)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CHtmlView, CView)
ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_BEFORENAVIGATE2, &CHtmlView::BeforeNavigate2,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_NAVIGATECOMPLETE2, &CHtmlView::NavigateComplete2,
         VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(CHtmlView, AFX_IDW_PANE_FIRST, DISPID_DOCUMENTCOMPLETE, &CHtmlView::DocumentComplete,
         VTS_DISPATCH VTS_PVARIANT)
END_EVENTSINK_MAP()

CHtmlView::~CHtmlView() {
    if (m_pBrowserApp) m_pBrowserApp->Release();
}

BOOL CHtmlView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext)) return FALSE;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    if (!m_wndBrowser.CreateControl(u"Shell.Explorer.2", lpszWindowName, WS_VISIBLE | WS_CHILD, client, this,
                                    AFX_IDW_PANE_FIRST)) {
        DestroyWindow();
        return FALSE;
    }
    IUnknown* unknown = m_wndBrowser.GetControlUnknown();
    if (unknown == nullptr ||
        FAILED(unknown->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&m_pBrowserApp)))) {
        m_pBrowserApp = nullptr;
        m_wndBrowser.DestroyWindow();
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CHtmlView::Navigate2(LPCWSTR lpszURL, DWORD dwFlags, LPCWSTR lpszTargetFrameName, LPCWSTR lpszHeaders,
                          LPVOID lpvPostData, DWORD dwPostDataLen) {
    if (m_pBrowserApp == nullptr || lpszURL == nullptr) return;
    VARIANT url, flags, target, post, headers;
    for (VARIANT* v : {&url, &flags, &target, &post, &headers}) VariantInit(v);
    url.vt = VT_BSTR;
    url.bstrVal = SysAllocString(lpszURL);
    flags.vt = VT_I4;
    flags.lVal = static_cast<LONG>(dwFlags);
    if (lpszTargetFrameName) {
        target.vt = VT_BSTR;
        target.bstrVal = SysAllocString(lpszTargetFrameName);
    }
    if (lpszHeaders) {
        headers.vt = VT_BSTR;
        headers.bstrVal = SysAllocString(lpszHeaders);
    }
    if (lpvPostData && dwPostDataLen > 0) {
        post.vt = VT_ARRAY | VT_UI1;
        post.parray = SafeArrayCreateVector(VT_UI1, 0, dwPostDataLen);
        if (post.parray) std::memcpy(post.parray->pvData, lpvPostData, dwPostDataLen);
        else post.vt = VT_EMPTY;
    }
    m_pBrowserApp->Navigate2(&url, &flags, &target, &post, &headers);
    for (VARIANT* v : {&url, &flags, &target, &post, &headers}) VariantClear(v);
}

CString CHtmlView::GetLocationURL() const {
    CString s;
    if (m_pBrowserApp == nullptr) return s;
    BSTR b = nullptr;
    if (SUCCEEDED(m_pBrowserApp->get_LocationURL(&b)) && b) s = CString(b, static_cast<int>(SysStringLen(b)));
    SysFreeString(b);
    return s;
}

IDispatch* CHtmlView::GetHtmlDocument() const {
    IDispatch* d = nullptr;
    if (m_pBrowserApp && FAILED(m_pBrowserApp->get_Document(&d))) d = nullptr;
    return d;
}

void CHtmlView::OnBeforeNavigate2(LPCWSTR, DWORD, LPCWSTR, CByteArray&, LPCWSTR, BOOL*) {}
void CHtmlView::OnNavigateComplete2(LPCWSTR) {}
void CHtmlView::OnDocumentComplete(LPCWSTR) {}

void CHtmlView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_wndBrowser.m_hWnd) ::MoveWindow(m_wndBrowser.m_hWnd, 0, 0, cx, cy, TRUE);
}

void CHtmlView::OnDestroy() {
    if (m_pBrowserApp) {
        m_pBrowserApp->Release();
        m_pBrowserApp = nullptr;
    }
    CView::OnDestroy();
}

namespace {
CString TextOf(const VARIANT* v) {
    if (v && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    if (v == nullptr || v->vt != VT_BSTR || v->bstrVal == nullptr) return CString();
    return CString(v->bstrVal, static_cast<int>(SysStringLen(v->bstrVal)));
}
}  // namespace

void CHtmlView::BeforeNavigate2(IDispatch* pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                                VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel) {
    CString url = TextOf(URL), target = TextOf(TargetFrameName), headers = TextOf(Headers);
    DWORD flags = (Flags && Flags->vt == VT_I4) ? static_cast<DWORD>(Flags->lVal) : 0;
    CByteArray posted;
    if (PostData && PostData->vt == (VT_ARRAY | VT_UI1) && PostData->parray) {
        SAFEARRAY* a = PostData->parray;
        posted.SetSize(static_cast<INT_PTR>(a->rgsabound[0].cElements));
        if (a->rgsabound[0].cElements > 0) std::memcpy(posted.GetData(), a->pvData, a->rgsabound[0].cElements);
    }
    BOOL cancel = FALSE;
    IWebBrowser2* top = m_pBrowserApp;
    m_bTopLevelNavigation = top != nullptr && pDisp == static_cast<IDispatch*>(top);
    OnBeforeNavigate2(url, flags, target.IsEmpty() ? nullptr : static_cast<LPCWSTR>(target), posted, headers, &cancel);
    m_bTopLevelNavigation = FALSE;
    if (Cancel) *Cancel = cancel ? VARIANT_TRUE : VARIANT_FALSE;
}

void CHtmlView::NavigateComplete2(IDispatch*, VARIANT* URL) { OnNavigateComplete2(TextOf(URL)); }
void CHtmlView::DocumentComplete(IDispatch*, VARIANT* URL) { OnDocumentComplete(TextOf(URL)); }
