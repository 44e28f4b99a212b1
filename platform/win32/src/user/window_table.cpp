// The table of live windows, the desktop and message-only roots, and the tree links.
#include <algorithm>
#include <unordered_map>

#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/screen_state.h"
#include "win32/detail/user_lock.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/process_thread.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// The thread id reported for the system's own windows; never given to a thread.
constexpr DWORD kSystemThreadId = 0x4;

HandleTable<WindowObject>& Table() {
    static HandleTable<WindowObject> table(HandleKind::Window);
    static const bool limited = (table.SetLimit(kDefaultWindowLimit), true);
    (void)limited;
    return table;
}

struct Roots {
    WindowPtr desktop;
    WindowPtr messageRoot;
};

Roots& TheRoots() {
    static Roots roots;
    return roots;
}

WindowPtr MakeRoot(LPCWSTR className, DWORD style, const RECT& rect) {
    auto w = std::make_shared<WindowObject>();
    w->windowClass = FindClass(className, nullptr);
    if (w->windowClass) {
        w->proc = w->windowClass->proc;
        ++w->windowClass->windowCount;
    }
    w->style = style;
    w->windowRect = rect;
    w->clientRect = rect;
    w->threadId = kSystemThreadId;
    w->life = WindowLife::Alive;
    w->system = true;
    w->hwnd = AddWindowObject(w);
    return w;
}

// Windows die without messages at a reset: their procedures may belong to a test that is over.
void ResetWindows() {
    UserLock lock;
    TheRoots() = Roots{};
    Table().Clear();
    Table().SetLimit(kDefaultWindowLimit);
}

ResetRegistration g_reset(reset_order::Windows, &ResetWindows);

}  // namespace

WindowPtr FindWindowObject(HWND hwnd) { return Table().Get(HandleValue(hwnd)); }

const HandleTable<WindowObject>& WindowTable() { return Table(); }

WindowObject* PeekWindowObject(HWND hwnd) { return Table().PeekUnlocked(HandleValue(hwnd)); }

WindowPtr WindowOrError(HWND hwnd) {
    WindowPtr w = FindWindowObject(hwnd);
    if (!w) SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return w;
}

HWND AddWindowObject(const WindowPtr& window) {
    std::uintptr_t value = Table().Add(window, window->system);
    if (!value) SetLastError(ERROR_NO_MORE_USER_HANDLES);
    return MakeHandle<HWND>(value);
}

void SetWindowLimit(std::size_t limit) { Table().SetLimit(limit); }

void RemoveWindowObject(HWND hwnd) { Table().Remove(HandleValue(hwnd)); }

WindowPtr DesktopObject() {
    UserLock lock;
    Roots& roots = TheRoots();
    if (!roots.desktop)
        roots.desktop = MakeRoot(MAKEINTATOM(kDesktopClassAtom), WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                 PrimaryMonitor().monitor);
    return roots.desktop;
}

WindowPtr MessageRootObject() {
    UserLock lock;
    Roots& roots = TheRoots();
    if (!roots.messageRoot) roots.messageRoot = MakeRoot(kMessageClassName, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 0, 0});
    return roots.messageRoot;
}

void RefreshDesktopGeometry() {
    UserLock lock;
    if (WindowPtr d = TheRoots().desktop) {
        d->windowRect = PrimaryMonitor().monitor;
        d->clientRect = d->windowRect;
    }
}

// Places are spaced so that a window entering between two others usually fits.
constexpr std::int64_t kPlaceGap = std::int64_t{1} << 20;

std::int64_t PlaceOf(HWND h) {
    WindowPtr w = FindWindowObject(h);
    return w ? w->zKey : 0;
}

void RenumberChildren(WindowObject& parent) {
    std::set<std::pair<std::int64_t, HWND>> pending;
    std::int64_t place = 0;
    for (HWND h : parent.children)
        if (WindowPtr w = FindWindowObject(h)) {
            w->zKey = place += kPlaceGap;
            if (w->pendingBelow) pending.emplace(w->zKey, h);
        }
    parent.pendingChildren.swap(pending);
}

