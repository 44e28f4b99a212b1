// Dialog creation from a template: the window, its font and dialog units, the controls in
// template order, WM_SETFONT to each, WM_INITDIALOG and the first focus.
#include <string>

#include "dialog_create.h"
#include "dialog_state.h"
#include "dialog_template.h"
#include "win32/coordinates.h"
#include "win32/detail/dialog_class.h"
#include "win32/device_context.h"
#include "win32/dialogs.h"
#include "win32/error_codes.h"
#include "win32/focus.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/kernel_strings.h"
#include "win32/resources.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/user.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::dialogs {
namespace {

// Large enough that the frame leaves a client area to measure it by.
constexpr int kMeasureSize = 1000;

LPCWSTR SystemClassOfOrdinal(WORD ordinal) {
    switch (ordinal) {
    case 0x0080: return u"Button";
    case 0x0081: return u"Edit";
    case 0x0082: return u"Static";
    case 0x0083: return u"ListBox";
    case 0x0084: return u"ScrollBar";
    case 0x0085: return u"ComboBox";
    default: return nullptr;
    }
}

HFONT CreateTemplateFont(const DialogTemplateData& t) {
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(t.pointSize, dpi > 0 ? dpi : 96, 72);
    lf.lfWeight = t.extended && t.weight ? t.weight : FW_NORMAL;
    lf.lfItalic = t.italic ? 1 : 0;
    lf.lfCharSet = t.extended ? t.charset : DEFAULT_CHARSET;
    std::size_t n = t.face.size() < LF_FACESIZE - 1 ? t.face.size() : LF_FACESIZE - 1;
    for (std::size_t i = 0; i < n; ++i) lf.lfFaceName[i] = t.face[i];
    return CreateFontIndirectW(&lf);
}

// The text a control is created with: its string, or for an ordinal the original's form, the
// mark 0xFFFF followed by the number.
std::u16string ControlText(const NameOrOrdinal& text) {
    if (text.kind == NameOrOrdinal::Kind::String) return text.text;
    if (text.kind == NameOrOrdinal::Kind::Ordinal)
        return std::u16string{u'\xFFFF', static_cast<char16_t>(text.ordinal)};
    return {};
}

bool CreateControl(HWND dialog, HINSTANCE instance, const DialogState& s, const ItemTemplate& item, bool sendFont) {
    LPCWSTR className = nullptr;
    if (item.windowClass.kind == NameOrOrdinal::Kind::Ordinal) {
        className = SystemClassOfOrdinal(item.windowClass.ordinal);
        if (!className) className = MAKEINTATOM(item.windowClass.ordinal);
    } else if (item.windowClass.kind == NameOrOrdinal::Kind::String) {
        className = item.windowClass.text.c_str();
    } else {
        return false;
    }
    std::u16string text = ControlText(item.text);
    HWND control = CreateWindowExW(
        item.exStyle, className, text.c_str(), (item.style | WS_CHILD) & ~WS_POPUP, MulDiv(item.x, s.baseX, 4),
        MulDiv(item.y, s.baseY, 8), MulDiv(item.cx, s.baseX, 4), MulDiv(item.cy, s.baseY, 8), dialog,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(item.id)), instance, const_cast<BYTE*>(item.data));
    if (!control) return false;
    if (sendFont && s.font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(s.font), FALSE);
    return true;
}

