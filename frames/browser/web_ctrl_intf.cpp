#include "frames/browser/web_ctrl_intf.h"

#include <atomic>

AF_CWebCtrlIntf::AF_CWebCtrlIntf(BOOL bSuppressScriptErrors) : m_bSuppressScriptErrors(bSuppressScriptErrors) {}

AF_CWebCtrlIntf::~AF_CWebCtrlIntf() { SetDefaultClientSite(nullptr); }

HRESULT AF_CWebCtrlIntf::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_INVALIDARG;
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) {
        *ppvObject = static_cast<IOleClientSite*>(this);
    } else if (riid == IID_IDocHostUIHandler) {
        *ppvObject = static_cast<IDocHostUIHandler*>(this);
    } else if (riid == IID_IDocHostShowUI) {
        *ppvObject = static_cast<IDocHostShowUI*>(this);
    } else if (riid == IID_IOleCommandTarget) {
        *ppvObject = static_cast<IOleCommandTarget*>(this);
    } else {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG AF_CWebCtrlIntf::AddRef() { return static_cast<ULONG>(std::atomic_ref<LONG>(m_cRef).fetch_add(1) + 1); }

ULONG AF_CWebCtrlIntf::Release() {
    LONG n = std::atomic_ref<LONG>(m_cRef).fetch_sub(1) - 1;
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
}

void AF_CWebCtrlIntf::ReleaseDefaults() {
    if (m_pDefaultDocHostUIHandler) m_pDefaultDocHostUIHandler->Release();
    if (m_pDefaultDocHostShowUI) m_pDefaultDocHostShowUI->Release();
    if (m_pDefaultOleCommandTarget) m_pDefaultOleCommandTarget->Release();
    if (m_pDefaultClientSite) m_pDefaultClientSite->Release();
    m_pDefaultClientSite = nullptr;
    m_pDefaultDocHostUIHandler = nullptr;
    m_pDefaultDocHostShowUI = nullptr;
    m_pDefaultOleCommandTarget = nullptr;
}

void AF_CWebCtrlIntf::SetDefaultClientSite(IOleClientSite* pClientSite) {
    if (pClientSite == nullptr) {
        ReleaseDefaults();
        return;
    }
    // The new references come first, so that the site already held survives being passed again.
    pClientSite->AddRef();
    IDocHostUIHandler* ui = nullptr;
    IDocHostShowUI* show = nullptr;
    IOleCommandTarget* cmd = nullptr;
    if (FAILED(pClientSite->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&ui)))) ui = nullptr;
    if (FAILED(pClientSite->QueryInterface(IID_IDocHostShowUI, reinterpret_cast<void**>(&show)))) show = nullptr;
    if (FAILED(pClientSite->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&cmd)))) cmd = nullptr;
    ReleaseDefaults();
    m_pDefaultClientSite = pClientSite;
    m_pDefaultDocHostUIHandler = ui;
    m_pDefaultDocHostShowUI = show;
    m_pDefaultOleCommandTarget = cmd;
}

// ---- IOleClientSite ------------------------------------------------------------------------------
HRESULT AF_CWebCtrlIntf::SaveObject() {
    return m_pDefaultClientSite ? m_pDefaultClientSite->SaveObject() : E_FAIL;
}

