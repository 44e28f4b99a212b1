#include "mfc/ole_drop_target.h"

#include "mfc/wnd.h"
#include "win32/coordinates.h"
#include "win32/windows_core.h"

namespace {

// The scroll bit passes; the other effects only as far as the source allows them.
DROPEFFECT Filter(DROPEFFECT effect, DROPEFFECT allowed) {
    return (effect & DROPEFFECT_SCROLL) | (effect & allowed & ~DROPEFFECT_SCROLL);
}

}  // namespace

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { COleDropTarget::Revoke(); }

BOOL COleDropTarget::Register(CWnd* pWnd) {
    if (m_hWnd || !pWnd || !::IsWindow(pWnd->m_hWnd)) return FALSE;
    if (::RegisterDragDrop(pWnd->m_hWnd, &m_xDropTarget) != S_OK) return FALSE;
    m_hWnd = pWnd->m_hWnd;
    return TRUE;
}

void COleDropTarget::Revoke() {
    if (!m_hWnd) return;
    if (::IsWindow(m_hWnd)) ::RevokeDragDrop(m_hWnd);
    m_hWnd = nullptr;
    m_dataObject.Release();
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) {
    return static_cast<DROPEFFECT>(-1);
}
void COleDropTarget::OnDragLeave(CWnd*) {}
DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

LPUNKNOWN COleDropTarget::GetInterface(const void* piid) {
    const IID& iid = *static_cast<const IID*>(piid);
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDropTarget)) return nullptr;
    return &m_xDropTarget;
}

CWnd* COleDropTarget::Window(POINTL pt, CPoint& client) const {
    if (!m_hWnd || !::IsWindow(m_hWnd)) return nullptr;
    client = CPoint(pt.x, pt.y);
    ::ScreenToClient(m_hWnd, &client);
    return CWnd::FromHandle(m_hWnd);
}

// ---- the interface -----------------------------------------------------------------------

HRESULT COleDropTarget::XDropTarget::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropTarget::XDropTarget::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    if (!pDataObj || !pdwEffect) return E_INVALIDARG;
    COleDropTarget& t = *m_pThis;
    CPoint point;
    CWnd* pWnd = t.Window(pt, point);
    t.m_dropEffectLast = DROPEFFECT_NONE;
    if (!pWnd) {
        *pdwEffect = DROPEFFECT_NONE;
        return E_UNEXPECTED;
    }
    // Held until the drag leaves or drops.
    pDataObj->AddRef();
    t.m_dataObject.Attach(pDataObj, TRUE);
    DROPEFFECT e = t.OnDragScroll(pWnd, grfKeyState, point);
    if (!(e & DROPEFFECT_SCROLL)) e = t.OnDragEnter(pWnd, &t.m_dataObject, grfKeyState, point);
    t.m_dropEffectLast = Filter(e, *pdwEffect);
    *pdwEffect = t.m_dropEffectLast;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
    if (!pdwEffect) return E_INVALIDARG;
    COleDropTarget& t = *m_pThis;
    CPoint point;
    CWnd* pWnd = t.Window(pt, point);
    if (!pWnd || !t.m_dataObject.GetIDataObject(FALSE)) {
        t.m_dropEffectLast = DROPEFFECT_NONE;
        *pdwEffect = DROPEFFECT_NONE;
        return pWnd ? S_OK : E_UNEXPECTED;
    }
    DROPEFFECT e = t.OnDragScroll(pWnd, grfKeyState, point);
    if (!(e & DROPEFFECT_SCROLL)) e = t.OnDragOver(pWnd, &t.m_dataObject, grfKeyState, point);
    t.m_dropEffectLast = Filter(e, *pdwEffect);
    *pdwEffect = t.m_dropEffectLast;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::DragLeave() {
    COleDropTarget& t = *m_pThis;
    if (t.m_hWnd && ::IsWindow(t.m_hWnd)) t.OnDragLeave(CWnd::FromHandle(t.m_hWnd));
    t.m_dataObject.Release();
    t.m_dropEffectLast = DROPEFFECT_NONE;
    return S_OK;
}

HRESULT COleDropTarget::XDropTarget::Drop(IDataObject* pDataObj, DWORD, POINTL pt, DWORD* pdwEffect) {
    if (!pDataObj || !pdwEffect) return E_INVALIDARG;
    COleDropTarget& t = *m_pThis;
    const DROPEFFECT allowed = *pdwEffect;
    // The effect the last enter or move chose is the default; the keys have changed since
    // (the button is up).
    const DROPEFFECT dropDefault = t.m_dropEffectLast & ~DROPEFFECT_SCROLL;
    t.m_dropEffectLast = DROPEFFECT_NONE;
    t.m_dataObject.Release();
    CPoint point;
    CWnd* pWnd = t.Window(pt, point);
    if (!pWnd) {
        *pdwEffect = DROPEFFECT_NONE;
        return E_UNEXPECTED;
    }
    COleDataObject data;
    data.Attach(pDataObj, FALSE);
    DROPEFFECT result = t.OnDropEx(pWnd, &data, dropDefault, allowed, point);
    if (result == static_cast<DROPEFFECT>(-1)) {
        result =
            dropDefault != DROPEFFECT_NONE && t.OnDrop(pWnd, &data, dropDefault, point) ? dropDefault : DROPEFFECT_NONE;
    }
    *pdwEffect = result & allowed;
    return S_OK;
}
