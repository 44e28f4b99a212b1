// A document host UI handler that lets the browser do everything itself; the variant without
// a context menu answers that one call itself.
#pragma once

#include "mfc/afxwin.h"
#include "win32/web_browser.h"

class AF_CWebCtrlUIHandler : public IDocHostUIHandler {
public:
    AF_CWebCtrlUIHandler() = default;
    AF_CWebCtrlUIHandler(const AF_CWebCtrlUIHandler&) = delete;
    AF_CWebCtrlUIHandler& operator=(const AF_CWebCtrlUIHandler&) = delete;

    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
    HRESULT GetHostInfo(DOCHOSTUIINFO* pInfo) override;
    HRESULT ShowUI(DWORD dwID, IOleInPlaceActiveObject* pActiveObject, IOleCommandTarget* pCommandTarget,
                   IOleInPlaceFrame* pFrame, IOleInPlaceUIWindow* pDoc) override;
    HRESULT HideUI() override;
    HRESULT UpdateUI() override;
    HRESULT EnableModeless(BOOL fEnable) override;
    HRESULT OnDocWindowActivate(BOOL fActivate) override;
    HRESULT OnFrameWindowActivate(BOOL fActivate) override;
    HRESULT ResizeBorder(LPCRECT prcBorder, IOleInPlaceUIWindow* pUIWindow, BOOL fRameWindow) override;
    HRESULT TranslateAccelerator(LPMSG lpMsg, const GUID* pguidCmdGroup, DWORD nCmdID) override;
    HRESULT GetOptionKeyPath(LPOLESTR* pchKey, DWORD dw) override;
    HRESULT GetDropTarget(IDropTarget* pDropTarget, IDropTarget** ppDropTarget) override;
    HRESULT GetExternal(IDispatch** ppDispatch) override;
    HRESULT TranslateUrl(DWORD dwTranslate, LPWSTR pchURLIn, LPWSTR* ppchURLOut) override;
    HRESULT FilterDataObject(IDataObject* pDO, IDataObject** ppDORet) override;

    virtual ~AF_CWebCtrlUIHandler() = default;

protected:
    LONG m_cRef = 0;
    // Set by an owner that made the handler on the heap: the final Release deletes it.
    bool m_bDeleteOnRelease = FALSE;
};

class AF_CNoContextMenuWebCtrlUIHandler : public AF_CWebCtrlUIHandler {
public:
    HRESULT ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
};
