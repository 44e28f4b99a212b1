#include "frames/browser/tarvel_web_browser_with_server.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/reports_bridge.h"
#include "host/utilities.h"
#include "win32/crt_wide_streams.h"
#include "win32/files.h"
#include "win32/handles.h"

using Brannock::Reports::Generator::TarvelWebServer;

const CString AF_CTarvelWebBrowserWithServer::c_ServerException(u" Server Exception\n\r");
const CString AF_CTarvelWebBrowserWithServer::c_ServerErrorURLFormat(
    u"ServerError.html?error=Server did not load: \"%s\"");
const CString AF_CTarvelWebBrowserWithServer::cCalderStudioServerErrorLogFileName(u"webErrors.txt");

namespace {
constexpr UINT kBrowserEventsId = 777;
constexpr LONGLONG kLogRestartBytes = 1000000;

CString TextOf(const VARIANT* v) {
    if (v && v->vt == (VT_BYREF | VT_VARIANT)) v = v->pvarVal;
    if (v == nullptr || v->vt != VT_BSTR || v->bstrVal == nullptr) return CString();
    return CString(v->bstrVal, static_cast<int>(SysStringLen(v->bstrVal)));
}

VARIANT BstrVariant(const CString& s) {
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(s, static_cast<UINT>(s.GetLength()));
    return v;
}

// The size of a file, or -1 when there is none.
LONGLONG FileSize(const CString& path) {
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    DWORD high = 0;
    DWORD low = GetFileSize(h, &high);
    CloseHandle(h);
    return (static_cast<LONGLONG>(high) << 32) | low;
}
}  // namespace

CString AF_EncodeServerErrorText(const CString& strText) {
    std::string utf8;
    JmStringToUTF8(strText, utf8);
    static const char hex[] = "0123456789ABCDEF";
    CString out;
    for (unsigned char c : utf8) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<WCHAR>(c);
        } else {
            out += u'%';
            out += static_cast<WCHAR>(hex[c >> 4]);
            out += static_cast<WCHAR>(hex[c & 0xF]);
        }
    }
    return out;
}

BEGIN_MESSAGE_MAP(AF_CTarvelWebBrowserWithServer, CWnd)
END_MESSAGE_MAP()

// The control's events reach this window's own map whatever id Create was given (see
// ole_control.h): the map names the id the control once had.
BEGIN_EVENTSINK_MAP(AF_CTarvelWebBrowserWithServer, CWnd)
ON_EVENT(AF_CTarvelWebBrowserWithServer, kBrowserEventsId, DISPID_NAVIGATECOMPLETE2,
         &AF_CTarvelWebBrowserWithServer::OnNavigateComplete, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(AF_CTarvelWebBrowserWithServer, kBrowserEventsId, DISPID_DOCUMENTCOMPLETE,
         &AF_CTarvelWebBrowserWithServer::OnDocumentComplete, VTS_DISPATCH VTS_PVARIANT)
ON_EVENT(AF_CTarvelWebBrowserWithServer, kBrowserEventsId, DISPID_BEFORENAVIGATE2,
         &AF_CTarvelWebBrowserWithServer::OnBeforeNavigate,
         VTS_DISPATCH VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PVARIANT VTS_PBOOL)
ON_EVENT(AF_CTarvelWebBrowserWithServer, kBrowserEventsId, DISPID_PROGRESSCHANGE,
         &AF_CTarvelWebBrowserWithServer::OnProgressChange, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

AF_CTarvelWebBrowserWithServer::AF_CTarvelWebBrowserWithServer(CString& strServerName)
    : m_strServerName(strServerName) {}

bool AF_CTarvelWebBrowserWithServer::Create(CRect& rect, UINT nID, CWnd* pParent, AF_IWebBrowserClient* pClient) {
    BeginWaitCursor();
    m_pClient = pClient;
    BOOL ok = CreateControl(u"Shell.Explorer.2", u"Web Control", WS_VISIBLE | WS_TABSTOP, rect, pParent, nID);
    m_bIsStatic = FALSE;
    if (ok) ShowWindow(SW_SHOW);
    EndWaitCursor();
    return ok != FALSE;
}

bool AF_CTarvelWebBrowserWithServer::CreateAsStatic(CRect& rect, UINT nID, CWnd* pParent,
                                                    AF_IWebBrowserClient* pClient) {
    BeginWaitCursor();
    m_pClient = pClient;
    BOOL ok = CWnd::Create(u"STATIC", u"", WS_CHILD | WS_VISIBLE, rect, pParent, nID);
    m_bIsStatic = TRUE;
    if (ok) ShowWindow(SW_SHOW);
    EndWaitCursor();
    return ok != FALSE;
}

void AF_CTarvelWebBrowserWithServer::ReCreateAsWebBrowserIfNeeded(AF_IWebBrowserClient* pClient) {
    if (!m_bIsStatic || m_hWnd == nullptr) return;
    CWnd* parent = GetParent();
    CRect rc;
    GetWindowRect(&rc);
    if (parent) parent->ScreenToClient(&rc);
    UINT id = static_cast<UINT>(GetDlgCtrlID());
    DestroyWindow();
    Create(rc, id, parent, pClient);
}

void AF_CTarvelWebBrowserWithServer::ControlledDestroy() {
    if (IUnknown* control = GetControlUnknown()) {
        IOleObject* ole = nullptr;
        if (SUCCEEDED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)))) {
            ole->SetClientSite(nullptr);
            ole->Close(OLECLOSE_NOSAVE);
            ole->Release();
        }
    }
    if (m_hWnd) DestroyWindow();
}

