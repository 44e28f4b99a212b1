// The caret of each thread.
#include "win32/caret.h"

#include <map>

#include "win32/detail/caret_state.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/process_thread.h"

namespace win32::detail {
namespace {

constexpr UINT kDefaultBlinkTime = 530;

struct CaretTable {
    std::map<DWORD, CaretState> carets;
    std::map<DWORD, HWND> paintHidden;
    UINT blinkTime = kDefaultBlinkTime;
};

CaretTable& Table() {
    static CaretTable table;
    return table;
}

void ResetCarets() {
    UserLock lock;
    Table() = CaretTable{};
}

ResetRegistration g_reset(reset_order::Windows, &ResetCarets);

CaretState& Mine() { return Table().carets[GetCurrentThreadId()]; }

// The caret of the calling thread, when it belongs to hwnd (null: any window).
CaretState* Owned(HWND hwnd) {
    CaretState& c = Mine();
    if (!c.owner || (hwnd && c.owner != hwnd)) return nullptr;
    return &c;
}

}  // namespace

CaretState CurrentCaret() {
    UserLock lock;
    return Mine();
}

void HideCaretForPaint(HWND hwnd) {
    UserLock lock;
    if (CaretState* c = Owned(hwnd)) {
        ++c->hideCount;
        Table().paintHidden[GetCurrentThreadId()] = hwnd;
    }
}

void ShowCaretAfterPaint(HWND hwnd) {
    UserLock lock;
    auto& hidden = Table().paintHidden;
    auto it = hidden.find(GetCurrentThreadId());
    if (it == hidden.end() || it->second != hwnd) return;
    hidden.erase(it);
    if (CaretState* c = Owned(hwnd); c && c->hideCount > 0) --c->hideCount;
}

void ForgetCaretOwner(HWND hwnd) {
    UserLock lock;
    for (auto& [id, c] : Table().carets)
        if (c.owner == hwnd) c = CaretState{};
}

}  // namespace win32::detail

BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight) {
    using namespace win32::detail;
    WindowPtr w = WindowOrError(hWnd);
    if (!w) return FALSE;
    UserLock lock;
    if (!IsCallersWindow(*w)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A width or height of 0 takes the system's border size.
    CaretState c;
    c.owner = hWnd;
    c.bitmap = hBitmap;
    c.size = SIZE{nWidth ? nWidth : 1, nHeight ? nHeight : 1};
    Mine() = c;
    return TRUE;
}

BOOL DestroyCaret() {
    using namespace win32::detail;
    UserLock lock;
    CaretState& c = Mine();
    if (!c.owner) return FALSE;
    c = CaretState{};
    return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
    using namespace win32::detail;
    UserLock lock;
    CaretState* c = Owned(hWnd);
    if (!c) return FALSE;
    if (c->hideCount > 0) --c->hideCount;
    return TRUE;
}

BOOL HideCaret(HWND hWnd) {
    using namespace win32::detail;
    UserLock lock;
    CaretState* c = Owned(hWnd);
    if (!c) return FALSE;
    ++c->hideCount;
    return TRUE;
}

BOOL SetCaretPos(int X, int Y) {
    using namespace win32::detail;
    UserLock lock;
    CaretState* c = Owned(nullptr);
    if (!c) return FALSE;
    c->position = POINT{X, Y};
    return TRUE;
}

BOOL GetCaretPos(LPPOINT lpPoint) {
    using namespace win32::detail;
    if (!lpPoint) return FALSE;
    UserLock lock;
    CaretState* c = Owned(nullptr);
    *lpPoint = c ? c->position : POINT{0, 0};
    return c ? TRUE : FALSE;
}

UINT GetCaretBlinkTime() {
    win32::detail::UserLock lock;
    return win32::detail::Table().blinkTime;
}

BOOL SetCaretBlinkTime(UINT uMSeconds) {
    win32::detail::UserLock lock;
    win32::detail::Table().blinkTime = uMSeconds;
    return TRUE;
}
