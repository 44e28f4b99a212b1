// Painting: text aligned and wrapped in the parent's colours (embossed while disabled),
// icons and bitmaps, the frames and rectangles in the system's colours, and etched lines.
#include <string>

#include "../common/embossed_text.h"
#include "static_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/messages.h"
#include "win32/raster_ops.h"
#include "win32/rect_functions.h"
#include "win32/static_control.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::static_control {
namespace {

// Draws a static control from its State, with PaintStatic choosing the picture by the control's
// type. Text and images first pass through ControlColour, which lets the parent set the colours
// and supply the brush, and then fill the whole client area before drawing on it. Frames,
// rectangles and etched lines use system colours without asking the parent. ImageSize also serves
// the window procedure, which sizes the control by it. The drawing code leaves the State's image
// and font undeleted.
std::u16string Text(const State& s) {
    int length = GetWindowTextLengthW(s.hwnd);
    if (length <= 0) return {};
    std::u16string text(static_cast<size_t>(length) + 1, u'\0');
    int copied = GetWindowTextW(s.hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

HBRUSH ControlColour(const State& s, HDC hdc) {
    // The defaults go into the device context before the parent is asked, so whatever the parent
    // sets in its handler wins. In the reverse order they would overwrite its colours.
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(hdc, GetSysColor(COLOR_3DFACE));
    HWND parent = GetParent(s.hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC,
                                                                reinterpret_cast<WPARAM>(hdc),
                                                                reinterpret_cast<LPARAM>(s.hwnd)))
                        : nullptr;
    // No parent, or a parent that returns no brush, falls back to the face colour, so the callers
    // can fill without a check.
    return brush ? brush : GetSysColorBrush(COLOR_3DFACE);
}

UINT TextFormat(DWORD style) {
    UINT format = DT_EXPANDTABS;
    // The type is a number within the mask, not a set of flags, so it is compared as a whole.
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    case SS_LEFTNOWORDWRAP: format |= DT_LEFT; break;
    case SS_SIMPLE: format |= DT_LEFT | DT_SINGLELINE; break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    // DT_VCENTER works only together with DT_SINGLELINE, so wrapping has to go. SS_CENTER with
    // SS_CENTERIMAGE thus ends as one line centred both ways.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format |= DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format |= DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format |= DT_WORD_ELLIPSIS; break;
    default: break;
    }
    return format;
}

void PaintText(const State& s, HDC hdc, const RECT& client) {
    HBRUSH brush = ControlColour(s, hdc);
    // The fill comes before the check for empty text: the control's WM_ERASEBKGND paints nothing,
    // so text that was just removed would otherwise stay on screen.
    FillRect(hdc, &client, brush);
    std::u16string text = Text(s);
    if (text.empty()) return;
    HGDIOBJ oldFont = SelectObject(hdc, s.font ? static_cast<HGDIOBJ>(s.font) : GetStockObject(SYSTEM_FONT));
    UINT format = TextFormat(Style(s));
    // A copy, because DrawTextW takes a rectangle it may modify and client is const.
    RECT box = client;
    if (IsWindowEnabled(s.hwnd))
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &box, format);
    else
        win32::detail::DrawEmbossedText(hdc, text, box, format);
    if (oldFont) SelectObject(hdc, oldFont);
}

// Where the image goes: its own size at the top left, centred under SS_CENTERIMAGE, the
// whole control under SS_REALSIZECONTROL.
RECT ImagePlace(const State& s, const RECT& client) {
    SIZE size = ImageSize(s.image, s.imageType);
    DWORD style = Style(s);
    // Tested before centring, so SS_REALSIZECONTROL wins when both styles are set.
    if (style & SS_REALSIZECONTROL) return client;
    RECT r{0, 0, size.cx, size.cy};
    // A 32 pixel image in a client 100 wide starts at 34. In a client 20 wide it starts at -6, so
    // both sides are cut equally.
    if (style & SS_CENTERIMAGE)
        OffsetRect(&r, (client.right - size.cx) / 2, (client.bottom - size.cy) / 2);
    return r;
}