bool AF_CTarvelWebBrowserWithServer::AddServer(CString& strName, CString& strFolder) {
    return TarvelWebServer().AddServer(strName, strFolder);
}

CString AF_CTarvelWebBrowserWithServer::GetServerUrl() { return TarvelWebServer().GetServerUrl(m_strServerName); }

IWebBrowser2* AF_CTarvelWebBrowserWithServer::Browser() {
    IUnknown* control = m_hWnd ? GetControlUnknown() : nullptr;
    IWebBrowser2* browser = nullptr;
    if (control == nullptr || FAILED(control->QueryInterface(IID_IWebBrowser2, reinterpret_cast<void**>(&browser))))
        return nullptr;
    return browser;
}

void AF_CTarvelWebBrowserWithServer::Navigate(const CString& strURL, const CString* pTarget, VARIANT* pPostData,
                                              const CString* pHeaders) {
    IWebBrowser2* browser = Browser();
    if (browser == nullptr) return;
    VARIANT url = BstrVariant(strURL), flags, target, post, headers;
    VariantInit(&flags);
    VariantInit(&target);
    VariantInit(&post);
    VariantInit(&headers);
    if (pTarget) target = BstrVariant(*pTarget);
    if (pHeaders) headers = BstrVariant(*pHeaders);
    browser->Navigate2(&url, &flags, &target, pPostData ? pPostData : &post, &headers);
    VariantClear(&url);
    VariantClear(&target);
    VariantClear(&headers);
    browser->Release();
}

void AF_CTarvelWebBrowserWithServer::NavigateTo(const CString& strURL) { Navigate(strURL, nullptr, nullptr, nullptr); }

void AF_CTarvelWebBrowserWithServer::AoNavigateFrame(const CString& strURL, const CString& strFrame, BOOL bRelative) {
    CString url = bRelative ? GetServerUrl() + strURL : strURL;
    Navigate(url, &strFrame, nullptr, nullptr);
}

void AF_CTarvelWebBrowserWithServer::AspxNavigateTo(const CString& strPage) {
    if (TarvelWebServer().HasServerFailed(m_strServerName)) {
        NavigateTo(ProcessServerError());
        return;
    }
    CString base = GetServerUrl();
    if (!base.IsEmpty()) NavigateTo(base + strPage);
}

void AF_CTarvelWebBrowserWithServer::AspxNavigateWithXMLTo(const CString& strPage, const CString& strXML) {
    if (TarvelWebServer().HasServerFailed(m_strServerName)) {
        NavigateTo(ProcessServerError());
        return;
    }
    CString base = GetServerUrl();
    if (base.IsEmpty()) return;
    CString target = base + strPage;
    if (m_hWnd == nullptr || GetControlUnknown() == nullptr) return;
    VARIANT post;
    VariantInit(&post);
    if (!strXML.IsEmpty()) {
        CString copy = strXML;
        EscapeXMLChars(copy);
        std::string utf8;
        JmStringToUTF8(copy, utf8);
        // The bytes and one NUL after them.
        SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(utf8.size() + 1));
        if (array == nullptr) return;
        std::memcpy(array->pvData, utf8.c_str(), utf8.size() + 1);
        post.vt = VT_ARRAY | VT_UI1;
        post.parray = array;
    }
    const CString headers(u"Content-Type: text/xml; charset=\"utf-8\"\r\n");
    const CString noTarget;
    Navigate(target, nullptr, &post, &headers);
    VariantClear(&post);
    (void)noTarget;
}

