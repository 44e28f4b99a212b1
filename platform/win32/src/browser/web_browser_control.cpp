// The browser control "Shell.Explorer.2": one browser object per frame, the top-level one
// embedded through IOleObject and drawing in its own window; events go to the sinks advised
// on the top level, from the object of the frame they concern.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <tuple>
#include <map>
#include <memory>
#include <mutex>

#include "html_painter.h"
#include "win32/detail/browser_control.h"
#include "win32/detail/browser_load.h"
#include "win32/detail/browser_url.h"
#include "win32/detail/com_classes.h"
#include "win32/detail/name_fold.h"
#include "win32/detail/platform_state.h"
#include "win32/cursors.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/window_dcs.h"
#include "win32/scroll_bars.h"
#include "win32/user.h"
#include "win32/window_classes.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Posted to the top level's window with the load's key in g_loads as lParam; wParam is unused.
constexpr UINT kLoadDone = WM_APP + 0x3A1;
constexpr LONG kProgressMax = 10000;
// Compared with Depth(), which is 0 for the top level: a page at depth 7 still loads its frames,
// while those of a page at depth 8 get about:blank.
constexpr int kMaxFrameDepth = 8;
// A page's style sheets may import others and name images: each round fetches what the
// last parse asked for.
constexpr int kMaxResourceRounds = 4;
const char16_t kClassName[] = u"Shell Embedding";

// What a user would have seen: error messages and context menus are recorded here instead of being
// put on the screen. ResetBrowserState empties it.
BrowserShownUi g_shown;

class Browser;

// ---- the document -----------------------------------------------------------------------------
class Document final : public IDispatch, public ICustomDoc {
public:
    // IUnknown and IDispatch are answered with the same pointer, so the object has one COM
    // identity. The explicit cast is needed because both bases carry an IUnknown of their own.
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IHTMLDocument2) {
            *object = static_cast<IDispatch*>(this);
        } else if (riid == IID_ICustomDoc) {
            *object = static_cast<ICustomDoc*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG Release() override {
        // The new count is kept in a local, since the member is gone once the object has deleted
        // itself.
        LONG n = --m_refs;
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }
    HRESULT GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }
    // The new handler is referenced before the old one is released, so setting the same handler
    // twice cannot destroy it in between. Null takes the handler away, after which UiHandler turns
    // to the site.
    HRESULT SetUIHandler(IDocHostUIHandler* handler) override {
        if (handler) handler->AddRef();
        if (m_handler) m_handler->Release();
        m_handler = handler;
        return S_OK;
    }
    // Borrowed: a caller that keeps the pointer across a call must add its own reference, as
    // UiHandler does.
    IDocHostUIHandler* Handler() const { return m_handler; }

private:
    // Private, so that Release is the one way to end the object.
    ~Document() {
        if (m_handler) m_handler->Release();
    }
    std::atomic<LONG> m_refs{0};
    IDocHostUIHandler* m_handler = nullptr;
};

// A load under way, finished by the UI thread: a document, or the resources of one.
struct PendingLoad {
    Browser* browser;  // referenced
    // The browser's m_sequence when the load began. If the two differ at the end, the browser was
    // stopped or has navigated since, and the result is dropped.
    unsigned sequence;
    LoadRequest request;
    LoadResult result;
    // Chooses the pair in use: request and result for a page, resources and resourceResults for
    // what a page asks for.
    bool forResources = false;
    std::vector<LoadRequest> resources;
    std::vector<LoadResult> resourceResults;
    bool done = false;

    // Runs on a worker for http addresses and otherwise on the thread that finishes the load. It
    // touches only the load's own fields, so the browser object stays with the UI thread.
    void Run() {
        if (!forResources) {
            result = LoadDocument(request);
        } else {
            resourceResults.clear();
            // One result per request in the same order, failures included: ResourcesFinished pairs
            // the two lists by index.
            for (const LoadRequest& r : resources) resourceResults.push_back(LoadDocument(r));
        }
        // Set last; FinishLoad runs a load itself when this is still false.
        done = true;
    }
};

// Guards g_loads and g_nextLoad. It is not recursive, so it must be let go before FinishLoad:
// finishing a page can start further loads, which take it again.
std::mutex g_loadLock;
// Loads waiting for their kLoadDone message. Each entry's load holds one reference on its browser,
// given back by FinishLoad, or by ResetBrowserState for loads that were not finished.
std::map<LPARAM, std::shared_ptr<PendingLoad>> g_loads;
LPARAM g_nextLoad = 1;