POINT Origin(const DialogTemplateData& t, HWND parent, DWORD style, int width, int height, const DialogState& s) {
    POINT p{MulDiv(t.x, s.baseX, 4), MulDiv(t.y, s.baseY, 8)};
    if (style & WS_CHILD) return p;
    if (t.style & DS_CENTER) {
        RECT area{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        RECT frame = area;
        if (parent) GetWindowRect(parent, &frame);
        p.x = frame.left + ((frame.right - frame.left) - width) / 2;
        p.y = frame.top + ((frame.bottom - frame.top) - height) / 2;
        if (p.x + width > area.right) p.x = area.right - width;
        if (p.y + height > area.bottom) p.y = area.bottom - height;
        if (p.x < area.left) p.x = area.left;
        if (p.y < area.top) p.y = area.top;
        return p;
    }
    if (!(t.style & DS_ABSALIGN) && parent) ClientToScreen(parent, &p);
    return p;
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const void* block, std::size_t size, HWND parent, DLGPROC proc,
                              LPARAM param, bool modal) {
    DialogTemplateData t;
    if (!ReadDialogTemplate(block, size, t)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    DWORD style = t.style;
    DWORD exStyle = t.exStyle;
    if (style & DS_MODALFRAME) exStyle |= WS_EX_DLGMODALFRAME;
    if (style & DS_CONTROL) {
        style &= ~(WS_CAPTION | WS_SYSMENU);
        exStyle |= WS_EX_CONTROLPARENT;
    }
    if (modal) style &= ~WS_CHILD;
    if (parent && !(style & WS_CHILD)) {
        HWND root = GetAncestor(parent, GA_ROOT);
        if (root) parent = root;
    }

    // The font and its units come first: they size the window.
    HFONT font = nullptr;
    bool ownsFont = false;
    if (t.hasFont) {
        font = CreateTemplateFont(t);
        ownsFont = font != nullptr;
    }
    int baseX = 0, baseY = 0;
    if (font) {
        BaseUnitsOf(font, baseX, baseY);
    } else {
        LONG units = GetDialogBaseUnits();
        baseX = LOWORD(units);
        baseY = HIWORD(units);
    }

    LPCWSTR className = kDialogClassName;
    if (t.windowClass.kind == NameOrOrdinal::Kind::Ordinal)
        className = MAKEINTATOM(t.windowClass.ordinal);
    else if (t.windowClass.kind == NameOrOrdinal::Kind::String)
        className = t.windowClass.text.c_str();

    HWND dialog = CreateWindowExW(exStyle, className, t.title.c_str(), style & ~WS_VISIBLE, 0, 0, kMeasureSize,
                                  kMeasureSize, parent, nullptr, instance, nullptr);
    if (!dialog) {
        if (ownsFont) DeleteObject(font);
        return nullptr;
    }
    DialogPtr s = CreateDialogState(dialog);
    s->font = font;
    s->ownsFont = ownsFont;
    s->baseX = baseX;
    s->baseY = baseY;
    s->modal = modal;
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));

    // The template's size is the client area's; the frame is added around it.
    int clientW = MulDiv(t.cx, baseX, 4), clientH = MulDiv(t.cy, baseY, 8);
    RECT window{}, client{};
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    int width = clientW + (window.right - window.left) - (client.right - client.left);
    int height = clientH + (window.bottom - window.top) - (client.bottom - client.top);
    POINT origin = Origin(t, parent, style, width, height, *s);
    SetWindowPos(dialog, nullptr, origin.x, origin.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);

    if (t.hasFont && font) SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const ItemTemplate& item : t.items) {
        if (!IsWindow(dialog)) return nullptr;
        if (CreateControl(dialog, instance, *s, item, t.hasFont)) continue;
        if (t.style & DS_NOFAILCREATE) continue;
        DestroyWindow(dialog);
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!IsWindow(dialog)) return nullptr;

    // The first push button drawn as the default is the dialog's default until DM_SETDEFID.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (DlgCode(c) & DLGC_DEFPUSHBUTTON) {
            s->defId = GetDlgCtrlID(c);
            s->defLook = c;
            break;
        }
    }

    HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    LRESULT focusFirst = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    if (!IsWindow(dialog)) return nullptr;
    if (focusFirst) {
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (first) DlgSetFocus(dialog, first, true);
    }
    HWND focus = GetFocus();
    if (focus && IsChild(dialog, focus)) s->savedFocus = focus;
    if ((style & WS_VISIBLE) && !s->ended && !modal) ShowWindow(dialog, SW_SHOWNORMAL);
    if (!IsWindow(dialog)) return nullptr;
    return dialog;
}

}  // namespace win32::detail::dialogs

using win32::detail::dialogs::CreateDialogFromTemplate;
using win32::detail::dialogs::TemplateBound;

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW lpTemplate, HWND hWndParent, DLGPROC lpDialogFunc,
                                LPARAM dwInitParam) {
    return CreateDialogFromTemplate(hInstance, lpTemplate, TemplateBound(lpTemplate), hWndParent, lpDialogFunc,
                                    dwInitParam, false);
}

HWND CreateDialogParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    const void* block = nullptr;
    std::size_t size = 0;
    if (!win32::detail::dialogs::FindDialogResource(hInstance, lpTemplateName, block, size)) return nullptr;
    return CreateDialogFromTemplate(hInstance, block, size, hWndParent, lpDialogFunc, dwInitParam, false);
}

LONG GetDialogBaseUnits() {
    int x = 0, y = 0;
    win32::detail::dialogs::BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)), x, y);
    return static_cast<LONG>(MAKELONG(x, y));
}

BOOL MapDialogRect(HWND hDlg, LPRECT lpRect) {
    auto s = win32::detail::dialogs::FindDialog(hDlg);
    if (!s || !lpRect) {
        SetLastError(s ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    lpRect->left = MulDiv(lpRect->left, s->baseX, 4);
    lpRect->right = MulDiv(lpRect->right, s->baseX, 4);
    lpRect->top = MulDiv(lpRect->top, s->baseY, 8);
    lpRect->bottom = MulDiv(lpRect->bottom, s->baseY, 8);
    return TRUE;
}
