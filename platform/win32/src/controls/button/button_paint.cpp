// Painting in the classic look: push faces and the default button's black frame, check and
// radio glyphs beside their text, group boxes' etched frames, the dotted focus rectangle,
// embossed text while disabled, and the owner's WM_DRAWITEM for owner-drawn buttons.
#include <string>

#include "../common/embossed_text.h"
#include "button_state.h"
#include "win32/button.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail::button {
namespace {

// The side of the check box and radio glyphs, and the gap between a glyph and its text.
constexpr int kGlyph = 13;
constexpr int kGlyphGap = 4;

std::u16string Text(const State& s) {
    int length = GetWindowTextLengthW(s.hwnd);
    if (length <= 0) return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(s.hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

// The parent's brush and colours; the system's when it leaves them.
HBRUSH ControlColour(const State& s, HDC hdc, UINT msg) {
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
    HWND parent = GetParent(s.hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, msg, reinterpret_cast<WPARAM>(hdc),
                                                                reinterpret_cast<LPARAM>(s.hwnd)))
                        : nullptr;
    return brush ? brush : GetSysColorBrush(COLOR_3DFACE);
}

// DrawTextW's format for the style's alignment; `horizontal` and `vertical` are the kind's defaults.
UINT Format(DWORD style, UINT horizontal, UINT vertical) {
    UINT format = 0;
    switch (style & BS_CENTER) {
    case BS_LEFT: format |= DT_LEFT; break;
    case BS_RIGHT: format |= DT_RIGHT; break;
    case BS_CENTER: format |= DT_CENTER; break;
    default: format |= horizontal; break;
    }
    switch (style & BS_VCENTER) {
    case BS_TOP: format |= DT_TOP; break;
    case BS_BOTTOM: format |= DT_BOTTOM; break;
    case BS_VCENTER: format |= DT_VCENTER; break;
    default: format |= vertical; break;
    }
    return format;
}

// Where the text goes in `box`: DrawTextW places single lines itself; wrapped lines are
// measured and the block placed.
RECT TextBox(HDC hdc, const std::u16string& text, RECT box, DWORD style, UINT& format) {
    if (!(style & BS_MULTILINE)) {
        format |= DT_SINGLELINE;
        return box;
    }
    format |= DT_WORDBREAK;
    RECT measured = box;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &measured, (format & ~(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
    int height = measured.bottom - measured.top;
    int free = (box.bottom - box.top) - height;
    if (free > 0) {
        if (format & DT_VCENTER) box.top += free / 2;
        else if (format & DT_BOTTOM) box.top += free;
    }
    box.bottom = box.top + height;
    format &= ~(DT_VCENTER | DT_BOTTOM);
    return box;
}

// Text in the current colour, or embossed (highlight one pixel down and right, shadow over
// it) while disabled.
void DrawLabel(HDC hdc, const std::u16string& text, RECT box, UINT format, bool enabled) {
    if (!enabled) {
        win32::detail::DrawEmbossedText(hdc, text, box, format);
        return;
    }
    int mode = SetBkMode(hdc, TRANSPARENT);
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box, format);
    SetBkMode(hdc, mode);
}

// The rectangle the text covers, for the focus rectangle around a check box's text.
RECT TextExtent(HDC hdc, const std::u16string& text, RECT box, UINT format) {
    RECT measured = box;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    int width = measured.right - measured.left;
    int height = measured.bottom - measured.top;
    RECT r = box;
    if (format & DT_CENTER) r.left += ((box.right - box.left) - width) / 2;
    else if (format & DT_RIGHT) r.left = box.right - width;
    r.right = r.left + width;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) r.top += ((box.bottom - box.top) - height) / 2;
        else if (format & DT_BOTTOM) r.top = box.bottom - height;
    }
    r.bottom = r.top + height;
    return r;
}

bool ShowsImage(const State& s) { return s.image && (Style(s) & (BS_ICON | BS_BITMAP)); }

SIZE ImageSize(const State& s) {
    SIZE size{0, 0};
    BITMAP bm{};
    if (s.imageType == IMAGE_BITMAP) {
        if (GetObjectW(s.image, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
        return size;
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(s.image), &info)) return size;
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
    else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight / 2};
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
}

// The icon or bitmap placed in the box as the text would be, greyed while disabled.
void DrawImage(const State& s, HDC hdc, const RECT& box, UINT format) {
    SIZE size = ImageSize(s);
    int x = box.left;
    int y = box.top;
    if (format & DT_CENTER) x += ((box.right - box.left) - size.cx) / 2;
    else if (format & DT_RIGHT) x = box.right - size.cx;
    if (format & DT_VCENTER) y += ((box.bottom - box.top) - size.cy) / 2;
    else if (format & DT_BOTTOM) y = box.bottom - size.cy;
    UINT kind = s.imageType == IMAGE_BITMAP ? DST_BITMAP : DST_ICON;
    DrawStateW(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(s.image), 0, x, y, size.cx, size.cy,
               kind | (Enabled(s) ? DSS_NORMAL : DSS_DISABLED));
}

// `down` draws the face pushed in: while pressed, or checked under BS_PUSHLIKE.
void PaintPush(State& s, HDC hdc, const RECT& client, const std::u16string& text, bool down) {
    ControlColour(s, hdc, WM_CTLCOLORBTN);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));  // a push button keeps the system's colours
    RECT face = client;
    if (Type(s) == BS_DEFPUSHBUTTON) {
        FrameRect(hdc, &face, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&face, -1, -1);
    }
    RECT drawn = face;
    DrawFrameControl(hdc, &drawn, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
    DWORD style = Style(s);
    UINT format = Format(style, DT_CENTER, DT_VCENTER);
    RECT box = face;
    InflateRect(&box, -3, -3);
    if (down) OffsetRect(&box, 1, 1);
    if (ShowsImage(s)) {
        DrawImage(s, hdc, box, format);
    } else {
        RECT placed = TextBox(hdc, text, box, style, format);
        DrawLabel(hdc, text, placed, format, Enabled(s));
    }
    if (s.focused) {
        RECT focus = face;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(hdc, &focus);
    }
}