// ---- the browser object ------------------------------------------------------------------------
class Browser final : public IWebBrowser2,
                      public IOleObject,
                      public IOleWindow,
                      public IConnectionPointContainer,
                      public IConnectionPoint {
public:
    // Without a top the object is its own top level, which is what IsTop tests. A frame shares its
    // top's window for messages, its event sinks and its site. The count starts at zero, so the
    // creator must add the first reference.
    Browser(Browser* top, Browser* parent, std::u16string name) : m_top(top ? top : this), m_parent(parent), m_name(std::move(name)) {
        m_painter.onLink = [this](const std::u16string& url, const std::u16string& target) { OnLink(url, target); };
    }

    // IUnknown
    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        *object = nullptr;
        // A frame's object offers just the browser interface; embedding, window and events belong
        // to the top level. IConnectionPoint is not answered here but handed out by
        // FindConnectionPoint.
        if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IWebBrowser2) {
            *object = static_cast<IWebBrowser2*>(this);
        } else if (riid == IID_IOleObject && IsTop()) {
            *object = static_cast<IOleObject*>(this);
        } else if (riid == IID_IOleWindow && IsTop()) {
            *object = static_cast<IOleWindow*>(this);
        } else if (riid == IID_IConnectionPointContainer && IsTop()) {
            *object = static_cast<IConnectionPointContainer*>(this);
        } else {
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++m_refs); }
    ULONG Release() override {
        LONG n = --m_refs;
        if (n == 0) delete this;
        return static_cast<ULONG>(n);
    }

    // IDispatch
    HRESULT GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

    // IWebBrowser2
    HRESULT Refresh() override {
        // An ordinary navigation to the current address, so the host sees the events and may
        // cancel it. Posted data and headers of the first load are not sent again. Before any page
        // has come the address is empty and nothing happens.
        if (!m_location.empty()) Navigate(m_location, {}, false, {}, {}, 0, {});
        return S_OK;
    }
    HRESULT Stop() override {
        StopTree();
        return S_OK;
    }
    // The top level succeeds with a null parent, so callers must test the pointer as well as the
    // result.
    HRESULT get_Parent(IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_parent ? static_cast<IWebBrowser2*>(m_parent) : nullptr;
        if (*out) (*out)->AddRef();
        return S_OK;
    }
    HRESULT get_Document(IDispatch** out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_document;
        // The out pointer is already null here, so a caller that ignores the failure still finds
        // no document.
        if (m_document == nullptr) return E_FAIL;
        m_document->AddRef();
        return S_OK;
    }
    HRESULT get_TopLevelContainer(VARIANT_BOOL* out) override {
        if (out == nullptr) return E_POINTER;
        *out = IsTop() ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT get_LocationName(BSTR* out) override {
        if (out == nullptr) return E_POINTER;
        *out = SysAllocStringLen(m_painter.title.data(), static_cast<UINT>(m_painter.title.size()));
        return S_OK;
    }
    HRESULT get_LocationURL(BSTR* out) override {
        if (out == nullptr) return E_POINTER;
        *out = SysAllocStringLen(m_location.data(), static_cast<UINT>(m_location.size()));
        return S_OK;
    }
    HRESULT get_Busy(VARIANT_BOOL* out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_busy ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT Navigate2(VARIANT* url, VARIANT* flags, VARIANT* target, VARIANT* postData, VARIANT* headers) override {
        // Script hosts often pass arguments as references to other variants, so each is
        // dereferenced before its type is tested. The address is required; any other argument of
        // an unexpected type counts as absent.
        const VARIANT* u = VariantDereference(url);
        if (u == nullptr || u->vt != VT_BSTR || u->bstrVal == nullptr) return E_INVALIDARG;
        std::u16string text(u->bstrVal, SysStringLen(u->bstrVal));
        LONG f = 0;
        if (const VARIANT* v = VariantDereference(flags); v && v->vt == VT_I4) f = v->lVal;
        std::u16string frame;
        if (const VARIANT* v = VariantDereference(target); v && v->vt == VT_BSTR && v->bstrVal)
            frame.assign(v->bstrVal, SysStringLen(v->bstrVal));
        std::string post;
        bool hasPost = false;
        // Posted data is taken from a byte array and nothing else. An array that cannot be
        // accessed leaves hasPost false, and the request goes out without a post.
        if (const VARIANT* v = VariantDereference(postData); v && v->vt == (VT_ARRAY | VT_UI1) && v->parray) {
            SAFEARRAY* a = v->parray;
            void* data = nullptr;
            if (SUCCEEDED(SafeArrayAccessData(a, &data))) {
                // The elements are single bytes, so the count of the first dimension is also the
                // length in bytes.
                post.assign(static_cast<const char*>(data), a->rgsabound[0].cElements);
                SafeArrayUnaccessData(a);
                hasPost = true;
            }
        }
        std::u16string head;
        if (const VARIANT* v = VariantDereference(headers); v && v->vt == VT_BSTR && v->bstrVal)
            head.assign(v->bstrVal, SysStringLen(v->bstrVal));
        // An empty or unknown frame name gives this object itself, so there is a destination in
        // each case.
        Browser* dest = FindTarget(frame);
        // The host's own navigation: no page asks for it.
        dest->Navigate(text, frame, hasPost, post, head, f, {});
        return S_OK;
    }
    // Busy wins over an existing document, because the old page stays in place until the new one
    // has arrived. After Stop an object with a document reports complete again.
    HRESULT get_ReadyState(READYSTATE* out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_busy ? READYSTATE_LOADING : (m_document ? READYSTATE_COMPLETE : READYSTATE_UNINITIALIZED);
        return S_OK;
    }
    // A frame reports the top level's window too; BrowserWindow gives a frame's own. Null until
    // DoVerb has created the window.
    HRESULT get_HWND(LONG_PTR* out) override {
        if (out == nullptr) return E_POINTER;
        *out = reinterpret_cast<LONG_PTR>(m_top->m_hwnd);
        return S_OK;
    }

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) override {
        // Referenced before the old site is released, so that passing the current site again does
        // not free it.
        if (site) site->AddRef();
        if (m_site) m_site->Release();
        m_site = site;
        return S_OK;
    }
    HRESULT GetClientSite(IOleClientSite** out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_site;
        if (m_site) m_site->AddRef();
        return S_OK;
    }
    HRESULT SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    // Loads are made stale first, then the window goes, then the page with its frames, and last
    // the sinks. The site is kept until SetClientSite replaces it or the object is destroyed.
    HRESULT Close(DWORD) override {
        StopTree();
        if (m_hwnd) {
            HWND w = m_hwnd;
            // The handle is forgotten and the link from window to object cut before DestroyWindow,
            // so the messages sent during destruction go to the default procedure and not into a
            // half-closed object.
            m_hwnd = nullptr;
            SetWindowLongPtrW(w, GWLP_USERDATA, 0);
            DestroyWindow(w);
        }
        ClearDocument();
        for (auto& [cookie, sink] : m_sinks) sink->Release();
        m_sinks.clear();
        return S_OK;
    }
    HRESULT SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    HRESULT GetClipboardData(DWORD, IDataObject** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT rect) override {
        if (verb != OLEIVERB_INPLACEACTIVATE && verb != OLEIVERB_SHOW && verb != OLEIVERB_PRIMARY) return E_NOTIMPL;
        // The verb's site serves only when SetClientSite has not given one before.
        if (site && !m_site) SetClientSite(site);
        // Activating a second time merely moves the existing window; its WM_SIZE then lays the
        // page out if the size changed.
        if (m_hwnd && IsWindow(m_hwnd)) {
            if (rect) MoveWindow(m_hwnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
            return S_OK;
        }
        if (parent == nullptr) return E_INVALIDARG;
        RegisterWindowClass();
        RECT r = rect ? *rect : RECT{0, 0, 0, 0};
        m_hwnd = CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent, nullptr, nullptr, nullptr);
        if (m_hwnd == nullptr) return E_FAIL;
        // Until this is set the window procedure finds no object, so the messages of the creation
        // itself, such as the first WM_SIZE, get default handling. That is why Relayout is called
        // explicitly below.
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // Matches the WS_VSCROLL the window was made with. Relayout compares against this flag, so
        // the two must agree.
        m_hasBar = true;
        if (IDocHostUIHandler* h = UiHandler()) {
            h->ShowUI(DOCHOSTUITYPE_BROWSE, nullptr, nullptr, nullptr, nullptr);
            h->Release();
        }
        Relayout();
        return S_OK;
    }
    HRESULT EnumVerbs(IEnumOLEVERB** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT Update() override { return S_OK; }
    HRESULT IsUpToDate() override { return S_OK; }
    HRESULT GetUserClassID(CLSID* id) override {
        if (id == nullptr) return E_POINTER;
        *id = CLSID_WebBrowser;
        return S_OK;
    }
    HRESULT GetUserType(DWORD, LPOLESTR* out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetExtent(DWORD, SIZE*) override { return S_OK; }
    HRESULT GetExtent(DWORD, SIZE* s) override {
        if (s == nullptr) return E_POINTER;
        *s = SIZE{0, 0};
        return S_OK;
    }
    HRESULT Advise(IAdviseSink*, DWORD* c) override {
        if (c) *c = 0;
        return E_NOTIMPL;
    }
    // Unadvise (shared with IConnectionPoint below): the object gives no advise cookies of its own.
    HRESULT EnumAdvise(IEnumSTATDATA** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetMiscStatus(DWORD, DWORD* s) override {
        if (s) *s = 0;
        return S_OK;
    }
    HRESULT SetColorScheme(void*) override { return E_NOTIMPL; }

    // IOleWindow
    HRESULT GetWindow(HWND* out) override {
        if (out == nullptr) return E_POINTER;
        *out = m_hwnd;
        return m_hwnd ? S_OK : E_FAIL;
    }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IConnectionPointContainer
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    // The object is its own connection point, and the browser events are the one interface it has
    // sinks for.
    HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (riid != DIID_DWebBrowserEvents2) return CONNECT_E_NOCONNECTION;
        *out = this;
        AddRef();
        return S_OK;
    }

    // IConnectionPoint
    HRESULT GetConnectionInterface(IID* iid) override {
        if (iid == nullptr) return E_POINTER;
        *iid = DIID_DWebBrowserEvents2;
        return S_OK;
    }
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) override {
        if (out == nullptr) return E_POINTER;
        *out = this;
        AddRef();
        return S_OK;
    }
    HRESULT Advise(IUnknown* sink, DWORD* cookie) override {
        if (sink == nullptr || cookie == nullptr) return E_POINTER;
        *cookie = 0;
        IDispatch* d = nullptr;
        // Sinks often answer only to IDispatch, so that is tried second; events go through Invoke
        // either way. The reference this query gives stays with m_sinks until Unadvise, Close or
        // the destructor.
        if (FAILED(sink->QueryInterface(DIID_DWebBrowserEvents2, reinterpret_cast<void**>(&d))) &&
            FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d))))
            return CONNECT_E_CANNOTCONNECT;
        *cookie = ++m_nextCookie;
        m_sinks.emplace_back(*cookie, d);
        return S_OK;
    }
    HRESULT Unadvise(DWORD cookie) override {
        // May be called from inside an event: Fire walks a copy of the list, so erasing here does
        // not disturb it.
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
            if (it->first == cookie) {
                it->second->Release();
                m_sinks.erase(it);
                return S_OK;
            }
        }
        return CONNECT_E_NOCONNECTION;
    }
    HRESULT EnumConnections(IEnumConnections** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }

    // ---- the platform's own use ----
    bool IsTop() const { return m_top == this; }
    // The top level's window, which receives the loads' completions.
    HWND Window() const { return m_top->m_hwnd; }
    // The window this object draws in: a frame's own, a child of its parent's.
    HWND OwnWindow() const { return m_hwnd; }

    // Searches depth first in document order and takes the first match, comparing folded names.
    // This object's own name is not tested. The result carries no reference; BrowserFrame adds one
    // for its caller.
    Browser* FindFrame(std::u16string_view name) {
        for (Browser* c : m_children) {
            if (FoldName(c->m_name) == FoldName(name)) return c;
            if (Browser* f = c->FindFrame(name)) return f;
        }
        return nullptr;
    }

    // Offers the error to the host's command target and returns whether scripts should go on. If
    // the host has none or answers anything but S_OK, the message is recorded and the result is
    // false.
    bool RaiseScriptError() {
        IOleCommandTarget* target = nullptr;
        IOleClientSite* site = m_top->m_site;
        bool goOn = false;
        HRESULT hr = E_FAIL;
        VARIANT in, out;
        VariantInit(&in);
        VariantInit(&out);
        if (site && SUCCEEDED(site->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&target)))) {
            in.vt = VT_UNKNOWN;
            in.punkVal = static_cast<IDispatch*>(m_document);
            // VariantClear below releases what the variant holds, so it needs a reference of its
            // own. Without a document the argument is sent as empty rather than as a null object.
            if (in.punkVal) in.punkVal->AddRef();
            else in.vt = VT_EMPTY;
            hr = target->Exec(&CGID_DocHostCommandHandler, OLECMDID_SHOWSCRIPTERROR, OLECMDEXECOPT_DODEFAULT, &in, &out);
            target->Release();
        }
        if (hr == S_OK) {
            goOn = out.vt == VT_BOOL && out.boolVal == VARIANT_TRUE;
        } else {
            g_shown.messages.push_back(u"An error has occurred on this page");
        }
        VariantClear(&in);
        VariantClear(&out);
        return goOn;
    }

    void LoadFinished(PendingLoad& load) {
        // Stopped, or replaced by a later navigation: the result is dropped without an event, and
        // the page now showing stays.
        if (load.sequence != m_sequence) return;
        std::string html;
        if (load.result.ok) {
            html = DecodeDocument(load.result.body, load.result.contentType);
        } else {
            // A failed load goes on as a page like any other, with the same events and a document.
            // This text is made here, so it skips DecodeDocument.
            html = ErrorPage(load.request.url, load.result.error);
        }
        Fire(DISPID_PROGRESSCHANGE, {I4(kProgressMax / 2), I4(kProgressMax)});
        m_location = load.request.url;
        // The old page goes only now, once its replacement is at hand. The new document must exist
        // before NavigateComplete2, since that is where a host can fetch it and set its handler.
        ClearDocument();
        m_document = new Document();
        m_document->AddRef();
        // In the top level the new document has no handler yet, so this reaches the site's. The
        // answer is not used; the strings in it were allocated for the caller and must be freed.
        if (IDocHostUIHandler* h = UiHandler()) {
            DOCHOSTUIINFO info{sizeof(DOCHOSTUIINFO), 0, 0, nullptr, nullptr};
            h->GetHostInfo(&info);
            if (info.pchHostCss) CoTaskMemFree(info.pchHostCss);
            if (info.pchHostNS) CoTaskMemFree(info.pchHostNS);
            h->Release();
        }
        // Remembered across the event, because a handler may navigate or stop this object. Going
        // on would then put the old page's text over the newer state.
        const unsigned sequence = m_sequence;
        FireNavigation(DISPID_NAVIGATECOMPLETE2, m_location);
        // A handler that navigated again has replaced this page already.
        if (sequence != m_sequence) return;
        m_html = std::move(html);
        // The resources of the last page must go before the first parse, or the painter would find
        // them at hand for the new one. The round count starts over with them.
        m_painter.ClearResources();
        m_rounds = 0;
        ParsePage();
    }

    // Parses the page with the resources at hand; what it asks for beyond them is fetched
    // and the page parsed again, at most a few rounds, after which the rest fails.
    void ParsePage() {
        // Each round parses from the start, which is why m_html is kept until the last one.
        m_painter.Load(m_html, m_location);
        m_scroll = 0;
        if (!m_painter.missing.empty()) {
            // With a limit of 4 a page gets up to four fetches and five parses: m_rounds goes from
            // 0 to 4, and the fifth parse settles for what is there.
            if (m_rounds < kMaxResourceRounds) {
                ++m_rounds;
                // Without http addresses this finishes at once and calls ParsePage again from
                // within, so nothing may follow it here.
                FetchResources();
                return;
            }
            // Marked as fetched but not ok, which is how a failed resource looks; images then show
            // their alternative text.
            for (const auto& url : m_painter.missing) m_painter.resources[url].fetched = true;
            m_painter.missing.clear();
        }
        m_html.clear();
        m_html.shrink_to_fit();
        StartFrames();
    }

    // Through the same loader as pages, with the page as the referrer: an http page gets
    // nothing from res: or file:. Local resources come at once, http ones on a worker.
    void FetchResources() {
        auto load = std::make_shared<PendingLoad>();
        // This reference belongs to the load, so the object outlives the fetch even if its host
        // lets go. FinishLoad gives it back.
        AddRef();
        load->browser = this;
        load->sequence = m_sequence;
        load->forResources = true;
        bool http = false;
        for (const auto& url : m_painter.missing) {
            LoadRequest r;
            r.url = url;
            r.referrer = m_location;
            // A single http address sends the whole batch to the worker, local ones included, so
            // the page is parsed again once and not piece by piece.
            http = http || KindOfUrl(url) == UrlKind::Http;
            load->resources.push_back(std::move(r));
        }
        HWND w = Window();
        // Without a window there is nowhere to post the completion, so even http resources are
        // then fetched on this thread.
        if (!http || w == nullptr) {
            FinishLoad(load);
            return;
        }
        LPARAM id;
        {
            std::lock_guard lock(g_loadLock);
            id = g_nextLoad++;
            // Entered before the worker starts, so the message cannot arrive ahead of its entry.
            g_loads[id] = load;
        }
        // The worker gets the load, the window and the key by value and does not reach into this
        // object, which the UI thread may be changing.
        RunBrowserWorker([load, w, id] {
            load->Run();
            PostMessageW(w, kLoadDone, 0, id);
        });
    }

    void ResourcesFinished(PendingLoad& load) {
        if (load.sequence != m_sequence) return;
        for (size_t i = 0; i < load.resources.size() && i < load.resourceResults.size(); ++i) {
            PageResource& r = m_painter.resources[load.resources[i].url];
            LoadResult& got = load.resourceResults[i];
            // Set for failures as well: a resource left unfetched would be asked for again by the
            // next parse and use up the rounds.
            r.fetched = true;
            r.ok = got.ok;
            r.body = std::move(got.body);
            r.contentType = std::move(got.contentType);
        }
        ParsePage();
    }

    void StartFrames() {
        // Each frame is a browser object of its own, loaded after the page that holds it.
        std::vector<std::pair<Browser*, std::u16string>> starts;
        // All children are made and counted before any is navigated. Without a window a child can
        // complete inside Navigate and count m_pendingChildren down, so the count must be final by
        // then.
        for (auto& frame : m_painter.frames) {
            auto* child = new Browser(m_top, this, frame->Name());
            // The reference held by m_children; ClearDocument releases it.
            child->AddRef();
            child->m_scrolling = frame->Scrolling();
            frame->owner = child;
            m_children.push_back(child);
            starts.emplace_back(child, ResolveUrl(m_location, frame->Source()));
        }
        m_pendingChildren = static_cast<int>(starts.size());
        for (auto& [child, url] : starts) {
            // A frame showing its own page or one around it would nest without end: it stays blank.
            bool recursive = url.empty() || Depth() >= kMaxFrameDepth;
            // Compares with this page and each one around it: if A holds B in a frame, a frame of
            // B that names A again stays blank. The depth limit catches chains whose addresses
            // keep changing.
            for (Browser* b = this; b && !recursive; b = b->m_parent) recursive = FoldName(b->m_location) == FoldName(url);
            child->Navigate(recursive ? u"about:blank" : url, {}, false, {}, {}, 0, m_location);
        }
        Relayout();
        if (m_pendingChildren == 0) Complete();
    }

    // 0 for the top level, 1 for its frames, 2 for a frame inside a frame.
    int Depth() const {
        int depth = 0;
        for (const Browser* b = m_parent; b; b = b->m_parent) ++depth;
        return depth;
    }

    // Null while the window is being created and after its object has let go of it.
    static Browser* FromWindow(HWND hwnd) {
        return reinterpret_cast<Browser*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }

    LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
        switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
            // The page may leave parts bare and WM_ERASEBKGND clears nothing, so the background is
            // filled here first.
            FillRect(dc, &ps.rcPaint, white);
            DeleteObject(white);
            m_painter.Draw(dc, 0, -m_scroll, ps.rcPaint);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: {
            // The page as it shows, drawn on the caller's context.
            HDC dc = reinterpret_cast<HDC>(wp);
            RECT rc;
            GetClientRect(hwnd, &rc);
            HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
            FillRect(dc, &rc, white);
            DeleteObject(white);
            m_painter.Draw(dc, 0, -m_scroll, rc);
            return 0;
        }
        // Says the background is done, since painting fills it. Erasing separately would make the
        // page flicker.
        case WM_ERASEBKGND: return 1;
        case WM_SIZE: Relayout(); return 0;
        case WM_VSCROLL: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            int page = rc.bottom;
            int pos = m_scroll;
            switch (LOWORD(wp)) {
            case SB_LINEUP: pos -= 16; break;
            case SB_LINEDOWN: pos += 16; break;
            case SB_PAGEUP: pos -= page; break;
            case SB_PAGEDOWN: pos += page; break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION: pos = static_cast<short>(HIWORD(wp)); break;
            case SB_TOP: pos = 0; break;
            // Far beyond any page; ScrollTo brings it back to the last position.
            case SB_BOTTOM: pos = 1 << 30; break;
            default: break;
            }
            ScrollTo(pos);
            return 0;
        }
        case WM_MOUSEWHEEL: {
            int delta = static_cast<short>(HIWORD(wp));
            // A full wheel notch is 120 and moves 48 pixels, and turning away from the user is
            // positive: from 100, a delta of -120 leads to 148. Multiplying first keeps partial
            // notches, so 30 still gives 12 pixels.
            ScrollTo(m_scroll - delta * 48 / 120);
            return 0;
        }
        case WM_MOUSEMOVE: {
            auto [doc, x, y] = DocumentAt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            if (doc) {
                litehtml::position::vector boxes;
                // litehtml returns true when the hover changed the look of something; only then is
                // a repaint needed.
                if (doc->m_painter.Document()->on_mouse_over(x, y, x, y, boxes)) InvalidateRect(hwnd, nullptr, FALSE);
                m_cursor = doc->m_painter.cursor;
            }
            return 0;
        }
        case WM_SETCURSOR:
            // Over the scroll bar the default procedure picks the cursor. In the page it follows
            // what the last mouse move found; TRUE stops further processing.
            if (LOWORD(lp) == HTCLIENT) {
                SetCursor(LoadCursorW(nullptr, m_cursor == "pointer" ? IDC_HAND : IDC_ARROW));
                return TRUE;
            }
            break;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            auto [doc, x, y] = DocumentAt(static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
            if (doc) {
                // A click on a link can lead to OnLink and on to the host's handlers, which may
                // release this object or replace its page. The reference and the shared pointer
                // below keep both alive until the call returns.
                doc->AddRef();
                litehtml::position::vector boxes;
                auto d = doc->m_painter.Document();
                if (msg == WM_LBUTTONDOWN) d->on_lbutton_down(x, y, x, y, boxes);
                else d->on_lbutton_up(x, y, x, y, boxes);
                doc->Release();
            }
            return 0;
        }
        case WM_CONTEXTMENU: {
            // Screen coordinates, read as signed because they are negative on a monitor left of or
            // above the main one.
            POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
            HRESULT hr = E_NOTIMPL;
            if (IDocHostUIHandler* h = UiHandler()) {
                hr = h->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr);
                h->Release();
            }
            // S_OK means the host dealt with the menu itself; any other answer, or no handler,
            // counts as the browser's own menu shown.
            if (hr != S_OK) ++g_shown.contextMenus;
            return 0;
        }
        case WM_KEYDOWN:
            if (IDocHostUIHandler* h = UiHandler()) {
                MSG m{hwnd, msg, wp, lp, 0, {0, 0}};
                h->TranslateAccelerator(&m, nullptr, 0);
                h->Release();
            }
            return 0;
        case kLoadDone: {
            std::shared_ptr<PendingLoad> load;
            {
                std::lock_guard lock(g_loadLock);
                auto it = g_loads.find(lp);
                // The load was already taken out, for instance by ResetBrowserState, which also
                // released its browser.
                if (it == g_loads.end()) return 0;
                load = it->second;
                g_loads.erase(it);
            }
            FinishLoad(load);
            return 0;
        }
        // Reached when the window is destroyed from outside, for example along with its parent.
        // The browser's own teardown cuts the link first and does not come through here.
        case WM_NCDESTROY:
            m_hwnd = nullptr;
            break;
        default: break;
        }
        return DefWindowProcW(hwnd, msg, wp, lp);
    }

    // The common end of each load, on the UI thread. A local load arrives here not yet run and is
    // read now. The Release comes last, as it may delete the browser.
    static void FinishLoad(const std::shared_ptr<PendingLoad>& load) {
        if (!load->done) load->Run();
        if (load->forResources) load->browser->ResourcesFinished(*load);
        else load->browser->LoadFinished(*load);
        load->browser->Release();
    }

    void Navigate(std::u16string url, std::u16string target, bool post, std::string postData, std::u16string headers,
                  LONG flags, std::u16string referrer) {
        // The handler may give the address another form first.
        if (IDocHostUIHandler* h = UiHandler()) {
            // A copy, since the handler takes a pointer to writable text and url is needed
            // unchanged if it declines.
            std::u16string in = url;
            LPWSTR out = nullptr;
            if (h->TranslateUrl(0, in.data(), &out) == S_OK && out != nullptr) url = out;
            if (out) CoTaskMemFree(out);
            h->Release();
        }
        VARIANT vUrl = Bstr(url), vFlags = I4(flags), vTarget = Bstr(target), vPost, vHeaders = Bstr(headers);
        VariantInit(&vPost);
        if (post) {
            SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(postData.size()));
            if (a) {
                void* p = nullptr;
                SafeArrayAccessData(a, &p);
                if (!postData.empty()) std::memcpy(p, postData.data(), postData.size());
                SafeArrayUnaccessData(a);
                vPost.vt = VT_ARRAY | VT_UI1;
                vPost.parray = a;
            }
        }
        VARIANT_BOOL cancel = VARIANT_FALSE;
        // Keeps the object alive through the event, whose handlers may release it. On cancel it is
        // dropped at once; otherwise it passes to the load.
        AddRef();
        // The handlers get references to these variants, but changes to them are not read back:
        // only cancel has an effect on the navigation.
        FireBeforeNavigate(vUrl, vFlags, vTarget, vPost, vHeaders, &cancel);
        VariantClear(&vUrl);
        VariantClear(&vFlags);
        VariantClear(&vTarget);
        VariantClear(&vPost);
        VariantClear(&vHeaders);
        if (cancel != VARIANT_FALSE) {
            Release();
            return;
        }
        // Raises m_sequence and so turns earlier loads stale, here and in the frames. It must come
        // before the number is copied into the new load, and before m_busy is set, because it
        // clears that flag.
        StopTree();
        m_busy = true;
        auto load = std::make_shared<PendingLoad>();
        load->browser = this;  // the reference taken above
        load->sequence = m_sequence;
        load->request.url = url;
        // The page that asked for it (a link or a frame); an http page may not open res: or file:.
        load->request.referrer = std::move(referrer);
        load->request.post = post;
        load->request.postData = std::move(postData);
        load->request.headers = std::move(headers);
        Fire(DISPID_PROGRESSCHANGE, {I4(0), I4(kProgressMax)});
        HWND w = Window();
        // Not embedded yet, so no message can be received: the page is loaded before Navigate
        // returns, http or not.
        if (w == nullptr) {
            FinishLoad(load);
            return;
        }
        LPARAM id;
        {
            std::lock_guard lock(g_loadLock);
            id = g_nextLoad++;
            g_loads[id] = load;
        }
        if (KindOfUrl(url) == UrlKind::Http) {
            RunBrowserWorker([load, w, id] {
                load->Run();
                PostMessageW(w, kLoadDone, 0, id);
            });
        } else {
            // Local pages are posted without having been run. The read happens when the message
            // arrives, so with a window Navigate returns before the page changes.
            PostMessageW(w, kLoadDone, 0, id);
        }
    }

