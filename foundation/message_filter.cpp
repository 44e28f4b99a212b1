#include "foundation/message_filter.h"

#include <map>

#include "mfc/map.h"
#include "win32/user.h"

namespace {

using FilterMap = CMap<HWND, HWND, QV_CMessageFilterArray*, QV_CMessageFilterArray*>;

// Sized for controller projects with thousands of watched windows: the map does not grow,
// and a lookup must not slow down with the number of windows.
constexpr UINT kMapHashSize = 16411;

}  // namespace

// The process-wide state of the chains and the operations on it.
struct QvMessageFilterChains {
    // Keeps a chain's place for a procedure that a filter saved but can no longer hand on:
    // a procedure installed after the filter still leads to it.
    class Hollow final : public QV_CMessageFilter {
    public:
        Hollow(HWND hWnd, WNDPROC saved) {
            m_hWnd = hWnd;
            m_pfnSaved = saved;
        }
        // Forgets its window first: it must not leave a chain the caller is taking apart.
        ~Hollow() {
            m_hWnd = nullptr;
            m_pfnSaved = nullptr;
        }
    };

    FilterMap map;
    // The chain index a pass resumes at when a procedure inside the chain calls back.
    std::map<HWND, INT_PTR> resumeAt;

    QvMessageFilterChains() { map.InitHashTable(kMapHashSize); }
    ~QvMessageFilterChains() {
        POSITION pos = map.GetStartPosition();
        while (pos) {
            HWND h;
            QV_CMessageFilterArray* chain;
            map.GetNextAssoc(pos, h, chain);
            DeleteHollows(*chain);
            delete chain;
        }
        map.RemoveAll();
    }

    static bool IsOurs(HWND hWnd) {
        return GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&QV_CMessageFilter::WindowProc);
    }
    static bool IsHollow(QV_CMessageFilter* f) { return dynamic_cast<Hollow*>(f) != nullptr; }
    static WNDPROC Saved(QV_CMessageFilter* f) { return f->m_pfnSaved; }
    static void Forget(QV_CMessageFilter* f) {
        f->m_hWnd = nullptr;
        f->m_pfnSaved = nullptr;
    }
    static void DeleteHollows(QV_CMessageFilterArray& chain) {
        for (INT_PTR i = 0; i < chain.GetSize(); ++i)
            if (auto* h = dynamic_cast<Hollow*>(chain[i])) delete h;
    }

    // Hollow places at the top of a chain whose window procedure is ours again hand their
    // procedure to the window; an empty chain leaves the map.
    void Tidy(HWND hWnd, QV_CMessageFilterArray* chain) {
        while (chain->GetSize() > 0 && IsHollow(chain->GetAt(0)) && IsOurs(hWnd)) {
            QV_CMessageFilter* h = chain->GetAt(0);
            SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Saved(h)));
            chain->RemoveAt(0);
            delete static_cast<Hollow*>(h);
        }
        if (chain->GetSize() == 0) {
            map.RemoveKey(hWnd);
            delete chain;
        }
    }

    // The window is gone: every filter stops listening, and the chain leaves the map.
    void Drop(HWND hWnd) {
        QV_CMessageFilterArray* chain = nullptr;
        if (!map.Lookup(hWnd, chain)) return;
        for (INT_PTR i = 0; i < chain->GetSize(); ++i) Forget(chain->GetAt(i));
        DeleteHollows(*chain);
        map.RemoveKey(hWnd);
        resumeAt.erase(hWnd);
        delete chain;
    }
};

namespace {

QvMessageFilterChains g_chains;

}  // namespace

QV_CMessageFilterArray::~QV_CMessageFilterArray() = default;

QV_CMessageFilter::QV_CMessageFilter() = default;

QV_CMessageFilter::~QV_CMessageFilter() { StopListening(); }

LRESULT QV_CMessageFilter::OnMessage(UINT, WPARAM, LPARAM) { return 0; }
LRESULT QV_CMessageFilter::AfterMessage(UINT, WPARAM, LPARAM) { return 0; }

BOOL QV_CMessageFilter::Lookup(HWND hWnd, QV_CMessageFilterArray** chain) {
    QV_CMessageFilterArray* found = nullptr;
    BOOL ok = g_chains.map.Lookup(hWnd, found);
    if (chain) *chain = ok ? found : nullptr;
    return ok;
}

