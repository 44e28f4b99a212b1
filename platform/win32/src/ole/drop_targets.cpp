// A window's drop target is kept as a property of the window, so it goes with the window; the
// reference RegisterDragDrop took is given back only by RevokeDragDrop.
#include "win32/detail/drag_script.h"
#include "win32/ole_drag_drop.h"
#include "win32/windows_core.h"

namespace {
constexpr LPCWSTR kTargetProperty = u"OleDropTargetInterface";
}  // namespace

HRESULT RegisterDragDrop(HWND hwnd, LPDROPTARGET pDropTarget) {
    if (!pDropTarget) return E_INVALIDARG;
    if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
    if (!win32::detail::OleInitializedOnThread()) return E_OUTOFMEMORY;
    if (GetPropW(hwnd, kTargetProperty)) return DRAGDROP_E_ALREADYREGISTERED;
    if (!SetPropW(hwnd, kTargetProperty, static_cast<HANDLE>(pDropTarget))) return E_OUTOFMEMORY;
    pDropTarget->AddRef();
    return S_OK;
}

HRESULT RevokeDragDrop(HWND hwnd) {
    if (!IsWindow(hwnd)) return DRAGDROP_E_INVALIDHWND;
    auto* target = static_cast<IDropTarget*>(RemovePropW(hwnd, kTargetProperty));
    if (!target) return DRAGDROP_E_NOTREGISTERED;
    target->Release();
    return S_OK;
}

namespace win32::detail {
void* RegisteredDropTarget(HWND hwnd) { return hwnd ? GetPropW(hwnd, kTargetProperty) : nullptr; }
}  // namespace win32::detail
