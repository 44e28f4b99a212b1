// The framework's HTML view: a view holding the browser control ("Shell.Explorer.2") over its
// whole client area, with the browser's navigation events as virtual functions.
#pragma once

#include "mfc/afxres.h"
#include "mfc/array.h"
#include "mfc/ole_control.h"
#include "mfc/view.h"
#include "win32/web_browser.h"

// The browser control inside the view has the id AFX_IDW_PANE_FIRST.

class CHtmlView : public CView {
    DECLARE_DYNAMIC(CHtmlView)
public:
    CHtmlView() = default;
    ~CHtmlView() override;

    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID, CCreateContext* pContext = nullptr) override;

    void Navigate2(LPCWSTR lpszURL, DWORD dwFlags = 0, LPCWSTR lpszTargetFrameName = nullptr,
                   LPCWSTR lpszHeaders = nullptr, LPVOID lpvPostData = nullptr, DWORD dwPostDataLen = 0);
    CString GetLocationURL() const;
    IDispatch* GetHtmlDocument() const;  // referenced; null without a document

    // Called before every navigation (frames too); set *pbCancel to stop it.
    virtual void OnBeforeNavigate2(LPCWSTR lpszURL, DWORD nFlags, LPCWSTR lpszTargetFrameName,
                                   CByteArray& baPostedData, LPCWSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCWSTR strURL);
    virtual void OnDocumentComplete(LPCWSTR lpszURL);

    IWebBrowser2* m_pBrowserApp = nullptr;
    CWnd m_wndBrowser;

protected:
    // True inside OnBeforeNavigate2 when the navigation is the top-level document's.
    BOOL IsTopLevelNavigation() const { return m_bTopLevelNavigation; }

    // The browser control covers the view, so the view itself draws nothing.
    void OnDraw(CDC*) override {}

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    void BeforeNavigate2(IDispatch* pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                         VARIANT* Headers, VARIANT_BOOL* Cancel);
    void NavigateComplete2(IDispatch* pDisp, VARIANT* URL);
    void DocumentComplete(IDispatch* pDisp, VARIANT* URL);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    BOOL m_bTopLevelNavigation = FALSE;
};
