// The permanent map (objects attached to windows) and the per-thread temporary map
// (objects CWnd::FromHandle makes for windows without one).
#include <mutex>
#include <unordered_map>

#include "mfc/thread_state.h"
#include "mfc/wnd.h"
#include "win32/detail/platform_state.h"

namespace {

struct PermanentMap {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> map;
};
PermanentMap& Permanent() {
    static PermanentMap m;
    return m;
}

// A temporary object never owns its window: it is emptied before it is deleted.
void DeleteTemporaries(mfc::detail::ThreadState& state) {
    mfc::detail::DeleteTemporaryDrawingObjects(state);
    mfc::detail::DeleteTemporaryMenus(state);
    auto objects = std::move(state.temporaryWindows);
    state.temporaryWindows.clear();
    for (auto& [hwnd, wnd] : objects) {
        wnd->m_hWnd = nullptr;
        delete wnd;
    }
}

// Windows are gone by the time the framework is reset; objects that were still attached
// (stack objects of a finished test) must not be found for a new window.
void ResetHandleMaps() {
    {
        std::lock_guard lock(Permanent().mutex);
        Permanent().map.clear();
    }
    auto& state = mfc::detail::CurrentThreadState();
    state.tempMapLock = 0;
    state.pWndInit = nullptr;
    state.lastSentMsg = MSG{};
    DeleteTemporaries(state);
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ResetHandleMaps);

}  // namespace

namespace mfc::detail {

ThreadState::~ThreadState() { DeleteTemporaries(*this); }

ThreadState& CurrentThreadState() {
    thread_local ThreadState state;
    return state;
}

}  // namespace mfc::detail

BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd) return FALSE;
    {
        std::lock_guard lock(Permanent().mutex);
        auto [it, inserted] = Permanent().map.emplace(hwnd, this);
        if (!inserted) return FALSE;
    }
    m_hWnd = hwnd;
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    if (h) {
        std::lock_guard lock(Permanent().mutex);
        auto it = Permanent().map.find(h);
        if (it != Permanent().map.end() && it->second == this) Permanent().map.erase(it);
    }
    m_hWnd = nullptr;
    return h;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (!hwnd) return nullptr;
    std::lock_guard lock(Permanent().mutex);
    auto it = Permanent().map.find(hwnd);
    return it == Permanent().map.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd) return nullptr;
    if (CWnd* permanent = FromHandlePermanent(hwnd)) return permanent;
    auto& temps = mfc::detail::CurrentThreadState().temporaryWindows;
    if (auto it = temps.find(hwnd); it != temps.end()) return it->second;
    auto* temp = new CWnd;
    temp->m_hWnd = hwnd;
    temps.emplace(hwnd, temp);
    return temp;
}

void CWnd::DeleteTempMap() { DeleteTemporaries(mfc::detail::CurrentThreadState()); }

void AfxDeleteTempMap() { CWnd::DeleteTempMap(); }

void AfxLockTempMaps() { ++mfc::detail::CurrentThreadState().tempMapLock; }

BOOL AfxUnlockTempMaps(BOOL bDeleteTemps) {
    auto& state = mfc::detail::CurrentThreadState();
    if (state.tempMapLock > 0 && --state.tempMapLock == 0 && bDeleteTemps) {
        DeleteTemporaries(state);
        return TRUE;
    }
    return FALSE;
}
