#include "mfc/ole_drop_source.h"

#include "mfc/wnd.h"
#include "win32/detail/drag_script.h"
#include "win32/focus.h"
#include "win32/kernel_time.h"
#include "win32/messages.h"
#include "win32/virtual_keys.h"
#include "win32/windows_core.h"

COleDropSource::COleDropSource() = default;

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState) {
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel)) return DRAGDROP_S_CANCEL;
    if (!(dwKeyState & m_dwButtonDrop)) return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT) { return DRAGDROP_S_USEDEFAULTCURSORS; }

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd) {
    m_bDragStarted = FALSE;
    // The button held now is the one whose release drops; the other one cancels.
    DWORD keys = win32::detail::AsyncDragKeyState();
    if (!(keys & MK_LBUTTON) && (keys & MK_RBUTTON)) {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    } else {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    }
    HWND hidden = nullptr;
    HWND holder = pWnd && ::IsWindow(pWnd->m_hWnd) ? pWnd->m_hWnd : (hidden = win32::detail::CreateDragCaptureWindow());
    ::SetCapture(holder);

    const DWORD start = ::GetTickCount();
    auto delayPassed = [start] { return ::GetTickCount() - start >= DD_DEFDRAGDELAY; };
    while (!m_bDragStarted && ::GetCapture() == holder) {
        if (delayPassed()) {
            m_bDragStarted = TRUE;
            break;
        }
        MSG msg;
        if (!win32::detail::NextDragInput(msg, delayPassed)) break;
        UINT m = msg.message;
        if (m == WM_LBUTTONUP || m == WM_RBUTTONUP || m == WM_MBUTTONUP) break;
        if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE) break;
        if ((m == WM_MOUSEMOVE || m == WM_NCMOUSEMOVE) && !m_rectStartDrag.PtInRect(msg.pt)) m_bDragStarted = TRUE;
    }
    if (::GetCapture() == holder) ::ReleaseCapture();
    if (hidden) ::DestroyWindow(hidden);
    return m_bDragStarted;
}

LPUNKNOWN COleDropSource::GetInterface(const void* piid) {
    const IID& iid = *static_cast<const IID*>(piid);
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IDropSource)) return nullptr;
    return &m_xDropSource;
}

HRESULT COleDropSource::XDropSource::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
        *object = static_cast<IDropSource*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) {
    return m_pThis->QueryContinueDrag(fEscapePressed, grfKeyState);
}

HRESULT COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect) { return m_pThis->GiveFeedback(dwEffect); }
