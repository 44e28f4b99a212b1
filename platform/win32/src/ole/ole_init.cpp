#include "win32/detail/drag_script.h"
#include "win32/ole_drag_drop.h"

namespace {
thread_local ULONG t_oleCount = 0;
}  // namespace

HRESULT OleInitialize(LPVOID) {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) return hr;
    return t_oleCount++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize() {
    if (t_oleCount == 0) return;
    --t_oleCount;
    CoUninitialize();
}

namespace win32::detail {
bool OleInitializedOnThread() { return t_oleCount > 0; }
}  // namespace win32::detail
