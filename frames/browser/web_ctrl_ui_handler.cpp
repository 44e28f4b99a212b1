/*
 * Answers the browser's UI questions with fixed codes: E_NOTIMPL or S_FALSE leave the matter to
 * the browser, and where a call hands back a pointer it is cleared first, so the caller never
 * reads a stale one. The calls keep no state; the object's own state is the reference count and
 * the flag that says whether the last Release deletes it.
 */
#include "frames/browser/web_ctrl_ui_handler.h"

#include <atomic>

HRESULT AF_CWebCtrlUIHandler::QueryInterface(REFIID riid, void** ppvObject) {
    if (ppvObject == nullptr) return E_INVALIDARG;
    // Both ids give the same pointer, as COM requires of IUnknown for telling objects apart.
    if (riid == IID_IUnknown || riid == IID_IDocHostUIHandler) {
        *ppvObject = static_cast<IDocHostUIHandler*>(this);
        AddRef();
        return S_OK;
    }
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

ULONG AF_CWebCtrlUIHandler::AddRef() {
    // fetch_add returns the old value, so one is added to report the new count.
    return static_cast<ULONG>(std::atomic_ref<LONG>(m_cRef).fetch_add(1) + 1);
}

ULONG AF_CWebCtrlUIHandler::Release() {
    LONG n = std::atomic_ref<LONG>(m_cRef).fetch_sub(1) - 1;
    // Without the flag a count of zero deletes nothing, which suits a handler that is a member or
    // a local. The result comes from n because m_cRef may be gone by then.
    if (n == 0 && m_bDeleteOnRelease) delete this;
    return static_cast<ULONG>(n);
}

HRESULT AF_CWebCtrlUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::GetHostInfo(DOCHOSTUIINFO*) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                                     IOleInPlaceUIWindow*) {
    return S_FALSE;
}
HRESULT AF_CWebCtrlUIHandler::HideUI() { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::UpdateUI() { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::EnableModeless(BOOL) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::OnDocWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::OnFrameWindowActivate(BOOL) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return E_NOTIMPL; }
HRESULT AF_CWebCtrlUIHandler::TranslateAccelerator(LPMSG, const GUID*, DWORD) { return E_NOTIMPL; }

HRESULT AF_CWebCtrlUIHandler::GetOptionKeyPath(LPOLESTR* pchKey, DWORD) {
    if (pchKey != nullptr) *pchKey = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlUIHandler::GetDropTarget(IDropTarget*, IDropTarget** ppDropTarget) {
    if (ppDropTarget != nullptr) *ppDropTarget = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlUIHandler::GetExternal(IDispatch** ppDispatch) {
    if (ppDispatch != nullptr) *ppDispatch = nullptr;
    return E_NOTIMPL;
}

HRESULT AF_CWebCtrlUIHandler::TranslateUrl(DWORD, LPWSTR, LPWSTR* ppchURLOut) {
    if (ppchURLOut != nullptr) *ppchURLOut = nullptr;
    return S_FALSE;
}

HRESULT AF_CWebCtrlUIHandler::FilterDataObject(IDataObject*, IDataObject** ppDORet) {
    if (ppDORet != nullptr) *ppDORet = nullptr;
    return S_FALSE;
}

// S_OK tells the browser that the host has dealt with the menu, so none appears.
HRESULT AF_CNoContextMenuWebCtrlUIHandler::ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; }
