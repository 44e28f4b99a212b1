/*
 * Passes OLE drag and drop calls on to the tab beam they name, keeping no state between calls. A
 * window that is no tab beam gets a refusal, without falling back on COleDropTarget's own
 * handling.
 */
#include "frames/tabs/tab_bream_drop_target.h"

#include "frames/tabs/tab_beam.h"

namespace {

// The cast gives null for a null window as well as for one of another class, so one test covers
// both.
Qv_CTabBeam* Beam(CWnd* wnd) { return dynamic_cast<Qv_CTabBeam*>(wnd); }

}  // namespace

DROPEFFECT Qv_CTabBreamDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                               CPoint point) {
    Qv_CTabBeam* beam = Beam(pWnd);
    return beam ? beam->OnDragEnter(pWnd, pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT Qv_CTabBreamDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                              CPoint point) {
    Qv_CTabBeam* beam = Beam(pWnd);
    return beam ? beam->OnDragOver(pWnd, pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

BOOL Qv_CTabBreamDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    Qv_CTabBeam* beam = Beam(pWnd);
    return beam ? beam->OnDrop(pWnd, pDataObject, dropEffect, point) : FALSE;
}

DROPEFFECT Qv_CTabBreamDropTarget::OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                            DROPEFFECT dropList, CPoint point) {
    Qv_CTabBeam* beam = Beam(pWnd);
    // -1 tells the framework that the drop was not handled here, so it goes on to OnDrop, which
    // answers FALSE for such a window.
    return beam ? beam->OnDropEx(pWnd, pDataObject, dropDefault, dropList, point) : static_cast<DROPEFFECT>(-1);
}

void Qv_CTabBreamDropTarget::OnDragLeave(CWnd* pWnd) {
    if (Qv_CTabBeam* beam = Beam(pWnd)) beam->OnDragLeave(pWnd);
}

DROPEFFECT Qv_CTabBreamDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point) {
    Qv_CTabBeam* beam = Beam(pWnd);
    return beam ? beam->OnDragScroll(pWnd, dwKeyState, point) : DROPEFFECT_NONE;
}
