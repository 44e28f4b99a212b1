// DoDragDrop's modal loop. The loop owns references to the data object, the source and the
// target it is over, so a target revoked (or a window destroyed) during the drag is still
// told DragLeave and then let go.
#include "win32/cursors.h"
#include "win32/detail/drag_script.h"
#include "win32/focus.h"
#include "win32/hit_testing.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/ole_drag_drop.h"
#include "win32/virtual_keys.h"
#include "win32/windows_core.h"

namespace {

using win32::detail::RegisteredDropTarget;

// The registered window at the point: the window under it or its nearest registered ancestor.
HWND RegisteredWindowAt(POINT pt, HWND skip) {
    for (HWND w = WindowFromPoint(pt); w; w = GetAncestor(w, GA_PARENT)) {
        if (w == skip) return nullptr;
        if (RegisteredDropTarget(w)) return w;
    }
    return nullptr;
}

class DragSession {
public:
    DragSession(IDataObject* data, IDropSource* source, DWORD okEffects)
        : data_(data), source_(source), ok_(okEffects), allowed_(okEffects | DROPEFFECT_SCROLL) {
        data_->AddRef();
        source_->AddRef();
    }
    ~DragSession() {
        LeaveTarget(false);
        source_->Release();
        data_->Release();
    }
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    HRESULT Run(DWORD* effect) {
        capture_ = win32::detail::CreateDragCaptureWindow();
        if (capture_) SetCapture(capture_);
        GetCursorPos(&pt_);
        DWORD keys = win32::detail::AsyncDragKeyState();
        BOOL escape = FALSE;
        HRESULT answer;
        for (;;) {
            answer = source_->QueryContinueDrag(escape, keys);
            escape = FALSE;
            if (answer != S_OK) break;
            Track(keys);
            Feedback();
            MSG msg;
            if (!win32::detail::NextDragInput(msg)) {
                answer = DRAGDROP_S_CANCEL;
                break;
            }
            if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
                if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && msg.wParam == VK_ESCAPE)
                    escape = TRUE;
            } else {
                pt_ = msg.pt;
            }
            keys = win32::detail::DragKeyState();
        }
        HRESULT result = Finish(answer, keys, effect);
        if (capture_) {
            if (GetCapture() == capture_) ReleaseCapture();
            DestroyWindow(capture_);
        }
        return result;
    }

private:
    POINTL Screen() const { return POINTL{pt_.x, pt_.y}; }

    // Enter, over or leave, as the registered window under the pointer changed or not.
    void Track(DWORD keys) {
        HWND w = RegisteredWindowAt(pt_, capture_);
        auto* t = static_cast<IDropTarget*>(RegisteredDropTarget(w));
        if (w != window_ || t != target_) {
            LeaveTarget(true);
            if (!t) return;
            t->AddRef();
            window_ = w;
            target_ = t;
            DWORD e = ok_;
            if (FAILED(t->DragEnter(data_, keys, Screen(), &e))) e = DROPEFFECT_NONE;
            effect_ = e & allowed_;
            return;
        }
        if (!target_) {
            effect_ = DROPEFFECT_NONE;
            return;
        }
        DWORD e = ok_;
        if (FAILED(target_->DragOver(keys, Screen(), &e))) e = DROPEFFECT_NONE;
        effect_ = e & allowed_;
    }

    void LeaveTarget(bool tell) {
        if (!target_) return;
        IDropTarget* t = target_;
        target_ = nullptr;
        window_ = nullptr;
        effect_ = DROPEFFECT_NONE;
        if (tell) t->DragLeave();
        t->Release();
    }

    void Feedback() {
        if (source_->GiveFeedback(effect_) != DRAGDROP_S_USEDEFAULTCURSORS) return;
        bool drops = (effect_ & ~DROPEFFECT_SCROLL) != DROPEFFECT_NONE;
        SetCursor(LoadCursorW(nullptr, drops ? IDC_ARROW : IDC_NO));
    }

    HRESULT Finish(HRESULT answer, DWORD keys, DWORD* effect) {
        if (answer != DRAGDROP_S_DROP) {
            LeaveTarget(true);
            return answer == DRAGDROP_S_CANCEL || SUCCEEDED(answer) ? DRAGDROP_S_CANCEL : answer;
        }
        // A target revoked since its last answer gets no drop.
        bool registered = target_ && RegisteredDropTarget(window_) == target_;
        if (!registered || (effect_ & ~DROPEFFECT_SCROLL) == DROPEFFECT_NONE) {
            LeaveTarget(true);
            *effect = DROPEFFECT_NONE;
            return DRAGDROP_S_DROP;
        }
        IDropTarget* t = target_;
        target_ = nullptr;
        window_ = nullptr;
        DWORD e = ok_;
        if (FAILED(t->Drop(data_, keys, Screen(), &e))) e = DROPEFFECT_NONE;
        t->Release();
        *effect = e & ok_;
        return DRAGDROP_S_DROP;
    }

    IDataObject* data_;
    IDropSource* source_;
    DWORD ok_;
    DWORD allowed_;
    HWND capture_ = nullptr;
    POINT pt_{0, 0};
    HWND window_ = nullptr;
    IDropTarget* target_ = nullptr;
    DWORD effect_ = DROPEFFECT_NONE;
};

}  // namespace

HRESULT DoDragDrop(LPDATAOBJECT pDataObj, LPDROPSOURCE pDropSource, DWORD dwOKEffects, LPDWORD pdwEffect) {
    if (!pDataObj || !pDropSource || !pdwEffect) return E_INVALIDARG;
    DragSession session(pDataObj, pDropSource, dwOKEffects);
    return session.Run(pdwEffect);
}
