// COleDropSource: the source side of a drag. OnBeginDrag waits, with the capture, until the
// pointer leaves the start rectangle or the drag delay passes; then QueryContinueDrag and
// GiveFeedback answer the drag loop.
#pragma once

#include "mfc/cmd_target.h"
#include "mfc/geometry.h"
#include "win32/ole_drag_drop.h"

using SCODE = LONG;

class CWnd;

class COleDropSource : public CCmdTarget {
public:
    COleDropSource();
    ~COleDropSource() override = default;

    // Escape or the other button cancels; releasing the button that started the drag drops
    // (cancels, if the drag has not started).
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
    // DRAGDROP_S_USEDEFAULTCURSORS.
    virtual SCODE GiveFeedback(DROPEFFECT dropEffect);
    // TRUE once the drag starts: a move out of m_rectStartDrag or the drag delay; FALSE when
    // the button goes up, Escape is pressed or the capture is lost first. pWnd holds the
    // capture meanwhile (a hidden window when null).
    virtual BOOL OnBeginDrag(CWnd* pWnd);

    // IUnknown or IDropSource, without a reference added; null otherwise.
    LPUNKNOWN GetInterface(const void* piid);

    BOOL m_bDragStarted = FALSE;
    DWORD m_dwButtonCancel = MK_RBUTTON;
    DWORD m_dwButtonDrop = MK_LBUTTON;
    CRect m_rectStartDrag;

private:
    class XDropSource final : public IDropSource {
    public:
        explicit XDropSource(COleDropSource* owner) : m_pThis(owner) {}
        HRESULT QueryInterface(REFIID riid, void** object) override;
        ULONG AddRef() override { return ++m_dwRef; }
        ULONG Release() override { return --m_dwRef; }
        HRESULT QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override;
        HRESULT GiveFeedback(DWORD dwEffect) override;

    private:
        COleDropSource* m_pThis;
        ULONG m_dwRef = 1;
    };
    XDropSource m_xDropSource{this};
};
