#include "frames/browser/web_browser_client.h"

void AF_ACustomUIWebBrowserClient::BrowserDocComplete(CString&, BOOL) { SetUIHandler(); }

HRESULT AF_ACustomUIWebBrowserClient::SetUIHandler() {
    CWnd* wnd = GetBrowserWnd();
    IDocHostUIHandler* handler = GetDocHostUIHandler();
    if (wnd == nullptr || handler == nullptr) return E_FAIL;
    IUnknown* control = wnd->GetControlUnknown();
    IWebBrowser2* browser = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))))
        return E_FAIL;
    HRESULT hr = S_OK;
    IDispatch* document = nullptr;
    if (SUCCEEDED(browser->get_Document(&document)) && document != nullptr) {
        ICustomDoc* custom = nullptr;
        if (SUCCEEDED(document->QueryInterface(IID_ICustomDoc, reinterpret_cast<void**>(&custom)))) {
            hr = custom->SetUIHandler(handler);
            custom->Release();
        }
        document->Release();
    }
    browser->Release();
    return hr;
}
