// A drop target and a drop source that record what the drag loop tells them, in order.
// Both live on the stack: their reference counts are kept for checking, never used to delete.
#pragma once

#include <functional>
#include <vector>

#include "win32/ole_drag_drop.h"

namespace test_support {

enum class DropCall { Enter, Over, Leave, Drop };

struct DropEvent {
    DropCall call;
    DWORD keys = 0;
    POINTL pt{0, 0};
    DWORD offered = 0;  // *pdwEffect on the way in
    IDataObject* data = nullptr;
};

class RecordingDropTarget final : public IDropTarget {
public:
    std::vector<DropEvent> events;
    // What Enter, Over and Drop answer; by default the key rule (Ctrl+Shift link, Ctrl copy,
    // otherwise move) within what is offered.
    std::function<DWORD(const DropEvent&)> answer = [](const DropEvent& e) {
        DWORD want =
            (e.keys & MK_CONTROL) ? ((e.keys & MK_SHIFT) ? DROPEFFECT_LINK : DROPEFFECT_COPY) : DROPEFFECT_MOVE;
        return want & e.offered;
    };
    ULONG refs = 0;

    std::vector<DropCall> Calls() const {
        std::vector<DropCall> out;
        for (const DropEvent& e : events) out.push_back(e.call);
        return out;
    }

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    HRESULT DragEnter(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        return Record(DropEvent{DropCall::Enter, keys, pt, *effect, data}, effect);
    }
    HRESULT DragOver(DWORD keys, POINTL pt, DWORD* effect) override {
        return Record(DropEvent{DropCall::Over, keys, pt, *effect, nullptr}, effect);
    }
    HRESULT DragLeave() override {
        events.push_back(DropEvent{DropCall::Leave});
        return S_OK;
    }
    HRESULT Drop(IDataObject* data, DWORD keys, POINTL pt, DWORD* effect) override {
        return Record(DropEvent{DropCall::Drop, keys, pt, *effect, data}, effect);
    }

private:
    HRESULT Record(DropEvent e, DWORD* effect) {
        events.push_back(e);
        *effect = answer(e);
        return S_OK;
    }
};

// The source's usual rule: Escape cancels, the left button's release drops.
class RecordingDropSource final : public IDropSource {
public:
    std::vector<BOOL> escapes;
    std::vector<DWORD> keys;
    std::vector<DWORD> feedback;
    ULONG refs = 0;

    HRESULT QueryInterface(REFIID riid, void** object) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++refs; }
    ULONG Release() override { return --refs; }

    HRESULT QueryContinueDrag(BOOL escape, DWORD keyState) override {
        escapes.push_back(escape);
        keys.push_back(keyState);
        if (escape) return DRAGDROP_S_CANCEL;
        if (!(keyState & MK_LBUTTON)) return DRAGDROP_S_DROP;
        return S_OK;
    }
    HRESULT GiveFeedback(DWORD effect) override {
        feedback.push_back(effect);
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
};

}  // namespace test_support
