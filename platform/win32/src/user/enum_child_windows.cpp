#include "win32/enum_windows.h"

#include <vector>

#include "win32/windows_core.h"

namespace {

void Collect(HWND parent, std::vector<HWND>& out) {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        out.push_back(child);
        Collect(child, out);
    }
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    if (!proc || !parent || !IsWindow(parent)) return FALSE;
    std::vector<HWND> windows;
    Collect(parent, windows);
    for (HWND hwnd : windows) {
        if (!IsWindow(hwnd)) continue;
        if (!proc(hwnd, lParam)) break;
    }
    return TRUE;
}
