// COleDropTarget: a window's drop target. The window's handlers get points in its client
// coordinates. OnDragScroll is asked first at each enter and move; OnDragEnter and OnDragOver
// are called only when it does not answer DROPEFFECT_SCROLL. A drop goes to OnDropEx first,
// then, when that answers -1, to OnDrop.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/geometry.h"
#include "mfc/ole_data_object.h"
#include "win32/ole_drag_drop.h"

class CWnd;

class COleDropTarget : public CCmdTarget {
public:
    COleDropTarget();
    // Revokes a registration still open.
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // FALSE when already registered, or when the system refuses (see RegisterDragDrop).
    BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    // Defaults: DROPEFFECT_NONE, FALSE, -1 (let OnDrop decide), nothing.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault, DROPEFFECT dropList,
                                CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    // The target's interfaces (IUnknown, IDropTarget), null otherwise; as with QueryInterface but without a reference
    // added.
    LPUNKNOWN GetInterface(const void* piid);

protected:
    HWND m_hWnd = nullptr;

private:
    class XDropTarget final : public IDropTarget {
    public:
        explicit XDropTarget(COleDropTarget* owner) : m_pThis(owner) {}
        HRESULT QueryInterface(REFIID riid, void** object) override;
        ULONG AddRef() override { return ++m_dwRef; }
        ULONG Release() override { return --m_dwRef; }
        HRESULT DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;
        HRESULT DragLeave() override;
        HRESULT Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) override;

    private:
        COleDropTarget* m_pThis;
        ULONG m_dwRef = 1;
    };
    friend class XDropTarget;

    // The registered window and the point in its client coordinates; null when it is gone.
    CWnd* Window(POINTL pt, CPoint& client) const;

    COleDataObject m_dataObject;  // the object being dragged over, between enter and leave
    DROPEFFECT m_dropEffectLast = DROPEFFECT_NONE;
    XDropTarget m_xDropTarget{this};
};