private:
    ~Browser() {
        ClearDocument();
        DestroyOwnWindow();
        if (m_site) m_site->Release();
        for (auto& [cookie, sink] : m_sinks) sink->Release();
    }

    static VARIANT Bstr(const std::u16string& s) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
        return v;
    }
    static VARIANT I4(LONG n) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_I4;
        v.lVal = n;
        return v;
    }
    // Points at the caller's variant without copying it, so that variant must live until the event
    // is over.
    static VARIANT ByRef(VARIANT* target) {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BYREF | VT_VARIANT;
        v.pvarVal = target;
        return v;
    }

    // Arguments are given in the event's order and passed reversed, as IDispatch expects.
    void Fire(DISPID id, std::vector<VARIANT> args) {
        // Arguments given as browser, address arrive in the array as address, browser.
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        // Sinks are held by the top level, whichever frame fires. The copy, with a reference on
        // each sink taken before the first call, lets a handler advise or unadvise while the event
        // is going round.
        auto sinks = m_top->m_sinks;
        for (auto& [cookie, sink] : sinks) sink->AddRef();
        for (auto& [cookie, sink] : sinks) {
            sink->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
            sink->Release();
        }
    }

    // Names the object an event concerns, which is how a host tells a frame from the top level. No
    // reference is added, so this variant must not be passed to VariantClear.
    VARIANT Self() {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_DISPATCH;
        v.pdispVal = static_cast<IWebBrowser2*>(this);
        return v;
    }

    void FireNavigation(DISPID id, const std::u16string& url) {
        VARIANT u = Bstr(url);
        Fire(id, {Self(), ByRef(&u)});
        VariantClear(&u);
    }

    void FireBeforeNavigate(VARIANT& url, VARIANT& flags, VARIANT& target, VARIANT& post, VARIANT& headers,
                            VARIANT_BOOL* cancel) {
        VARIANT c;
        VariantInit(&c);
        // A reference to the caller's own flag: a handler writes its answer straight into the
        // variable Navigate tests.
        c.vt = VT_BYREF | VT_BOOL;
        c.pboolVal = cancel;
        Fire(DISPID_BEFORENAVIGATE2,
             {Self(), ByRef(&url), ByRef(&flags), ByRef(&target), ByRef(&post), ByRef(&headers), c});
    }

    // Completion climbs from the innermost frames outwards, so a host sees DocumentComplete of the
    // frames before that of the page holding them.
    void Complete() {
        m_busy = false;
        FireNavigation(DISPID_DOCUMENTCOMPLETE, m_location);
        if (m_parent) {
            // With two frames the count goes 2, 1, 0, and the last one completes the parent. A
            // frame navigated later by itself takes it below zero, so the parent is not completed
            // a second time.
            if (--m_parent->m_pendingChildren == 0) m_parent->Complete();
        } else {
            Fire(DISPID_PROGRESSCHANGE, {I4(-1), I4(kProgressMax)});
        }
        if (m_hwnd) InvalidateRect(m_hwnd, nullptr, FALSE);
    }

    void StopTree() {
        // Nothing is interrupted: a worker runs to its end, and its result is dropped for carrying
        // an older number.
        ++m_sequence;
        m_busy = false;
        for (Browser* c : m_children) c->StopTree();
    }

    void ClearDocument() {
        // The elements hold plain pointers to the children, so these are cleared before the
        // children are released.
        for (auto& frame : m_painter.frames) frame->owner = nullptr;
        for (Browser* c : m_children) {
            // A host or a pending load may still hold a child after this. It is therefore emptied,
            // stripped of its window and cut from its parent, so that what it does later does not
            // reach this object.
            c->StopTree();
            c->ClearDocument();
            c->DestroyOwnWindow();
            c->m_parent = nullptr;
            c->Release();
        }
        m_children.clear();
        m_painter.Clear();
        if (m_document) {
            m_document->Release();
            m_document = nullptr;
        }
    }

    Browser* FindTarget(const std::u16string& target) {
        // Reserved names are compared in folded form, so their case does not matter. In the top
        // level _parent means the page itself, and a name no frame has loads in place, since no
        // new window is opened.
        if (target.empty() || FoldName(target) == u"_SELF") return this;
        if (FoldName(target) == u"_TOP") return m_top;
        if (FoldName(target) == u"_PARENT") return m_parent ? m_parent : this;
        if (Browser* f = m_top->FindFrame(target)) return f;
        return this;
    }

    // The document's own handler first, then the site's.
    IDocHostUIHandler* UiHandler() {
        Browser* top = m_top;
        if (top->m_document && top->m_document->Handler()) {
            top->m_document->Handler()->AddRef();
            return top->m_document->Handler();
        }
        IDocHostUIHandler* h = nullptr;
        if (top->m_site && SUCCEEDED(top->m_site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&h))))
            return h;
        return nullptr;
    }

    void OnLink(const std::u16string& href, const std::u16string& target) {
        std::u16string url = ResolveUrl(m_location, href);
        // No script runs: a javascript: link goes nowhere.
        if (url.size() >= 11 && FoldName(url.substr(0, 11)) == u"JAVASCRIPT:") return;
        // The target decides who navigates, but the referrer stays the page holding the link, as
        // that is the page asking.
        Browser* dest = FindTarget(target);
        dest->Navigate(url, target, false, {}, {}, 0, m_location);
    }

    // Frames are windows of their own: a point of this window is this page's.
    std::tuple<Browser*, int, int> DocumentAt(int x, int y) {
        if (!m_painter.Document()) return {nullptr, 0, 0};
        return {this, x, y + m_scroll};
    }

    void DestroyOwnWindow() {
        if (m_hwnd == nullptr) return;
        HWND w = m_hwnd;
        m_hwnd = nullptr;
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        DestroyWindow(w);
    }

    void CreateOwnWindow(HWND parent, int x, int y, int w, int h) {
        RegisterWindowClass();
        // Only "yes" starts with a bar. For "auto" Relayout adds one when the page turns out
        // taller than the frame; "no" stays without.
        m_hasBar = m_scrolling == "yes";
        m_hwnd = CreateWindowExW(0, kClassName, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
                                                         (m_hasBar ? WS_VSCROLL : 0),
                                 x, y, std::max(0, w), std::max(0, h), parent, nullptr, nullptr, nullptr);
        if (m_hwnd == nullptr) return;
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        Relayout();
    }

    // Each frame's window over its box (inside its border), moving as this page scrolls.
    void PlaceFrames() {
        if (m_hwnd == nullptr) return;
        for (auto& frame : m_painter.frames) {
            auto* child = static_cast<Browser*>(frame->owner);
            // The elements exist from parsing on, but have no browser object until StartFrames has
            // run.
            if (child == nullptr) continue;
            litehtml::position p = frame->get_placement();
            // A frame at 500 in a page scrolled by 120 goes to 380. Sizes are kept from going
            // negative when the box is too small.
            int x = p.x, y = p.y - m_scroll, w = std::max(0, p.width), h = std::max(0, p.height);
            if (child->m_hwnd == nullptr) child->CreateOwnWindow(m_hwnd, x, y, w, h);
            else MoveWindow(child->m_hwnd, x, y, w, h, TRUE);
        }
    }

    void Relayout() {
        HWND w = m_hwnd;
        // Showing or hiding the scroll bar changes the client area and sends WM_SIZE, which would
        // enter here again halfway through.
        if (w == nullptr || m_inRelayout) return;
        m_inRelayout = true;
        RECT rc;
        GetClientRect(w, &rc);
        m_painter.Layout(rc.right - rc.left, rc.bottom - rc.top);
        // The top level has its bar (disabled when the page fits) unless its page is a
        // frameset; a frame as its scrolling attribute says, by default only when its page is
        // taller than it.
        if (IsTop() || m_scrolling == "auto") {
            // A 900 pixel page in a 400 pixel frame wants a bar, a 400 pixel one does not.
            bool want = IsTop() ? !m_painter.IsFrameset() : m_painter.ContentHeight() > rc.bottom;
            if (want != m_hasBar) {
                m_hasBar = want;
                ShowScrollBar(w, SB_VERT, want ? TRUE : FALSE);
                // The bar takes or gives back width, so the page is laid out again for the new
                // one. The choice is not repeated, which keeps a page near the limit from
                // switching back and forth.
                GetClientRect(w, &rc);
                m_painter.Layout(rc.right - rc.left, rc.bottom - rc.top);
            }
        }
        // A new layout may be shorter than the last. For 1000 pixels of content in a window of
        // 400, the last position is 600.
        m_scroll = std::clamp(m_scroll, 0, std::max(0, m_painter.ContentHeight() - static_cast<int>(rc.bottom)));
        if (m_hasBar) {
            // The range includes its end, hence height less one: 0 to 999 with a page of 400 lets
            // the thumb reach 600, the same limit as the clamp. SIF_DISABLENOSCROLL greys the bar
            // of a page that fits instead of hiding it.
            SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                          std::max(0, m_painter.ContentHeight() - 1), static_cast<UINT>(rc.bottom), 0, 0};
            si.nPos = m_scroll;
            SetScrollInfo(w, SB_VERT, &si, TRUE);
        }
        // Frames are placed by m_scroll, so this follows the clamping above.
        PlaceFrames();
        InvalidateRect(w, nullptr, FALSE);
        m_inRelayout = false;
    }

    void ScrollTo(int pos) {
        // Each way of scrolling ends here, so "no" stops the wheel as well as the bar.
        if (m_hwnd == nullptr || m_scrolling == "no") return;
        RECT rc;
        GetClientRect(m_hwnd, &rc);
        int most = std::max(0, m_painter.ContentHeight() - static_cast<int>(rc.bottom));
        pos = std::clamp(pos, 0, most);
        if (pos == m_scroll) return;
        m_scroll = pos;
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
        if (m_hasBar) SetScrollInfo(m_hwnd, SB_VERT, &si, TRUE);
        PlaceFrames();
        InvalidateRect(m_hwnd, nullptr, FALSE);
    }

    static std::string Escape(const std::u16string& s) {
        std::string out;
        // Works byte by byte on UTF-8. The bytes of longer characters lie above the ASCII range,
        // so they cannot be mistaken for the four that are replaced.
        for (char c : Utf16ToUtf8(s)) {
            if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '&') out += "&amp;";
            else if (c == '"') out += "&quot;";
            else out.push_back(c);
        }
        return out;
    }

    static std::string ErrorPage(const std::u16string& url, const std::u16string& why) {
        return "<html><head><title>Cannot find server</title></head><body style=\"font-family: Arial; font-size: 13px\">"
               "<h3>The page cannot be displayed</h3><p>" +
               Escape(why) + "</p><p>" + Escape(url) + "</p></body></html>";
    }

    static void RegisterWindowClass() {
        WNDCLASSW wc{};
        // Already registered: creating a window can therefore call this each time.
        if (GetClassInfoW(nullptr, kClassName, &wc)) return;
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = [](HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) -> LRESULT {
            if (Browser* b = FromWindow(hwnd)) return b->WindowProc(hwnd, msg, wp, lp);
            return DefWindowProcW(hwnd, msg, wp, lp);
        };
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        RegisterClassW(&wc);
    }

    std::atomic<LONG> m_refs{0};
    // Both are plain pointers without a reference. Parents own their children through m_children,
    // and references upwards would keep the whole tree alive.
    Browser* m_top;
    Browser* m_parent;
    std::u16string m_name;
    std::u16string m_location;
    Document* m_document = nullptr;
    std::vector<Browser*> m_children;
    // Frames whose pages are not complete yet; the page itself completes when this reaches zero.
    int m_pendingChildren = 0;
    IOleClientSite* m_site = nullptr;
    std::vector<std::pair<DWORD, IDispatch*>> m_sinks;
    DWORD m_nextCookie = 0;
    HWND m_hwnd = nullptr;
    HtmlPainter m_painter;
    std::string m_html;  // the page's text while its resources are fetched
    int m_rounds = 0;
    std::string m_scrolling = "auto";
    bool m_hasBar = false;
    bool m_inRelayout = false;
    std::string m_cursor;
    int m_scroll = 0;
    bool m_busy = false;
    unsigned m_sequence = 0;
};