void PaintImage(const State& s, HDC hdc, const RECT& client) {
    HBRUSH brush = ControlColour(s, hdc);
    FillRect(hdc, &client, brush);
    if (!s.image) return;
    RECT r = ImagePlace(s, client);
    int cx = r.right - r.left;
    int cy = r.bottom - r.top;
    // Icons and cursors need DrawIconEx to apply their mask; a bitmap is copied as a plain block
    // of pixels below.
    if (s.imageType != IMAGE_BITMAP) {
        DrawIconEx(hdc, r.left, r.top, static_cast<HICON>(s.image), cx, cy, 0, nullptr, DI_NORMAL);
        return;
    }
    SIZE size = ImageSize(s.image, s.imageType);
    HDC memory = CreateCompatibleDC(hdc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, s.image);
    // The sizes differ only when the image has to fill the control under SS_REALSIZECONTROL;
    // otherwise a plain copy is enough.
    if (cx == size.cx && cy == size.cy) BitBlt(hdc, r.left, r.top, cx, cy, memory, 0, 0, SRCCOPY);
    else StretchBlt(hdc, r.left, r.top, cx, cy, memory, 0, 0, size.cx, size.cy, SRCCOPY);
    // The bitmap must leave the memory context before that is deleted, as it can be selected into
    // only one context at a time and will be needed for the next paint.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Frame(HDC hdc, const RECT& client, int colour) { FrameRect(hdc, &client, GetSysColorBrush(colour)); }
void Fill(HDC hdc, const RECT& client, int colour) { FillRect(hdc, &client, GetSysColorBrush(colour)); }
// Takes the rectangle by value because DrawEdge wants one it can write to.
void Etch(HDC hdc, RECT client, UINT edges) { DrawEdge(hdc, &client, EDGE_ETCHED, edges); }

}  // namespace

// Answers 0 by 0 for a null handle or a failed query, which callers take as "size unknown".
SIZE ImageSize(HANDLE image, UINT type) {
    SIZE size{0, 0};
    if (!image) return size;
    BITMAP bm{};
    if (type == IMAGE_BITMAP) {
        if (GetObjectW(image, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
        return size;
    }
    ICONINFO info{};
    if (!GetIconInfo(static_cast<HICON>(image), &info)) return size;
    // A monochrome icon has no colour bitmap; its mask holds the AND and XOR halves one above the
    // other. A mask of 32 by 64 therefore means an icon of 32 by 32.
    if (info.hbmColor && GetObjectW(info.hbmColor, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight};
    else if (info.hbmMask && GetObjectW(info.hbmMask, sizeof(bm), &bm)) size = SIZE{bm.bmWidth, bm.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller. Without these deletes each size query would
    // leak GDI objects.
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return size;
}

void PaintStatic(State& s, HDC hdc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    switch (Type(s)) {
    case SS_ICON:
    case SS_BITMAP: PaintImage(s, hdc, client); break;
    case SS_BLACKFRAME: Frame(hdc, client, COLOR_WINDOWFRAME); break;
    case SS_GRAYFRAME: Frame(hdc, client, COLOR_BACKGROUND); break;
    case SS_WHITEFRAME: Frame(hdc, client, COLOR_WINDOW); break;
    case SS_BLACKRECT: Fill(hdc, client, COLOR_WINDOWFRAME); break;
    case SS_GRAYRECT: Fill(hdc, client, COLOR_BACKGROUND); break;
    case SS_WHITERECT: Fill(hdc, client, COLOR_WINDOW); break;
    case SS_ETCHEDHORZ: Etch(hdc, client, BF_TOP | BF_BOTTOM); break;
    case SS_ETCHEDVERT: Etch(hdc, client, BF_LEFT | BF_RIGHT); break;
    case SS_ETCHEDFRAME: Etch(hdc, client, BF_RECT); break;
    case SS_OWNERDRAW:
    case SS_USERITEM:
    case SS_ENHMETAFILE: break;
    // The text types all arrive here; TextFormat tells them apart.
    default: PaintText(s, hdc, client); break;
    }
}

}  // namespace win32::detail::static_control
