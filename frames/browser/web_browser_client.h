// The callbacks through which the report browser tells its owner of navigations, and a
// client that answers them neutrally and installs the owner's UI handler on every document.
#pragma once

#include "mfc/afxwin.h"
#include "win32/web_browser.h"

class AF_IWebBrowserClient {
public:
    virtual void BrowserNavComplete(CString& strURL, BOOL bFrame) = 0;
    virtual void BrowserDocComplete(CString& strURL, BOOL bFrame) = 0;
    // TRUE cancels the top-level navigation.
    virtual BOOL BrowserBeforeNav(CString& strURL, CString& strSecond) = 0;
    virtual BOOL BrowserShouldOverrideFrameNavigation(CString& strURL, CString& strTargetFrame) = 0;
    // TRUE: navigate to strNewURL instead; FALSE: only cancel.
    virtual BOOL BrowserOverrideFrameNavigation(CString& strURL, CString& strTargetFrame, CString& strServerBaseURL,
                                                CString& strNewURL) = 0;
    virtual void BrowserProgressChange(LONG nProgress, LONG nProgressMax) = 0;

protected:
    ~AF_IWebBrowserClient() = default;
};

class AF_ACustomUIWebBrowserClient : public AF_IWebBrowserClient {
public:
    void BrowserNavComplete(CString&, BOOL) override {}
    void BrowserDocComplete(CString& strURL, BOOL bFrame) override;
    BOOL BrowserBeforeNav(CString&, CString&) override { return FALSE; }
    BOOL BrowserShouldOverrideFrameNavigation(CString&, CString&) override { return FALSE; }
    BOOL BrowserOverrideFrameNavigation(CString&, CString&, CString&, CString&) override { return FALSE; }
    void BrowserProgressChange(LONG, LONG) override {}

    virtual IDocHostUIHandler* GetDocHostUIHandler() = 0;
    virtual CWnd* GetBrowserWnd() = 0;

protected:
    ~AF_ACustomUIWebBrowserClient() = default;
    HRESULT SetUIHandler();
};
