// The message box: a template made here (the controls sized later), laid out in pixels
// when the dialog starts, from its text's measured size.
#include "win32/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "win32/button.h"
#include "win32/control_notifications.h"
#include "win32/dialogs.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/monitors.h"
#include "win32/static_control.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace {

constexpr const WCHAR* kBoxProperty = u"QvMessageBoxType";

struct ButtonKind {
    int id;
    const char16_t* text;
};

std::vector<ButtonKind> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
    case MB_YESNO: return {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
    case MB_CANCELTRYCONTINUE: return {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
    default: return {{IDOK, u"OK"}};
    }
}

LPCWSTR IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

struct BoxRequest {
    std::u16string text;
    UINT type;
};

// A classic template in WORDs; the variable parts are strings or 0xFFFF-marked atoms.
class TemplateWriter {
public:
    void Dword(DWORD v) {
        words_.push_back(static_cast<WORD>(v & 0xFFFF));
        words_.push_back(static_cast<WORD>(v >> 16));
    }
    void Word(WORD v) { words_.push_back(v); }
    void Text(std::u16string_view s) {
        for (char16_t c : s) words_.push_back(c);
        words_.push_back(0);
    }
    void AlignDword() {
        if (words_.size() % 2) words_.push_back(0);
    }
    void Item(DWORD style, WORD id, WORD classAtom, std::u16string_view text) {
        AlignDword();
        Dword(style);
        Dword(0);
        for (int i = 0; i < 4; ++i) Word(0);  // placed when the box starts
        Word(id);
        Word(0xFFFF);
        Word(classAtom);
        Text(text);
        Word(0);  // no creation data
    }
    const DLGTEMPLATE* Data() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    std::vector<WORD> words_;
};

constexpr WORD kButtonAtom = 0x0080, kStaticAtom = 0x0082;

bool HasButton(HWND box, int id) { return GetDlgItem(box, id) != nullptr; }

