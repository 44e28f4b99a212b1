// A client site for the browser control that wraps the site the control had and forwards
// every call of its four interfaces to it, optionally answering the browser's script errors
// itself (no message, scripts go on); the variant without a context menu answers that too.
#pragma once

#include "mfc/afxwin.h"
#include "win32/web_browser.h"

// One object stands as the control's site through four interfaces, so a single override of
// QueryInterface, AddRef and Release serves them together. SetDefaultClientSite is the way in: it
// sets or clears the wrapped side, which the four m_pDefault pointers hold. Whether script errors
// are suppressed is chosen at construction. A derived class changes one answer by overriding one
// call and inherits the rest, as the variant at the end does.
class AF_CWebCtrlIntf : public IOleClientSite, public IDocHostUIHandler, public IDocHostShowUI, public IOleCommandTarget {
public:
    explicit AF_CWebCtrlIntf(BOOL bSuppressScriptErrors);
    // Not copyable: a copy would duplicate the raw interface pointers and the reference count,
    // which belong to one object.
    AF_CWebCtrlIntf(const AF_CWebCtrlIntf&) = delete;
    AF_CWebCtrlIntf& operator=(const AF_CWebCtrlIntf&) = delete;

    // IUnknown (shared by the four interfaces)
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG AddRef() override;
    ULONG Release() override;

    // IOleClientSite
    HRESULT SaveObject() override;
    HRESULT GetMoniker(DWORD dwAssign, DWORD dwWhichMoniker, IMoniker** ppmk) override;
    HRESULT GetContainer(IOleContainer** ppContainer) override;
    HRESULT ShowObject() override;
    HRESULT OnShowWindow(BOOL fShow) override;
    HRESULT RequestNewObjectLayout() override;

    // Virtual because the class is derived from: deleting through a pointer to this class must run
    // the derived destructor too.
    virtual ~AF_CWebCtrlIntf();

    // IDocHostUIHandler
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

    // IDocHostShowUI
    HRESULT ShowMessage(HWND hwnd, LPOLESTR lpstrText, LPOLESTR lpstrCaption, DWORD dwType, LPOLESTR lpstrHelpFile,
                        DWORD dwHelpContext, LRESULT* plResult) override;
    HRESULT ShowHelp(HWND hwnd, LPOLESTR pszHelpFile, UINT uCommand, DWORD dwData, POINT ptMouse,
                     IDispatch* pDispatchObjectHit) override;

    // IOleCommandTarget
    HRESULT QueryStatus(const GUID* pguidCmdGroup, ULONG cCmds, OLECMD prgCmds[], OLECMDTEXT* pCmdText) override;
    HRESULT Exec(const GUID* pguidCmdGroup, DWORD nCmdID, DWORD nCmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) override;

    // Wraps the site (null: lets go of the one held).
    void SetDefaultClientSite(IOleClientSite* pClientSite);
    // The held pointers, without a reference added.
    IOleClientSite* GetDefaultClientSite() const { return m_pDefaultClientSite; }
    // A caller that keeps one of these pointers past the next SetDefaultClientSite has to take its
    // own reference.
    IDocHostUIHandler* GetDefaultDocHostUIHandler() const { return m_pDefaultDocHostUIHandler; }
    IDocHostShowUI* GetDefaultDocHostShowUIHandler() const { return m_pDefaultDocHostShowUI; }

private:
    void ReleaseDefaults();

    // Starts at zero, not one: a new object carries no reference yet, so its first holder has to
    // call AddRef.
    LONG m_cRef = 0;
    // The four pointers are null until a site is set, so a call can arrive while there is nothing
    // to forward it to.
    IOleClientSite* m_pDefaultClientSite = nullptr;
    IDocHostUIHandler* m_pDefaultDocHostUIHandler = nullptr;
    IDocHostShowUI* m_pDefaultDocHostShowUI = nullptr;
    // The one held pointer without an accessor above.
    IOleCommandTarget* m_pDefaultOleCommandTarget = nullptr;
    // Has no initializer, unlike the members above, so a constructor must set it; no setter is
    // declared.
    BOOL m_bSuppressScriptErrors;
};

// Count, held pointers and forwarding come from the base; the constructor just passes the script
// error choice on.
class AF_CNoContextMenuWebCtrlIntf : public AF_CWebCtrlIntf {
public:
    explicit AF_CNoContextMenuWebCtrlIntf(BOOL bSuppressScriptErrors) : AF_CWebCtrlIntf(bSuppressScriptErrors) {}
    HRESULT ShowContextMenu(DWORD dwID, POINT* ppt, IUnknown* pcmdtReserved, IDispatch* pdispReserved) override;
};