HRESULT CreateBrowser(REFIID riid, void** object) {
    auto* b = new Browser(nullptr, nullptr, {});
    // Holds the object during the query. If the interface is refused, the Release below deletes
    // it; otherwise the caller is left with the only reference.
    b->AddRef();
    HRESULT hr = b->QueryInterface(riid, object);
    b->Release();
    return hr;
}

ComClassRegistration s_class(CLSID_WebBrowser, u"Shell.Explorer.2", &CreateBrowser);
ComClassRegistration s_class1(CLSID_WebBrowser, u"Shell.Explorer", &CreateBrowser);

void ResetBrowserState() {
    g_shown = BrowserShownUi{};
    // Workers are waited for first, so none is still running a load when the loads are dropped.
    // Their messages may remain queued, but will find no entry.
    JoinBrowserWorkers();
    std::map<LPARAM, std::shared_ptr<PendingLoad>> loads;
    {
        std::lock_guard lock(g_loadLock);
        // Taken out under the lock and released after it, so no browser is destroyed while the
        // lock is held.
        loads.swap(g_loads);
    }
    for (auto& [id, load] : loads) load->browser->Release();
}
ResetRegistration s_reset(reset_order::Windows - 2, &ResetBrowserState);

// Null for a null pointer or for another implementation of the interface; the functions below then
// return false or null.
Browser* AsBrowser(IWebBrowser2* b) { return dynamic_cast<Browser*>(b); }
}  // namespace

BrowserShownUi& BrowserShown() { return g_shown; }

bool RaiseBrowserScriptError(IWebBrowser2* browser) {
    Browser* b = AsBrowser(browser);
    return b != nullptr && b->RaiseScriptError();
}

HWND BrowserWindow(IWebBrowser2* browser) {
    Browser* b = AsBrowser(browser);
    // The window this object draws in, unlike get_HWND, which gives the top level's. Null before
    // it is created.
    return b ? b->OwnWindow() : nullptr;
}

IWebBrowser2* BrowserFrame(IWebBrowser2* top, std::u16string_view name) {
    Browser* b = AsBrowser(top);
    Browser* f = b ? b->FindFrame(name) : nullptr;
    // The caller gets a reference of its own and must release it.
    if (f) f->AddRef();
    return f;
}

}  // namespace win32::detail
