/*
 * Provides a text label whose font style, size, face and colour can be set, usable as a custom
 * control in a dialog template. RegisterClassW makes the window class known, and must run before
 * such a dialog is created. The first message of a window of that class reaches WndProcHook, which
 * creates the C++ object and passes the window on to MFC. Objects made this way are listed in
 * _qvregmap, and PostNcDestroy deletes those alone.
 */
#include "dialog_label.h"

#include <algorithm>

#include "foundation/library.h"
#include "mfc/exceptions.h"
#include "mfc/message_map.h"
#include "mfc/window_dc.h"
#include "win32/kernel_strings.h"

namespace {

constexpr LPCWSTR kClassName = u"AF_CDialogLabel";

}  // namespace

// Starts from the base font and replaces height, weight, italic and, if one is given, the face. A
// negative height asks for the character height without internal leading: 8 points at 96 dpi give
// -MulDiv(8, 96, 72) = -11.
LOGFONTW QvDialogLabelFont(const LOGFONTW& base, int style, short points, const CString& face, int dpi) {
    LOGFONTW lf = base;
    lf.lfHeight = -MulDiv(points, dpi, 72);
    lf.lfWeight = (style & AF_CDialogLabel::STYLE_BOLD) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = static_cast<BYTE>(style & AF_CDialogLabel::STYLE_ITALIC);
    if (!face.IsEmpty()) {
        // Leaves room for the terminating zero; a longer face name is cut.
        const int n = std::min(face.GetLength(), static_cast<int>(LF_FACESIZE) - 1);
        for (int i = 0; i < n; ++i) lf.lfFaceName[i] = face[i];
        lf.lfFaceName[n] = 0;
    }
    return lf;
}

IMPLEMENT_DYNAMIC(AF_CDialogLabel, CWnd)

BEGIN_MESSAGE_MAP(AF_CDialogLabel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CMapPtrToWord AF_CDialogLabel::_qvregmap(10);

AF_CDialogLabel::AF_CDialogLabel() : m_strFaceName(u"Tahoma") {}

AF_CDialogLabel::~AF_CDialogLabel() = default;

// Only stores the values; they show at the next paint.
void AF_CDialogLabel::Initialize(int style, COLORREF colour, CString face, short points) {
    m_nStyle = style;
    m_crText = colour;
    m_strFaceName = face;
    m_nPointSize = points;
}

// May be called repeatedly: a class already registered for this instance is found and its name
// returned. A failed registration throws.
LPCWSTR AF_CDialogLabel::RegisterClassW() {
    WNDCLASSW wc{};
    if (GetClassInfoW(QvGetInstanceHandle(), kClassName, &wc)) return kClassName;
    wc.lpfnWndProc = &AF_CDialogLabel::WndProcHook;
    wc.hInstance = QvGetInstanceHandle();
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc)) AfxThrowResourceException();
    return kClassName;
}

void AF_CDialogLabel::UnregisterClassW() { ::UnregisterClassW(kClassName, QvGetInstanceHandle()); }

// Runs once for a window, as it replaces itself as the window procedure. The object is attached
// first, so that MFC finds it when the same message is forwarded and nothing is lost.
LRESULT AF_CDialogLabel::WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* label = new AF_CDialogLabel;
    label->Attach(hwnd);
    // Marks the object as created here, and so to be deleted in PostNcDestroy.
    _qvregmap.SetAt(label, 1);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxGetAfxWndProc()));
    return CallWindowProcW(AfxGetAfxWndProc(), hwnd, msg, wParam, lParam);
}

void AF_CDialogLabel::OnPaint() {
    CPaintDC dc(this);
    const HGDIOBJ oldFont = ::GetCurrentObject(dc.GetSafeHdc(), OBJ_FONT);
    if (HWND parent = ::GetParent(m_hWnd)) {
        if (auto font = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0)))
            ::SelectObject(dc.GetSafeHdc(), font);
    }
    // A window without a font of its own (a custom control usually has none) starts from the GUI font.
    auto own = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    LOGFONTW base{};
    ::GetObjectW(own ? static_cast<HGDIOBJ>(own) : GetStockObject(DEFAULT_GUI_FONT), sizeof(base), &base);
    const LOGFONTW lf = QvDialogLabelFont(base, m_nStyle, m_nPointSize, m_strFaceName, dc.GetDeviceCaps(LOGPIXELSY));
    // Destroyed before dc, being declared after it, so the old font must be selected again before
    // the function ends.
    CFont font;
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
    dc.SetTextColor(m_crText);
    dc.SetBkMode(TRANSPARENT);
    CRect client;
    GetClientRect(&client);
    CString text;
    GetWindowText(text);
    dc.DrawText(text, &client, DT_EXPANDTABS | DT_VCENTER);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

// A label that a host constructed itself is not in the map and stays the host's to free. The entry
// goes before the object, so that a later object at the same address is not taken for this one.
void AF_CDialogLabel::PostNcDestroy() {
    WORD value = 0;
    if (_qvregmap.Lookup(this, value)) {
        _qvregmap.RemoveKey(this);
        delete this;
    }
}