// Gives a window just inserted at `at` its place between its neighbours.
void PlaceInserted(WindowObject& parent, WindowObject& window, std::size_t at) {
    const auto& list = parent.children;
    const bool first = at == 0, last = at + 1 == list.size();
    if (first && last) {
        window.zKey = 0;
    } else if (first) {
        window.zKey = PlaceOf(list[1]) - kPlaceGap;
    } else if (last) {
        window.zKey = PlaceOf(list[at - 1]) + kPlaceGap;
    } else {
        const std::int64_t above = PlaceOf(list[at - 1]), below = PlaceOf(list[at + 1]);
        if (below - above > 1)
            window.zKey = above + (below - above) / 2;
        else
            RenumberChildren(parent);
    }
}

void LinkToParent(WindowObject& parent, WindowObject& window) {
    window.parent = parent.hwnd;
    auto& list = parent.children;
    if (window.IsChild()) {
        list.push_back(window.hwnd);
        PlaceInserted(parent, window, list.size() - 1);
        return;
    }
    // Top-level windows enter at the top, beneath the topmost ones unless topmost themselves.
    auto at = list.begin();
    if (!(window.exStyle & WS_EX_TOPMOST)) {
        at = std::find_if(list.begin(), list.end(), [](HWND h) {
            WindowPtr sibling = FindWindowObject(h);
            return !sibling || !(sibling->exStyle & WS_EX_TOPMOST);
        });
    }
    const auto index = static_cast<std::size_t>(at - list.begin());
    list.insert(at, window.hwnd);
    PlaceInserted(parent, window, index);
}

void AdjustPendingPaint(WindowObject& window, long delta) {
    WindowPtr hold;
    for (WindowObject* cur = &window; cur;) {
        const std::size_t before = cur->pendingBelow;
        cur->pendingBelow = static_cast<std::size_t>(static_cast<long>(before) + delta);
        hold = FindWindowObject(cur->parent);
        if (hold) {
            // The parent lists the children whose subtree holds one.
            if (before == 0 && cur->pendingBelow)
                hold->pendingChildren.emplace(cur->zKey, cur->hwnd);
            else if (before && cur->pendingBelow == 0)
                hold->pendingChildren.erase({cur->zKey, cur->hwnd});
        }
        cur = hold.get();
    }
}

void UnlinkFromParent(WindowObject& window) {
    if (WindowPtr parent = FindWindowObject(window.parent)) {
        // What the subtree held for WM_PAINT leaves the windows above it.
        if (const long held = static_cast<long>(window.pendingBelow)) {
            parent->pendingChildren.erase({window.zKey, window.hwnd});
            AdjustPendingPaint(*parent, -held);
        }
        // Children usually go in z-order (a parent's destruction takes them from the front).
        auto& list = parent->children;
        if (!list.empty() && list.front() == window.hwnd)
            list.pop_front();
        else if (!list.empty() && list.back() == window.hwnd)
            list.pop_back();
        else if (auto it = std::find(list.begin(), list.end(), window.hwnd); it != list.end())
            list.erase(it);
    }
    window.parent = nullptr;
}

POINT ClientOrigin(const WindowObject& window) { return POINT{window.clientRect.left, window.clientRect.top}; }

bool IsCallersWindow(const WindowObject& window) { return window.system || window.threadId == GetCurrentThreadId(); }

std::vector<WindowPtr> OwnedWindows(HWND owner) {
    UserLock lock;
    std::vector<WindowPtr> out;
    WindowPtr o = FindWindowObject(owner);
    if (!o) return out;
    for (HWND h : o->owned)
        if (WindowPtr w = FindWindowObject(h); w && w->owner == owner) out.push_back(w);
    if (out.size() < 2) return out;
    // Several: in the z-order of their parents, as the roots list them.
    std::unordered_map<HWND, std::size_t> place;
    for (const WindowPtr& w : out) place.emplace(w->hwnd, 0);
    std::size_t next = 0;
    for (const WindowPtr& root : {TheRoots().desktop, TheRoots().messageRoot}) {
        if (!root) continue;
        for (HWND h : root->children)
            if (auto it = place.find(h); it != place.end()) it->second = ++next;
    }
    std::stable_sort(out.begin(), out.end(),
                     [&](const WindowPtr& a, const WindowPtr& b) { return place[a->hwnd] < place[b->hwnd]; });
    return out;
}

void SetOwnerLink(WindowObject& window, HWND owner) {
    if (window.owner == owner) return;
    if (WindowPtr old = FindWindowObject(window.owner)) std::erase(old->owned, window.hwnd);
    window.owner = owner;
    if (WindowPtr o = FindWindowObject(owner)) o->owned.push_back(window.hwnd);
}

}  // namespace win32::detail