HRESULT AF_CWebCtrlIntf::GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) {
    if (m_pDefaultClientSite) return m_pDefaultClientSite->GetMoniker(dwAssign, dwWhichMoniker, ppmk);
    if (ppmk) *ppmk = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::GetContainer(IOleContainer** ppContainer) {
    if (m_pDefaultClientSite) return m_pDefaultClientSite->GetContainer(ppContainer);
    if (ppContainer) *ppContainer = nullptr;
    return E_NOINTERFACE;
}

HRESULT AF_CWebCtrlIntf::ShowObject() { return m_pDefaultClientSite ? m_pDefaultClientSite->ShowObject() : S_OK; }

HRESULT AF_CWebCtrlIntf::OnShowWindow(BOOL fShow) {
    return m_pDefaultClientSite ? m_pDefaultClientSite->OnShowWindow(fShow) : S_OK;
}

HRESULT AF_CWebCtrlIntf::RequestNewObjectLayout() {
    return m_pDefaultClientSite ? m_pDefaultClientSite->RequestNewObjectLayout() : E_NOTIMPL;
}

// ---- IDocHostUIHandler -----------------------------------------------------------------------------
HRESULT AF_CWebCtrlIntf::ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) {
    if (m_pDefaultDocHostUIHandler)
        return m_pDefaultDocHostUIHandler->ShowContextMenu(dwID, ppt, pcmdtReserved, pdispReserved);
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::GetHostInfo(DOCHOSTUIINFO* pInfo) {
    return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->GetHostInfo(pInfo) : E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                                IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc) {
    if (m_pDefaultDocHostUIHandler)
        return m_pDefaultDocHostUIHandler->ShowUI(dwID, pActiveObject, pCommandTarget, pFrame, pDoc);
    return S_FALSE;
}

HRESULT AF_CWebCtrlIntf::HideUI() { return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->HideUI() : E_NOTIMPL; }

HRESULT AF_CWebCtrlIntf::UpdateUI() {
    return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->UpdateUI() : E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::EnableModeless(BOOL fEnable) {
    return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->EnableModeless(fEnable) : E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::OnDocWindowActivate(BOOL fActivate) {
    return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->OnDocWindowActivate(fActivate) : E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::OnFrameWindowActivate(BOOL fActivate) {
    return m_pDefaultDocHostUIHandler ? m_pDefaultDocHostUIHandler->OnFrameWindowActivate(fActivate) : E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->ResizeBorder(prcBorder, pUIWindow, fRameWindow);
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->TranslateAccelerator(lpMsg, pguidCmdGroup, nCmdID);
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->GetOptionKeyPath(pchKey, dw);
    if (pchKey) *pchKey = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) {
    if (m_pDefaultDocHostUIHandler) {
        HRESULT hr = m_pDefaultDocHostUIHandler->GetDropTarget(pDropTarget, ppDropTarget);
        return hr == S_FALSE ? E_FAIL : hr;
    }
    if (ppDropTarget) *ppDropTarget = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::GetExternal(IDispatch** ppDispatch) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->GetExternal(ppDispatch);
    if (ppDispatch) *ppDispatch = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlIntf::TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->TranslateUrl(dwTranslate, pchURLIn, ppchURLOut);
    if (ppchURLOut) *ppchURLOut = nullptr;
    return S_FALSE;
}

HRESULT AF_CWebCtrlIntf::FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) {
    if (m_pDefaultDocHostUIHandler) return m_pDefaultDocHostUIHandler->FilterDataObject(pDO, ppDORet);
    if (ppDORet) *ppDORet = nullptr;
    return S_FALSE;
}

// ---- IDocHostShowUI -------------------------------------------------------------------------------
HRESULT AF_CWebCtrlIntf::ShowMessage(HWND hwnd, LPOLESTR lpstrText, LPOLESTR lpstrCaption, DWORD dwType,
                                     LPOLESTR lpstrHelpFile, DWORD dwHelpContext, LRESULT* plResult) {
    if (m_pDefaultDocHostShowUI)
        return m_pDefaultDocHostShowUI->ShowMessage(hwnd, lpstrText, lpstrCaption, dwType, lpstrHelpFile,
                                                    dwHelpContext, plResult);
    return S_FALSE;
}

HRESULT AF_CWebCtrlIntf::ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                                  IDispatch* pDispatchObjectHit) {
    if (m_pDefaultDocHostShowUI)
        return m_pDefaultDocHostShowUI->ShowHelp(hwnd, pszHelpFile, uCommand, dwData, ptMouse, pDispatchObjectHit);
    return S_FALSE;
}

// ---- IOleCommandTarget ------------------------------------------------------------------------------
HRESULT AF_CWebCtrlIntf::QueryStatus(const GUID* pguidCmdGroup, ULONG cCmds, OLECMD prgCmds[], OLECMDTEXT* pCmdText) {
    if (m_pDefaultOleCommandTarget) return m_pDefaultOleCommandTarget->QueryStatus(pguidCmdGroup, cCmds, prgCmds, pCmdText);
    return S_FALSE;
}

HRESULT AF_CWebCtrlIntf::Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANT* pvaIn,
                              VARIANT* pvaOut) {
    // Command 40 means the script error only in the browser's own group (or the standard one);
    // in any other group it is another command and goes on to the default site.
    const bool browserGroup = pguidCmdGroup == nullptr || IsEqualGUID(*pguidCmdGroup, CGID_DocHostCommandHandler);
    if (m_bSuppressScriptErrors && nCmdID == OLECMDID_SHOWSCRIPTERROR && browserGroup) {
        if (pvaOut != nullptr) {
            VariantClear(pvaOut);
            pvaOut->vt = VT_BOOL;
            pvaOut->boolVal = VARIANT_TRUE;  // go on running scripts, show no message
        }
        return S_OK;
    }
    if (m_pDefaultOleCommandTarget)
        return m_pDefaultOleCommandTarget->Exec(pguidCmdGroup, nCmdID, nCmdexecopt, pvaIn, pvaOut);
    return S_FALSE;
}

HRESULT AF_CNoContextMenuWebCtrlIntf::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; }
