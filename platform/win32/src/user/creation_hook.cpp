#include "win32/detail/creation_hook.h"

namespace win32::detail {
namespace {

thread_local CreationHook t_hook = nullptr;

}  // namespace

void SetThreadCreationHook(CreationHook hook) { t_hook = hook; }

void RunThreadCreationHook(HWND hwnd) {
    if (CreationHook hook = t_hook) hook(hwnd);
}

}  // namespace win32::detail
