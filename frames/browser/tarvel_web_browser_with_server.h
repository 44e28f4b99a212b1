// A window holding the browser control, bound to one named report server of the reports
// bridge: it navigates to the server's pages, posts XML to them, lets its client watch and
// redirect navigations, and, for a failed server, logs the server's errors and shows the
// error page instead. It can stand as a static placeholder until the browser is needed.
#pragma once

#include "frames/browser/web_browser_client.h"
#include "mfc/afxwin.h"
#include "mfc/ole_control.h"

class AF_CTarvelWebBrowserWithServer : public CWnd {
public:
    explicit AF_CTarvelWebBrowserWithServer(CString& strServerName);
    ~AF_CTarvelWebBrowserWithServer() override = default;

    using CWnd::Create;
    bool Create(CRect& rect, UINT nID, CWnd* pParent, AF_IWebBrowserClient* pClient);
    bool CreateAsStatic(CRect& rect, UINT nID, CWnd* pParent, AF_IWebBrowserClient* pClient);
    void ReCreateAsWebBrowserIfNeeded(AF_IWebBrowserClient* pClient);
    void ControlledDestroy();
    void ClearBrowserClient() { m_pClient = nullptr; }
    bool AddServer(CString& strName, CString& strFolder);

    void NavigateTo(const CString& strURL);
    void AoNavigateFrame(const CString& strURL, const CString& strFrame, BOOL bRelative);
    void AspxNavigateTo(const CString& strPage);
    void AspxNavigateWithXMLTo(const CString& strPage, const CString& strXML);
    void SetHTML(CString&) {}
    void UpdateSize(UINT, int, int) {}

    // After each completed document; nothing here.
    virtual void AddCustomHandlers() {}

    static const CString c_ServerException;
    static const CString c_ServerErrorURLFormat;
    static const CString cCalderStudioServerErrorLogFileName;

protected:
    CString GetServerUrl();
    CString ProcessServerError();
    void EscapeXMLChars(CString& strText);

    void OnNavigateComplete(IDispatch* pDisp, VARIANT* URL);
    void OnDocumentComplete(IDispatch* pDisp, VARIANT* URL);
    void OnBeforeNavigate(IDispatch* pDisp, VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName,
                          VARIANT* PostData, VARIANT* Headers, VARIANT_BOOL* Cancel);
    void OnProgressChange(long nProgress, long nProgressMax);

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // The control's browser interface, referenced; null without a control.
    IWebBrowser2* Browser();
    void Navigate(const CString& strURL, const CString* pTarget, VARIANT* pPostData, const CString* pHeaders);

    BOOL m_bIsStatic = FALSE;
    AF_IWebBrowserClient* m_pClient = nullptr;
    CString m_strServerName;
};

// The short error text as it goes into the error page's address: UTF-8, every byte but the
// unreserved characters (letters, digits, "-", ".", "_", "~") percent-encoded.
CString AF_EncodeServerErrorText(const CString& strText);
