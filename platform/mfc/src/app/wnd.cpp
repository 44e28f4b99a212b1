#include "mfc/wnd.h"

#include <mutex>
#include <unordered_map>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The permanent map from window handles to the objects attached to them.
struct HandleMap {
    std::mutex mutex;
    std::unordered_map<HWND, CWnd*> map;
};
HandleMap& Permanent() {
    static HandleMap m;
    return m;
}

}  // namespace

CWnd::CWnd() : m_hWnd(nullptr) {}

CWnd::~CWnd() {
    if (m_hWnd) Detach();
}

BOOL CWnd::Attach(HWND hwnd) {
    if (!hwnd || m_hWnd) return FALSE;
    std::lock_guard lock(Permanent().mutex);
    Permanent().map[hwnd] = this;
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
    std::lock_guard lock(Permanent().mutex);
    auto it = Permanent().map.find(hwnd);
    return it == Permanent().map.end() ? nullptr : it->second;
}
