#include "win32/detail/kernel_object.h"

#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/handles.h"

namespace win32::detail {

HandleTable<KernelObject>& KernelObjects() {
    static HandleTable<KernelObject> table(HandleKind::Kernel);
    return table;
}

HANDLE AddKernelObject(std::shared_ptr<KernelObject> object) {
    return MakeHandle<HANDLE>(KernelObjects().Add(std::move(object)));
}

namespace {
void ResetKernelObjects() { KernelObjects().Clear(); }
ResetRegistration g_reset(reset_order::Kernel, &ResetKernelObjects);

bool IsCurrentProcess(HANDLE h) { return h == INVALID_HANDLE_VALUE; }
}  // namespace

}  // namespace win32::detail

using namespace win32::detail;

BOOL CloseHandle(HANDLE hObject) {
    // The object may die here; its destructor runs outside the table's lock.
    std::shared_ptr<KernelObject> object = KernelObjects().Remove(HandleValue(hObject));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

BOOL DuplicateHandle(HANDLE hSourceProcessHandle, HANDLE hSourceHandle, HANDLE hTargetProcessHandle,
                     LPHANDLE lpTargetHandle, DWORD, BOOL, DWORD dwOptions) {
    if (!IsCurrentProcess(hSourceProcessHandle) || !IsCurrentProcess(hTargetProcessHandle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::shared_ptr<KernelObject> object = KernelObjects().Get(HandleValue(hSourceHandle));
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpTargetHandle) *lpTargetHandle = AddKernelObject(object);
    if (dwOptions & DUPLICATE_CLOSE_SOURCE) KernelObjects().Remove(HandleValue(hSourceHandle));
    return TRUE;
}
