// BeginDeferWindowPos, DeferWindowPos and EndDeferWindowPos: the gathered positions live in a
// handle table of their own, so a stale or made-up handle is refused.
#include <memory>
#include <vector>

#include "win32/defer_window_pos.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

struct DeferredPosition {
    HWND hwnd;
    HWND insertAfter;
    int x, y, cx, cy;
    UINT flags;
};

struct Deferral {
    std::vector<DeferredPosition> positions;
    HWND parent = nullptr;
};

HandleTable<Deferral>& Deferrals() {
    static HandleTable<Deferral> table(HandleKind::DeferWindowPos);
    return table;
}

void ResetDeferrals() { Deferrals().Clear(); }
ResetRegistration g_reset(reset_order::Windows, &ResetDeferrals);

}  // namespace
}  // namespace win32::detail

using namespace win32::detail;

HDWP BeginDeferWindowPos(int nNumWindows) {
    if (nNumWindows < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto deferral = std::make_shared<Deferral>();
    deferral->positions.reserve(static_cast<size_t>(nNumWindows));
    return MakeHandle<HDWP>(Deferrals().Add(std::move(deferral)));
}

HDWP DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags) {
    std::shared_ptr<Deferral> deferral = Deferrals().Get(HandleValue(hWinPosInfo));
    if (!deferral) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // All windows of one gathering share a parent.
    HWND parent = IsWindow(hWnd) ? GetAncestor(hWnd, GA_PARENT) : nullptr;
    if (!parent || (!deferral->positions.empty() && parent != deferral->parent)) {
        Deferrals().Remove(HandleValue(hWinPosInfo));
        SetLastError(parent ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    deferral->parent = parent;
    const DeferredPosition position{hWnd, hWndInsertAfter, x, y, cx, cy, uFlags};
    for (DeferredPosition& p : deferral->positions)
        if (p.hwnd == hWnd) {
            p = position;
            return hWinPosInfo;
        }
    deferral->positions.push_back(position);
    return hWinPosInfo;
}

BOOL EndDeferWindowPos(HDWP hWinPosInfo) {
    std::shared_ptr<Deferral> deferral = Deferrals().Remove(HandleValue(hWinPosInfo));
    if (!deferral) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    BOOL all = TRUE;
    for (const DeferredPosition& p : deferral->positions)
        if (!IsWindow(p.hwnd) || !SetWindowPos(p.hwnd, p.insertAfter, p.x, p.y, p.cx, p.cy, p.flags)) all = FALSE;
    return all;
}