void AF_CTarvelWebBrowserWithServer::EscapeXMLChars(CString& strText) {
    // One pass into a new text: each U+001E and U+001F becomes its character reference.
    const int n = strText.GetLength();
    LPCWSTR p = strText;
    int separators = 0;
    for (int i = 0; i < n; ++i) separators += (p[i] == 0x1E || p[i] == 0x1F);
    if (separators == 0) return;
    std::u16string out;
    out.reserve(static_cast<size_t>(n) + static_cast<size_t>(separators) * 5);
    for (int i = 0; i < n; ++i) {
        if (p[i] == 0x1E || p[i] == 0x1F) out += p[i] == 0x1E ? u"&#x1E;" : u"&#x1F;";
        else out.push_back(p[i]);
    }
    strText = CString(out.c_str(), static_cast<int>(out.size()));
}

CString AF_CTarvelWebBrowserWithServer::ProcessServerError() {
    TarvelWebServer server;
    CString full = server.GetServerErrors(m_strServerName, true);
    CString directory = JmDiagnosticLogDirectory();
    if (!directory.IsEmpty()) {
        CString path = directory + cCalderStudioServerErrorLogFileName;
        LONGLONG size = FileSize(path);
        FILE* f = nullptr;
        if (size >= 0 && size <= kLogRestartBytes) {
            f = _wfopen(path, u"r+t");
            if (f) std::fseek(f, 0, SEEK_END);
        } else {
            f = _wfopen(path, u"wt");
        }
        if (f) {
            std::tm now = _platform_localtime();
            WCHAR stamp[128];
            if (wcsftime(stamp, 128, u"%b %d, %Y %H:%M:%S", &now) == 0) stamp[0] = 0;
            fputws(CString(stamp) + c_ServerException, f);
            fputws(full + u"\n\r", f);
            _fclose_wide(f);
        }
    }
    CString error;
    error.Format(c_ServerErrorURLFormat, static_cast<LPCWSTR>(AF_EncodeServerErrorText(server.GetServerErrors(m_strServerName, false))));
    return server.GetPhysicalPath(m_strServerName) + error;
}

void AF_CTarvelWebBrowserWithServer::OnNavigateComplete(IDispatch* pDisp, VARIANT* URL) {
    if (m_pClient == nullptr) return;
    IWebBrowser2* browser = Browser();
    CString url = TextOf(URL);
    m_pClient->BrowserNavComplete(url, pDisp != static_cast<IDispatch*>(browser));
    if (browser) browser->Release();
}

void AF_CTarvelWebBrowserWithServer::OnDocumentComplete(IDispatch* pDisp, VARIANT* URL) {
    if (m_pClient) {
        IWebBrowser2* browser = Browser();
        CString url = TextOf(URL);
        m_pClient->BrowserDocComplete(url, pDisp != static_cast<IDispatch*>(browser));
        if (browser) browser->Release();
    }
    AddCustomHandlers();
}

void AF_CTarvelWebBrowserWithServer::OnBeforeNavigate(IDispatch* pDisp, VARIANT* URL, VARIANT*, VARIANT* TargetFrameName,
                                                      VARIANT*, VARIANT*, VARIANT_BOOL* Cancel) {
    IWebBrowser2* browser = Browser();
    if (browser == nullptr) return;
    CString url = TextOf(URL);
    if (pDisp == static_cast<IDispatch*>(browser)) {
        CString second;
        if (m_pClient && m_pClient->BrowserBeforeNav(url, second) && Cancel) *Cancel = VARIANT_TRUE;
    } else {
        CString target = TextOf(TargetFrameName);
        if (m_pClient && m_pClient->BrowserShouldOverrideFrameNavigation(url, target)) {
            browser->Stop();
            CString base = GetServerUrl();
            CString newUrl;
            if (m_pClient->BrowserOverrideFrameNavigation(url, target, base, newUrl)) {
                if (Cancel) *Cancel = VARIANT_TRUE;
                Navigate(newUrl, target.IsEmpty() ? nullptr : &target, nullptr, nullptr);
            } else if (Cancel) {
                *Cancel = VARIANT_TRUE;
            }
        }
    }
    browser->Release();
}

void AF_CTarvelWebBrowserWithServer::OnProgressChange(long nProgress, long nProgressMax) {
    if (m_pClient) m_pClient->BrowserProgressChange(static_cast<LONG>(nProgress), static_cast<LONG>(nProgressMax));
}
