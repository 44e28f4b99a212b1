// The control container: CWnd::CreateControl makes a control in place through its default
// site, which is also the sink of the control's events.
#include <atomic>
#include <map>

#include "mfc/ole_control.h"
#include "win32/detail/platform_state.h"
#include "win32/web_browser.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace {

class ControlSite final : public IOleClientSite, public IDispatch {
public:
    explicit ControlSite(UINT id) : m_id(id) {}

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IOleClientSite) *object = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IDispatch || riid == m_events) *object = static_cast<IDispatch*>(this);
        else {
            *object = nullptr;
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

    HRESULT SaveObject() override { return S_OK; }
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** out) override {
        if (out) *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetContainer(IOleContainer** out) override {
        if (out) *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

    HRESULT GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        HWND hwnd = m_hwnd;
        if (hwnd == nullptr || !IsWindow(hwnd)) return S_OK;
        CWnd* parent = CWnd::FromHandlePermanent(GetParent(hwnd));
        if (parent && AfxDispatchControlEvent(parent, m_id, id, params, true)) return S_OK;
        if (CWnd* self = CWnd::FromHandlePermanent(hwnd)) AfxDispatchControlEvent(self, m_id, id, params, false);
        return S_OK;
    }

    // Connects the events and keeps the control.
    bool Connect(IUnknown* control, HWND hwnd) {
        m_hwnd = hwnd;
        m_control = control;
        m_control->AddRef();
        IConnectionPointContainer* cpc = nullptr;
        if (SUCCEEDED(control->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc)))) {
            if (SUCCEEDED(cpc->FindConnectionPoint(DIID_DWebBrowserEvents2, &m_point))) {
                m_events = DIID_DWebBrowserEvents2;
                if (FAILED(m_point->Advise(static_cast<IDispatch*>(this), &m_cookie))) {
                    m_point->Release();
                    m_point = nullptr;
                }
            }
            cpc->Release();
        }
        return true;
    }

    void Disconnect() {
        if (m_point) {
            m_point->Unadvise(m_cookie);
            m_point->Release();
            m_point = nullptr;
        }
        if (m_control) {
            IOleObject* ole = nullptr;
            if (SUCCEEDED(m_control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)))) {
                ole->SetClientSite(nullptr);
                ole->Close(OLECLOSE_NOSAVE);
                ole->Release();
            }
            m_control->Release();
            m_control = nullptr;
        }
        m_hwnd = nullptr;
    }

    IUnknown* Control() const { return m_control; }

private:
    ~ControlSite() = default;
    std::atomic<LONG> m_refs{0};
    UINT m_id;
    HWND m_hwnd = nullptr;
    IUnknown* m_control = nullptr;
    IConnectionPoint* m_point = nullptr;
    DWORD m_cookie = 0;
    IID m_events = IID_NULL;
};

std::map<HWND, ControlSite*>& Sites() {
    static std::map<HWND, ControlSite*> sites;
    return sites;
}

void ResetSites() {
    auto sites = std::move(Sites());
    Sites().clear();
    for (auto& [hwnd, site] : sites) {
        site->Disconnect();
        site->Release();
    }
}
win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Windows - 3, &ResetSites);

}  // namespace

void AfxReleaseControlSite(HWND hwnd) {
    auto it = Sites().find(hwnd);
    if (it == Sites().end()) return;
    ControlSite* site = it->second;
    Sites().erase(it);
    site->Disconnect();
    site->Release();
}

const AFX_EVENTSINKMAP* CWnd::GetThisEventSinkMap() {
    static const AFX_EVENTSINKMAP_ENTRY entries[] = {{0, 0, nullptr, nullptr}};
    static const AFX_EVENTSINKMAP map = {nullptr, entries};
    return &map;
}

const AFX_EVENTSINKMAP* CWnd::GetEventSinkMap() const { return GetThisEventSinkMap(); }

BOOL AfxDispatchControlEvent(CWnd* target, UINT nCtlID, DISPID dispid, DISPPARAMS* params, bool byId) {
    for (const AFX_EVENTSINKMAP* map = target->GetEventSinkMap(); map != nullptr;
         map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_EVENTSINKMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->dispid != dispid || (byId && e->nCtlID != nCtlID)) continue;
            if (e->pfn(target, params)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CWnd::CreateControl(LPCWSTR pszClass, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID) {
    if (m_hWnd != nullptr || pszClass == nullptr || pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) return FALSE;
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(pszClass, &clsid))) return FALSE;
    IUnknown* control = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&control))))
        return FALSE;
    IOleObject* ole = nullptr;
    HWND hwnd = nullptr;
    auto* site = new ControlSite(nID);
    site->AddRef();
    if (SUCCEEDED(control->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&ole)))) {
        ole->SetClientSite(site);
        if (SUCCEEDED(ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, site, 0, pParentWnd->m_hWnd, &rect))) {
            IOleWindow* window = nullptr;
            if (SUCCEEDED(control->QueryInterface(IID_IOleWindow, reinterpret_cast<void**>(&window)))) {
                window->GetWindow(&hwnd);
                window->Release();
            }
        }
        if (hwnd == nullptr) {
            ole->SetClientSite(nullptr);
            ole->Close(OLECLOSE_NOSAVE);
        }
        ole->Release();
    }
    if (hwnd == nullptr) {
        site->Release();
        control->Release();
        return FALSE;
    }
    SetWindowLongPtrW(hwnd, GWLP_ID, static_cast<LONG_PTR>(nID));
    LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_CHILD | (dwStyle & ~WS_POPUP));
    if (pszWindowName) SetWindowTextW(hwnd, pszWindowName);
    site->Connect(control, hwnd);
    control->Release();
    Sites()[hwnd] = site;
    if (!SubclassWindow(hwnd)) {
        AfxReleaseControlSite(hwnd);
        return FALSE;
    }
    return TRUE;
}

IUnknown* CWnd::GetControlUnknown() {
    auto it = Sites().find(m_hWnd);
    return it == Sites().end() ? nullptr : it->second->Control();
}
