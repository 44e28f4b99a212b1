// CWnd::Create and CreateEx, PreCreateWindow and the framework's window classes.
#include <mutex>
#include <set>
#include <string>

#include "mfc/extension_module.h"
#include "mfc/thread_state.h"
#include "mfc/wnd.h"
#include "win32/icons.h"

namespace {

// Class names handed out by AfxRegisterWndClass; a set keeps each text at a fixed address.
std::mutex g_namesMutex;
std::set<std::u16string>& ClassNames() {
    static std::set<std::u16string> names;
    return names;
}

void AppendHex(std::u16string& out, ULONG_PTR value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    char16_t digits[sizeof(ULONG_PTR) * 2];
    int n = 0;
    do {
        digits[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value);
    out.push_back(u':');
    while (n) out.push_back(digits[--n]);
}
ULONG_PTR Bits(const void* p) { return reinterpret_cast<ULONG_PTR>(p); }

// A framework class created by the hook must get its window's first message.
WNDPROC FrameworkProcedure(WNDPROC proc) { return proc == &DefWindowProcW || !proc ? &AfxWndProc : proc; }

}  // namespace

BOOL AfxRegisterClass(WNDCLASSW* lpWndClass) {
    if (!lpWndClass || !lpWndClass->lpszClassName) return FALSE;
    WNDCLASSW existing{};
    if (GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
    WNDCLASSW wc = *lpWndClass;
    wc.lpfnWndProc = FrameworkProcedure(wc.lpfnWndProc);
    return RegisterClassW(&wc) != 0;
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    HINSTANCE instance = AfxGetInstanceHandle();
    std::u16string text = u"Afx";
    AppendHex(text, Bits(instance));
    AppendHex(text, nClassStyle);
    if (hCursor || hbrBackground || hIcon) {
        AppendHex(text, Bits(hCursor));
        AppendHex(text, Bits(hbrBackground));
        AppendHex(text, Bits(hIcon));
    }
    LPCWSTR name;
    {
        std::lock_guard lock(g_namesMutex);
        name = ClassNames().emplace(text).first->c_str();
    }
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = instance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    return AfxRegisterClass(&wc) ? name : nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        WNDCLASSW wc{};
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &AfxWndProc;
        wc.hInstance = cs.hInstance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.lpszClassName = AFX_WND_CLASS;
        if (!AfxRegisterClass(&wc)) return FALSE;
        cs.lpszClass = AFX_WND_CLASS;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    bool hooked = AfxUnhookWindowCreate();
    if (!hWnd) {
        // Failed before its first message: the object never had a window.
        if (!hooked) PostNcDestroy();
        return FALSE;
    }
    if (!hooked) {
        // The class's procedure is not the framework's, so the window's creation messages
        // went past the object: take the window over now.
        if (!SubclassWindow(hWnd)) return FALSE;
    }
    return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // Create makes child windows only.
    if (dwStyle & WS_POPUP) return FALSE;
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}
