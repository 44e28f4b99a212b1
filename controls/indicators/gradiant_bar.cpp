/*
 * Paints a horizontally striped colour gradient with a caption over it, for windows of a class
 * registered here. The class's window procedure sees a new window's first message, builds a C++
 * object for it and hands the window to MFC; from then on the message map brings in text changes
 * and paint requests. A static map records the objects built that way, and PostNcDestroy deletes
 * those alone. The class must be registered before such a window can be made.
 */
#include "gradiant_bar.h"

#include <algorithm>

#include "foundation/library.h"
#include "mfc/exceptions.h"
#include "mfc/message_map.h"
#include "mfc/window_dc.h"

namespace {

constexpr LPCWSTR kClassName = u"AF_CGradiantBar";

int Step(int to, int from, int i, int n) { return to + (i * (from - to)) / n; }

}  // namespace

// With height 10, `to` 0 and `from` 100 in one channel, half is 5 and the rows come out as 0, 20,
// 40, 60, 80, 100, 60, 40, 20, 0. The loop writes both halves at once and the last assignment puts
// `from` on row 5. A height of zero or less gives an empty vector.
std::vector<COLORREF> QvGradientRows(int height, int width, bool paletteDevice, COLORREF from, COLORREF to) {
    std::vector<COLORREF> rows(static_cast<std::size_t>(std::max(height, 0)), to);
    if (height <= 0) return rows;
    const int half = height / 2;
    const int n = paletteDevice ? width : half;
    if (n != 0) {
        for (int i = 1; i <= half - 1; ++i) {
            const COLORREF c = RGB(Step(GetRValue(to), GetRValue(from), i, n), Step(GetGValue(to), GetGValue(from), i, n),
                                   Step(GetBValue(to), GetBValue(from), i, n));
            rows[static_cast<std::size_t>(i)] = c;
            rows[static_cast<std::size_t>(height - i - 1)] = c;
        }
    }
    rows[static_cast<std::size_t>(half)] = from;
    return rows;
}

IMPLEMENT_DYNAMIC(AF_CGradiantBar, CWnd)

BEGIN_MESSAGE_MAP(AF_CGradiantBar, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, &AF_CGradiantBar::OnSetText)
END_MESSAGE_MAP()

CMapPtrToWord AF_CGradiantBar::_qvregmap(10);

AF_CGradiantBar::AF_CGradiantBar() : m_crFrom(GetSysColor(COLOR_ACTIVECAPTION)), m_crTo(RGB(0, 0, 255)) {}

AF_CGradiantBar::~AF_CGradiantBar() = default;

LPCWSTR AF_CGradiantBar::RegisterClassW() {
    WNDCLASSW wc{};
    // A class that is already registered is reused, so repeated calls do no harm.
    if (GetClassInfoW(QvGetInstanceHandle(), kClassName, &wc)) return kClassName;
    wc.lpfnWndProc = &AF_CGradiantBar::WndProcHook;
    wc.hInstance = QvGetInstanceHandle();
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc)) AfxThrowResourceException();
    return kClassName;
}

void AF_CGradiantBar::UnregisterClassW() { ::UnregisterClassW(kClassName, QvGetInstanceHandle()); }

LRESULT AF_CGradiantBar::WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Runs once per window: the object must be attached before the MFC procedure gets the message,
    // and replacing GWLP_WNDPROC sends later messages straight there.
    auto* bar = new AF_CGradiantBar;
    bar->Attach(hwnd);
    _qvregmap.SetAt(bar, 1);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxGetAfxWndProc()));
    return CallWindowProcW(AfxGetAfxWndProc(), hwnd, msg, wParam, lParam);
}

// The caption changes, the window text stays; a null text is an empty caption.
LRESULT AF_CGradiantBar::OnSetText(WPARAM, LPARAM lParam) {
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    m_strCaption = text ? CString(text) : CString();
    return TRUE;
}

void AF_CGradiantBar::PaintRect(CDC& dc, int x, int y, int cx, int cy, COLORREF colour) {
    CBrush brush;
    brush.CreateSolidBrush(colour);
    CBrush* old = dc.SelectObject(&brush);
    dc.PatBlt(x, y, cx, cy, PATCOPY);
    dc.SelectObject(old);
    brush.DeleteObject();
}

// The mean of the strongest and weakest channel, rounded onto 0 to 240: white gives 240, pure blue
// 120.
int AF_CGradiantBar::GetLuminosity(COLORREF colour) {
    const int r = GetRValue(colour);
    const int g = GetGValue(colour);
    const int b = GetBValue(colour);
    const int high = std::max({r, g, b});
    const int low = std::min({r, g, b});
    return ((high + low) * 240 + 255) / 510;
}

void AF_CGradiantBar::OnPaint() {
    CPaintDC dc(this);
    const HGDIOBJ oldFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    if (HWND parent = ::GetParent(m_hWnd)) {
        auto font = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0));
        if (font) ::SelectObject(dc.GetSafeHdc(), font);
    }
    CFont bold;
    // The bar's own font, made heavier, replaces the parent's font; without one the parent's stays
    // selected.
    if (auto own = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))) {
        LOGFONTW lf{};
        if (::GetObjectW(own, sizeof(lf), &lf)) {
            lf.lfWeight = 800;
            if (bold.CreateFontIndirect(&lf)) dc.SelectObject(&bold);
        }
    }
    CRect client;
    GetClientRect(&client);
    // NUMCOLORS is -1 on devices with more than 8 bits per pixel.
    const bool palette = dc.GetDeviceCaps(NUMCOLORS) >= 0;
    const std::vector<COLORREF> rows = QvGradientRows(client.Height(), client.Width(), palette, m_crFrom, m_crTo);
    for (std::size_t y = 0; y < rows.size(); ++y)
        PaintRect(dc, client.left, client.top + static_cast<int>(y), client.Width(), 1, rows[y]);
    dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(m_strCaption, &client, DT_EXPANDTABS | DT_VCENTER);
    ::SelectObject(dc.GetSafeHdc(), oldFont);  // before the bold copy goes
}

void AF_CGradiantBar::PostNcDestroy() {
    WORD value = 0;
    // An object made elsewhere is not in the map and stays with its owner.
    if (_qvregmap.Lookup(this, value)) {
        _qvregmap.RemoveKey(this);
        delete this;
    }
}