void PaintCheck(State& s, HDC hdc, const RECT& client, const std::u16string& text, bool radio) {
    HBRUSH brush = ControlColour(s, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &client, brush);
    DWORD style = Style(s);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    int height = client.bottom - client.top;
    bool glyphRight = (style & BS_LEFTTEXT) != 0;
    // The glyph stands level with the first line under BS_TOP, with the last under BS_BOTTOM.
    int top = (height - kGlyph) / 2;
    if ((style & BS_VCENTER) == BS_TOP) top = (tm.tmHeight - kGlyph) / 2;
    else if ((style & BS_VCENTER) == BS_BOTTOM) top = height - tm.tmHeight + (tm.tmHeight - kGlyph) / 2;
    if (top < 0) top = 0;
    RECT glyph{glyphRight ? client.right - kGlyph : client.left, top, 0, top + kGlyph};
    glyph.right = glyph.left + kGlyph;
    UINT state = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (s.check == BST_CHECKED) state |= DFCS_CHECKED;
    if (s.check == BST_INDETERMINATE) state = DFCS_BUTTON3STATE | DFCS_CHECKED;
    if (s.pushed) state |= DFCS_PUSHED;
    if (!Enabled(s)) state |= DFCS_INACTIVE;
    DrawFrameControl(hdc, &glyph, DFC_BUTTON, state);

    RECT box = client;
    if (glyphRight) box.right -= kGlyph + kGlyphGap;
    else box.left += kGlyph + kGlyphGap;
    UINT format = Format(style, DT_LEFT, DT_VCENTER);
    RECT placed = TextBox(hdc, text, box, style, format);
    DrawLabel(hdc, text, placed, format, Enabled(s));
    if (s.focused && !text.empty()) {
        RECT focus = TextExtent(hdc, text, placed, format);
        InflateRect(&focus, 1, 1);
        IntersectRect(&focus, &focus, &client);
        DrawFocusRect(hdc, &focus);
    }
}

// The frame hangs from the middle of the caption's first line; the caption, 8 pixels in,
// interrupts it. The inside is left to the controls the box groups.
void PaintGroup(State& s, HDC hdc, const RECT& client, const std::u16string& text) {
    HBRUSH brush = ControlColour(s, hdc, WM_CTLCOLORSTATIC);
    TEXTMETRICW tm{};
    GetTextMetricsW(hdc, &tm);
    RECT frame = client;
    frame.top += tm.tmHeight / 2;
    DrawEdge(hdc, &frame, EDGE_ETCHED, BF_RECT);
    if (text.empty()) return;
    RECT caption{client.left + 8, client.top, client.right - 8, client.top + tm.tmHeight};
    UINT format = DT_LEFT | DT_SINGLELINE | DT_TOP;
    RECT covered = TextExtent(hdc, text, caption, format);
    RECT gap{covered.left - 2, covered.top, covered.right + 2, covered.bottom};
    FillRect(hdc, &gap, brush);
    DrawLabel(hdc, text, caption, format, Enabled(s));
}

void DrawOwnerOn(State& s, HDC hdc, UINT action) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    if (action == ODA_DRAWENTIRE) {
        HBRUSH brush = ControlColour(s, hdc, WM_CTLCOLORBTN);
        FillRect(hdc, &client, brush);
    }
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_BUTTON;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(s.hwnd));
    dis.itemID = 0;
    dis.itemAction = action;
    dis.itemState = (s.pushed ? ODS_SELECTED : 0) | (s.focused ? ODS_FOCUS : 0) | (Enabled(s) ? 0 : ODS_DISABLED);
    dis.hwndItem = s.hwnd;
    dis.hDC = hdc;
    dis.rcItem = client;
    SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(dis.CtlID), reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

void PaintButton(State& s, HDC hdc) {
    if (Type(s) == BS_OWNERDRAW) {
        DrawOwnerOn(s, hdc, ODA_DRAWENTIRE);
        return;
    }
    RECT client{};
    GetClientRect(s.hwnd, &client);
    HGDIOBJ oldFont = SelectObject(hdc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
    std::u16string text = Text(s);
    DWORD type = Type(s);
    bool pushLike = (Style(s) & BS_PUSHLIKE) && (IsCheckType(type) || IsRadioType(type));
    if (pushLike) PaintPush(s, hdc, client, text, s.pushed || s.check != BST_UNCHECKED);
    else if (IsCheckType(type)) PaintCheck(s, hdc, client, text, false);
    else if (IsRadioType(type)) PaintCheck(s, hdc, client, text, true);
    else if (type == BS_GROUPBOX) PaintGroup(s, hdc, client, text);
    else PaintPush(s, hdc, client, text, s.pushed);
    if (oldFont) SelectObject(hdc, oldFont);
}

void DrawOwnerItem(State& s, UINT action) {
    HDC hdc = GetDC(s.hwnd);
    if (!hdc) return;
    DrawOwnerOn(s, hdc, action);
    ReleaseDC(s.hwnd, hdc);
}

void StateChanged(State& s, UINT action) {
    if (Type(s) == BS_OWNERDRAW) {
        if (IsWindowVisible(s.hwnd)) DrawOwnerItem(s, action);
        return;
    }
    InvalidateRect(s.hwnd, nullptr, FALSE);
}

}  // namespace win32::detail::button