void QV_CMessageFilter::ListenTo(HWND hWnd) {
    if (!::IsWindow(hWnd)) return;
    if (IsHooked()) StopListening();
    SetLastError(ERROR_SUCCESS);
    auto old =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
    if (!old) return;
    m_hWnd = hWnd;
    m_pfnSaved = old;
    QV_CMessageFilterArray* chain = nullptr;
    if (Lookup(hWnd, &chain)) {
        chain->InsertAt(0, this);
        return;
    }
    chain = new QV_CMessageFilterArray;
    chain->Add(this);
    g_chains.map.SetAt(hWnd, chain);
}

void QV_CMessageFilter::StopListening() {
    HWND hWnd = m_hWnd;
    WNDPROC saved = m_pfnSaved;
    m_hWnd = nullptr;
    m_pfnSaved = nullptr;
    if (!hWnd || !saved) return;
    QV_CMessageFilterArray* chain = nullptr;
    if (!Lookup(hWnd, &chain)) return;
    INT_PTR k = 0;
    while (k < chain->GetSize() && chain->GetAt(k) != this) ++k;
    if (k == chain->GetSize()) return;
    chain->RemoveAt(k);
    // Within a run of filters nothing needs handing on: the saved procedure is the chain's.
    if (saved != &WindowProc) {
        if (k == 0) {
            if (QvMessageFilterChains::IsOurs(hWnd))
                SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(saved));
            else
                chain->InsertAt(0, new QvMessageFilterChains::Hollow(hWnd, saved));
        } else if (QvMessageFilterChains::Saved(chain->GetAt(k - 1)) == &WindowProc) {
            chain->GetAt(k - 1)->m_pfnSaved = saved;
        } else {
            chain->InsertAt(k, new QvMessageFilterChains::Hollow(hWnd, saved));
        }
    }
    g_chains.Tidy(hWnd, chain);
}

// A chain runs in parts separated by procedures that were installed between its filters:
// each part ends at a filter whose saved procedure is not this one. The pass calls that
// procedure, which calls back here; the pass then resumes after the part it left.
LRESULT QV_CMessageFilter::WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR start = 0;
    if (auto mark = g_chains.resumeAt.find(hWnd); mark != g_chains.resumeAt.end()) {
        start = mark->second;
        g_chains.resumeAt.erase(mark);
    }
    QV_CMessageFilterArray* chain = nullptr;
    if (!Lookup(hWnd, &chain)) return 0;
    // A procedure that stood above a hollow place has left: the place goes to the window.
    if (start == 0 && QvMessageFilterChains::IsHollow(chain->GetAt(0)) && QvMessageFilterChains::IsOurs(hWnd)) {
        g_chains.Tidy(hWnd, chain);
        auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
        if (proc != &WindowProc) return CallWindowProcW(proc, hWnd, message, wParam, lParam);
        if (!Lookup(hWnd, &chain)) return 0;
    }
    const INT_PTR count = chain->GetSize();
    INT_PTR end = start;
    for (; end < count && Lookup(hWnd, &chain) && end < chain->GetSize(); ++end) {
        QV_CMessageFilter* f = chain->GetAt(end);
        if (LRESULT r = f->OnMessage(message, wParam, lParam)) return r;
        if (!Lookup(hWnd, &chain) || end >= chain->GetSize()) return 0;
        if (chain->GetAt(end)->m_pfnSaved != &WindowProc) break;
    }
    if (!Lookup(hWnd, &chain) || end >= chain->GetSize()) return 0;
    WNDPROC next = chain->GetAt(end)->m_pfnSaved;
    if (!next || next == &WindowProc) return 0;
    const bool inner = end + 1 < chain->GetSize();
    if (inner) g_chains.resumeAt[hWnd] = end + 1;
    LRESULT result = CallWindowProcW(next, hWnd, message, wParam, lParam);
    if (inner)
        if (auto mark = g_chains.resumeAt.find(hWnd); mark != g_chains.resumeAt.end() && mark->second == end + 1)
            g_chains.resumeAt.erase(mark);
    if (Lookup(hWnd, &chain)) {
        for (INT_PTR i = start; i <= end && i < chain->GetSize(); ++i)
            if (chain->GetAt(i)->AfterMessage(message, wParam, lParam)) {
                result = 1;
                break;
            }
    }
    // The outermost pass of a window's last message takes its chain out of the map.
    if (message == WM_NCDESTROY && start == 0) g_chains.Drop(hWnd);
    return result;
}