void LayOut(HWND box, const BoxRequest& request) {
    const std::vector<ButtonKind> buttons = ButtonsOf(request.type);
    RECT units{7, 7, 50, 14};  // margin, margin, button width, button height
    MapDialogRect(box, &units);
    const int margin = units.left, buttonW = units.right, buttonH = units.bottom;
    RECT gapRect{4, 4, 0, 0};
    MapDialogRect(box, &gapRect);
    const int gap = gapRect.left;

    HMONITOR monitor = MonitorFromWindow(GetParent(box) ? GetParent(box) : box, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(monitor, &mi);
    const RECT work = mi.rcWork;

    // The text wraps at five eighths of the work area.
    HWND textWnd = GetDlgItem(box, kMessageBoxTextId);
    RECT textRect{0, 0, (work.right - work.left) * 5 / 8, 0};
    HDC dc = GetDC(box);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
    const std::u16string measured = request.text.empty() ? std::u16string(u" ") : request.text;
    DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &textRect,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(box, dc);

    const bool hasIcon = IconOf(request.type) != nullptr;
    const int iconSize = hasIcon ? GetSystemMetrics(SM_CXICON) : 0;
    const int textX = margin + (hasIcon ? iconSize + margin : 0);
    const int textH = std::max<int>(textRect.bottom, iconSize);
    const int rowW = static_cast<int>(buttons.size()) * buttonW + static_cast<int>(buttons.size() - 1) * gap;
    const int clientW = std::max(textX + textRect.right + margin, rowW + 2 * margin);
    const int clientH = margin + textH + margin + buttonH + margin;

    if (hasIcon) MoveWindow(GetDlgItem(box, kMessageBoxIconId), margin, margin, iconSize, iconSize, FALSE);
    const int textY = margin + (textH - textRect.bottom) / 2;
    MoveWindow(textWnd, textX, textY, textRect.right, textRect.bottom, FALSE);
    int x = (clientW - rowW) / 2;
    for (const ButtonKind& b : buttons) {
        MoveWindow(GetDlgItem(box, b.id), x, margin + textH + margin, buttonW, buttonH, FALSE);
        x += buttonW + gap;
    }

    // The frame keeps its borders and caption: the client area is what changes.
    RECT window{}, client{};
    GetWindowRect(box, &window);
    GetClientRect(box, &client);
    const int w = clientW + (window.right - window.left) - client.right;
    const int h = clientH + (window.bottom - window.top) - client.bottom;
    RECT over = work;
    if (HWND owner = GetParent(box); owner && IsWindowVisible(owner)) GetWindowRect(owner, &over);
    int left = over.left + ((over.right - over.left) - w) / 2;
    int top = over.top + ((over.bottom - over.top) - h) / 2;
    left = std::clamp<int>(left, work.left, std::max<int>(work.left, work.right - w));
    top = std::clamp<int>(top, work.top, std::max<int>(work.top, work.bottom - h));
    SetWindowPos(box, nullptr, left, top, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: {
        const auto* request = reinterpret_cast<const BoxRequest*>(lParam);
        SetPropW(box, kBoxProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(request->type) | 0x80000000u));
        if (LPCWSTR icon = IconOf(request->type))
            SendDlgItemMessageW(box, kMessageBoxIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, icon)),
                                0);
        LayOut(box, *request);
        const std::vector<ButtonKind> buttons = ButtonsOf(request->type);
        size_t def = (request->type & MB_DEFMASK) >> 8;
        if (def >= buttons.size()) def = 0;
        SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(buttons[def].id), 0);
        // Through the dialog manager, so that the default look follows the focus.
        SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(box, buttons[def].id)), TRUE);
        if (request->type & MB_ICONMASK) MessageBeep(request->type & MB_ICONMASK);
        return FALSE;  // the focus is set
    }
    case WM_COMMAND: {
        const int id = LOWORD(wParam);
        if (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != 0) return FALSE;
        if (id == IDCANCEL && !HasButton(box, IDCANCEL)) {
            // Escape or the close box: OK stands for Cancel only when it is the only button.
            const UINT type = static_cast<UINT>(reinterpret_cast<UINT_PTR>(GetPropW(box, kBoxProperty)));
            if ((type & MB_TYPEMASK) == MB_OK) EndDialog(box, IDOK);
            return TRUE;
        }
        if (HasButton(box, id)) EndDialog(box, id);
        return TRUE;
    }
    case WM_DESTROY: RemovePropW(box, kBoxProperty); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
    BoxRequest request{lpText ? std::u16string(lpText) : std::u16string(), uType};
    const std::vector<ButtonKind> buttons = ButtonsOf(uType);
    const bool hasIcon = IconOf(uType) != nullptr;

    TemplateWriter t;
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_NOIDLEMSG;
    t.Dword(style);
    t.Dword((uType & MB_TOPMOST) ? WS_EX_TOPMOST : 0);
    t.Word(static_cast<WORD>(buttons.size() + 1 + (hasIcon ? 1 : 0)));
    for (int i = 0; i < 4; ++i) t.Word(0);
    t.Word(0);  // no menu
    t.Word(0);  // the dialog class
    t.Text(lpCaption ? std::u16string_view(lpCaption) : std::u16string_view(u"Error"));
    t.Word(8);
    t.Text(u"MS Sans Serif");
    if (hasIcon) t.Item(WS_CHILD | WS_VISIBLE | SS_ICON, kMessageBoxIconId, kStaticAtom, u"");
    t.Item(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX | WS_GROUP, kMessageBoxTextId, kStaticAtom, request.text);
    bool first = true;
    for (const ButtonKind& b : buttons) {
        t.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON | (first ? WS_GROUP : 0), static_cast<WORD>(b.id),
               kButtonAtom, b.text);
        first = false;
    }
    INT_PTR result = DialogBoxIndirectParamW(nullptr, t.Data(), hWnd, &BoxProc, reinterpret_cast<LPARAM>(&request));
    return result > 0 ? static_cast<int>(result) : 0;
}
