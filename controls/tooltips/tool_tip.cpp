/*
 * A small popup window that shows its window text on the system's tooltip colours. Create must
 * succeed before the other methods are of use: it reads the metrics, makes the shared class, brush
 * and font if they are absent, and gives the object its font handle. SetText stores the text and
 * fits the window to it, OnPaint reads the text back and draws it, and RelayEvent hides a window
 * on mouse activity.
 */
#include "controls/tooltips/tool_tip.h"

#include "win32/detail/platform_state.h"
#include "win32/kernel_strings.h"

CString AF_CToolTip::m_strWndClass;
CBrush AF_CToolTip::m_brBackground;
CFont AF_CToolTip::m_fntFont;
// The three sizes are read again by each Create and also serve the derived scroll tip.
CSize AF_CToolTip::m_sizeVScroll;
CSize AF_CToolTip::m_sizeHScroll;
CSize AF_CToolTip::m_sizeThumb;

namespace {

// A platform reset drops every class and GDI object: the shared ones are made afresh by
// the next Create, as after a fresh load of the library.
void ForgetSharedObjects() {
    AF_CToolTip::m_strWndClass.Empty();
    // Detach lets go of the handle without deleting it, as the reset has already dropped the
    // object behind it.
    AF_CToolTip::m_brBackground.Detach();
    AF_CToolTip::m_fntFont.Detach();
}
win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Framework, &ForgetSharedObjects);

constexpr UINT kPaintFormat = DT_VCENTER | DT_NOCLIP | DT_NOPREFIX;
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOCLIP | DT_NOPREFIX;

}  // namespace

BEGIN_MESSAGE_MAP(AF_CToolTip, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

AF_CToolTip::AF_CToolTip() : m_hFont(nullptr) {}

AF_CToolTip::~AF_CToolTip() = default;

BOOL AF_CToolTip::Create(CWnd* parent) {
    m_sizeVScroll = CSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYVSCROLL));
    m_sizeHScroll = CSize(GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    m_sizeThumb = CSize(GetSystemMetrics(SM_CXHTHUMB), GetSystemMetrics(SM_CYVTHUMB));
    if (m_strWndClass.IsEmpty()) {
        // The class has no background brush, so OnPaint must fill the client area itself.
        // CS_SAVEBITS lets Windows restore what a tip covered without repainting the windows
        // below.
        m_strWndClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS, nullptr, nullptr, nullptr);
        if (m_strWndClass.IsEmpty()) return FALSE;
        m_brBackground.DeleteObject();
        m_brBackground.Attach(::CreateSolidBrush(::GetSysColor(COLOR_INFOBK)));
    }
    // The window starts hidden and without size; SetText sizes it but does not show it.
    if (!CWnd::CreateEx(0, m_strWndClass, u"", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                        parent ? parent->GetSafeHwnd() : nullptr, nullptr, nullptr))
        return FALSE;
    if (!m_fntFont.GetSafeHandle()) {
        // The DC needs the window, so the font can be made only after CreateEx.
        CClientDC dc(this);
        // At 96 dots per inch the height below comes to 13. A positive lfHeight selects by cell
        // height, a negative one by character height.
        LOGFONTW lf{};
        // A cell height of 10 points.
        lf.lfHeight = -MulDiv(-10, dc.GetDeviceCaps(LOGPIXELSY), 72);
        lf.lfCharSet = ANSI_CHARSET;
        lf.lfClipPrecision = CLIP_LH_ANGLES | CLIP_STROKE_PRECIS;
        lf.lfPitchAndFamily = FF_SWISS;
        if (!m_fntFont.Attach(::CreateFontIndirectW(&lf))) return FALSE;
    }
    // A borrowed handle: m_fntFont stays the owner, so it must not be deleted through m_hFont.
    m_hFont = static_cast<HFONT>(m_fntFont.GetSafeHandle());
    return TRUE;
}

void AF_CToolTip::OnPaint() {
    CPaintDC dc(this);
    HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_hFont);
    // Keeps the text from painting its own background over the brush's colour.
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(m_brBackground.GetSafeHandle()));
    CString text;
    GetWindowText(text);
    ::DrawTextW(dc.GetSafeHdc(), text, text.GetLength(), &client, kPaintFormat);
    ::SelectObject(dc.GetSafeHdc(), old);
}

void AF_CToolTip::SetText(const CString& text) {
    CRect r(0, 0, 0, 0);
    {
        CClientDC dc(this);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_hFont);
        // The width of the text as one line comes first, because DT_CALCRECT with DT_WORDBREAK
        // takes the width it is given and extends the height to fit.
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, text.GetLength(), &extent);
        r = CRect(0, 0, extent.cx, extent.cy);
        ::DrawTextW(dc.GetSafeHdc(), text, text.GetLength(), &r, kMeasureFormat);
        ::SelectObject(dc.GetSafeHdc(), old);
    }
    ::SetWindowTextW(m_hWnd, text);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, r.Width() + 4, r.Height() + 4, SWP_NOMOVE | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

// Hides the window passed in, which need not be this tip, when the mouse moves or a button is
// released; other messages are ignored.
void AF_CToolTip::RelayEvent(MSG* message, CWnd* window) {
    if (!message || !window) return;
    switch (message->message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: break;
    default: return;
    }
    auto down = [](int vk) { return (::GetKeyState(vk) & 0x8000) != 0; };
    // Movement with a button held is a drag and leaves the window up. At a button's release
    // GetKeyState already reports that button as up, so the window is hidden unless another is
    // still down.
    if (down(VK_LBUTTON) || down(VK_RBUTTON) || down(VK_MBUTTON)) return;
    ::ShowWindow(window->GetSafeHwnd(), SW_HIDE);
}
