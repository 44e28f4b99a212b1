// The window procedure of the status bar: parts with their right edges, texts or owner-drawn
// values, the sunken border of each part, the size grip, and the bar's own placement along
// its parent's bottom edge whenever the parent passes its WM_SIZE on.
#include <algorithm>
#include <string>
#include <vector>

#include "../common/state_registry.h"
#include "../common/state_window_proc.h"
#include "win32/detail/platform_state.h"
#include "win32/detail/status_bar_class.h"
#include "win32/coordinates.h"
#include "win32/device_context.h"
#include "win32/hit_testing.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/messages.h"
#include "win32/owner_draw.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/status_bar.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::status_bar {

// A negative right means the part runs to the bar's right edge; otherwise it is a client x
// coordinate. SetText keeps only one of text and value in use and resets the other.
struct Part {
    int right = -1;
    UINT type = 0;
    std::u16string text;
    LPARAM value = 0;  // what an owner-drawn part hands to WM_DRAWITEM
};

struct State {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    int minHeight = 0;
    // There is one part from the start and SB_SETPARTS refuses counts below one, so the vector is
    // never empty; WM_SETTEXT relies on that when it writes part 0.
    std::vector<Part> parts = std::vector<Part>(1);
};

namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

// Horizontal border, vertical border and the gap between parts.
constexpr int kBorderX = 0;
constexpr int kBorderY = 2;
constexpr int kGap = 2;

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

// Neither font is owned here: the stock font needs no deletion, and the one from WM_SETFONT stays
// with its sender. WM_GETFONT still answers null while the stock font stands in.
HFONT FontOf(const State& s) { return s.font ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

// A text height of 13 gives 13 + 4 + 4 = 21; a minHeight of 30 would raise that to 30. The font is
// measured on each call, so a new font counts at the next Place.
int Height(const State& s) {
    HDC dc = GetDC(s.hwnd);
    HGDIOBJ old = SelectObject(dc, FontOf(s));
    TEXTMETRICW tm{};
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(s.hwnd, dc);
    // Text, one pixel of part border and one of padding above and below, and the bar's border.
    return std::max(s.minHeight, static_cast<int>(tm.tmHeight) + 4 + 2 * kBorderY);
}

// Positions are worked out from the current client size, never stored. With right edges {100, -1}
// in a client 300 wide, part 0 spans 0 to 100 and part 1 spans 102 to 300. The index must be below
// parts.size().
RECT PartRect(const State& s, size_t index) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    RECT r{};
    r.top = kBorderY;
    r.bottom = client.bottom - kBorderY + 1;
    r.left = index == 0 ? kBorderX : PartRect(s, index - 1).right + kGap;
    const int right = s.parts[index].right;
    r.right = right < 0 ? client.right - kBorderX : right;
    // Edges that do not ascend give an empty part instead of an inverted one: with {100, 50}, part
    // 1 starts at 102 and ends there too.
    if (r.right < r.left) r.right = r.left;
    return r;
}

void InvalidatePart(const State& s, size_t index) {
    RECT r = PartRect(s, index);
    InvalidateRect(s.hwnd, &r, TRUE);
}

// Follows the parent's client area: the whole width, at its bottom (or top with CCS_TOP).
void Place(const State& s) {
    const DWORD style = Style(s);
    if (style & CCS_NORESIZE) return;
    HWND parent = GetParent(s.hwnd);
    const int cy = Height(s);
    // Without a parent to align to, the bar keeps its position and width and only its height is
    // set.
    if (!parent || (style & CCS_NOPARENTALIGN)) {
        RECT w{};
        GetWindowRect(s.hwnd, &w);
        SetWindowPos(s.hwnd, nullptr, 0, 0, w.right - w.left, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT pc{};
    GetClientRect(parent, &pc);
    // Any alignment in these two bits other than CCS_TOP, zero included, means the bottom: a
    // parent client 400 high and a bar of 21 give y = 379.
    const int y = (style & 0x3) == CCS_TOP ? 0 : pc.bottom - cy;
    SetWindowPos(s.hwnd, nullptr, 0, y, pc.right, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawGrip(HDC dc, const RECT& client) {
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ old = SelectObject(dc, light);
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // Three grooves, each a light line with two dark lines below it.
    for (int i = 0; i < 3; ++i) {
        // d is 1, 5 and 9, so the grooves lie four pixels apart, counted from the corner. LineTo
        // leaves out its end point, hence the ends at right + 1, which put the last pixel on the
        // right edge.
        const int d = 4 * i + 1;
        SelectObject(dc, light);
        MoveToEx(dc, right - d - 2, bottom, nullptr);
        LineTo(dc, right + 1, bottom - d - 3);
        SelectObject(dc, dark);
        MoveToEx(dc, right - d - 1, bottom, nullptr);
        LineTo(dc, right + 1, bottom - d - 2);
        MoveToEx(dc, right - d, bottom, nullptr);
        LineTo(dc, right + 1, bottom - d - 1);
    }
    // The pens must be out of the DC before they are deleted, since GDI does not delete a selected
    // pen properly.
    SelectObject(dc, old);
    DeleteObject(light);
    DeleteObject(dark);
}

void DrawPartText(HDC dc, const Part& p, RECT inner) {
    inner.left += 2;
    inner.right -= 2;
    // Tabs split the text into left, centred and right-aligned pieces.
    std::u16string pieces[3];
    int at = 0;
    for (char16_t c : p.text) {
        // Only the first two tabs separate; a third stays in the right-aligned piece. "a\tb" puts
        // a at the left and b in the centre, and "\t\tc" draws only at the right. With
        // SBT_NOTABPARSING the whole text stays in the left piece.
        if (c == u'\t' && !(p.type & SBT_NOTABPARSING) && at < 2)
            ++at;
        else
            pieces[at] += c;
    }
    const UINT align[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // The pieces share one rectangle and none makes room for another, so long ones can overlap.
    // DT_NOPREFIX shows an ampersand as it is.
    for (int i = 0; i < 3; ++i)
        if (!pieces[i].empty())
            DrawTextW(dc, pieces[i].c_str(), static_cast<int>(pieces[i].size()), &inner,
                      align[i] | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Paint(State& s, HDC dc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    // The whole client area is filled here because WM_ERASEBKGND reports the background as done
    // without drawing it.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    HGDIOBJ oldFont = SelectObject(dc, FontOf(s));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    const bool grip = (Style(s) & SBARS_SIZEGRIP) != 0;
    // The grip takes a square as wide as the bar is high: in a 300 by 21 client it starts at x =
    // 279. WM_NCHITTEST uses the same square, so change both together.
    const int gripLeft = client.right - (client.bottom - client.top);
    for (size_t i = 0; i < s.parts.size(); ++i) {
        const Part& p = s.parts[i];
        RECT r = PartRect(s, i);
        // Only a last part that runs to the edge gives way to the grip; one with a fixed right
        // edge keeps it. SB_GETRECT reports the part without this cut.
        if (grip && i + 1 == s.parts.size() && p.right < 0) r.right = std::max<int>(r.left, gripLeft);
        if (!(p.type & SBT_NOBORDERS)) DrawEdge(dc, &r, (p.type & SBT_POPOUT) ? BDR_RAISEDOUTER : BDR_SUNKENOUTER, BF_RECT);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        if (p.type & SBT_OWNERDRAW) {
            HWND parent = GetParent(s.hwnd);
            // The part's border is already drawn at this point; only the inside stays empty.
            if (!parent) continue;
            DRAWITEMSTRUCT dis{};
            dis.CtlID = static_cast<UINT>(GetDlgCtrlID(s.hwnd));
            dis.itemID = static_cast<UINT>(i);
            dis.itemAction = ODA_DRAWENTIRE;
            dis.hwndItem = s.hwnd;
            dis.hDC = dc;
            dis.rcItem = inner;
            dis.itemData = static_cast<ULONG_PTR>(p.value);
            // The parent may change the DC's font, colours or clipping; restoring it keeps those
            // changes out of the following parts. p is not read after the message, and the loop
            // reads the part count anew, as the parent may send SB_SETPARTS meanwhile.
            const int saved = SaveDC(dc);
            SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
            RestoreDC(dc, saved);
        } else {
            DrawPartText(dc, p, inner);
        }
    }
    if (grip) DrawGrip(dc, client);
    SelectObject(dc, oldFont);
}

// The low byte of wParam is the part and the next byte its type: 0x0102 sets part 2 with type
// 0x0100. The type is replaced as a whole, so flags from an earlier call do not survive.
LRESULT SetText(State& s, WPARAM wParam, LPARAM lParam) {
    const size_t index = wParam & 0xFF;
    if (index == SB_SIMPLEID || index >= s.parts.size()) return FALSE;
    Part& p = s.parts[index];
    p.type = static_cast<UINT>(wParam & 0xFF00);
    if (p.type & SBT_OWNERDRAW) {
        // The value is kept as given and never read as a string; whatever it may point to remains
        // the sender's.
        p.value = lParam;
        p.text.clear();
    } else {
        p.value = 0;
        auto text = reinterpret_cast<LPCWSTR>(lParam);
        p.text = text ? std::u16string(text) : std::u16string();
    }
    InvalidatePart(s, index);
    return TRUE;
}

// The length goes in the low word and the type in the high word: "Ready" with type 0x0100 gives
// 0x01000005. An owner-drawn part answers with its bare value instead.
LRESULT TextResult(const Part& p) {
    if (p.type & SBT_OWNERDRAW) return p.value;
    return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(p.text.size()), static_cast<WORD>(p.type)));
}

// An empty result means the message was not settled here; that includes WM_NCHITTEST outside the
// grip.
std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        Place(s);
        return 0;
    case WM_SIZE:
        // The parent passes its own WM_SIZE on; the bar then finds its place again.
        Place(s);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        s.font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam)) InvalidateRect(s.hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s.font);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // A nonzero wParam is a DC supplied by the sender; BeginPaint and EndPaint are then both
        // left out, since they must stay paired.
        HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(s.hwnd, &ps);
        Paint(s, dc);
        if (!wParam) EndPaint(s.hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        // The default procedure stores the window text, then part 0 shows the same string. Passing
        // 0 as wParam also clears the part's type, so an owner-drawn part 0 turns back into plain
        // text.
        DefWindowProcW(s.hwnd, msg, wParam, lParam);
        return SetText(s, 0, lParam);
    }
    case SB_SETTEXTW: return SetText(s, wParam, lParam);
    case SB_GETTEXTW: {
        const size_t index = wParam & 0xFF;
        if (index >= s.parts.size()) return 0;
        const Part& p = s.parts[index];
        // The message carries no capacity, so the caller must provide room for the text and its
        // terminator, with the length taken from SB_GETTEXTLENGTHW.
        if (auto* buffer = reinterpret_cast<LPWSTR>(lParam); buffer && !(p.type & SBT_OWNERDRAW)) {
            std::copy(p.text.begin(), p.text.end(), buffer);
            buffer[p.text.size()] = u'\0';
        }
        return TextResult(p);
    }
    case SB_GETTEXTLENGTHW: {
        const size_t index = wParam & 0xFF;
        if (index >= s.parts.size()) return 0;
        const Part& p = s.parts[index];
        // Unlike TextResult, this never returns the owner-drawn value: such a part reports length
        // 0, its text having been cleared, along with its type.
        return static_cast<LRESULT>(
            MAKELONG(static_cast<WORD>(p.text.size()), static_cast<WORD>(p.type)));
    }
    case SB_SETPARTS: {
        const auto count = static_cast<int>(wParam);
        auto* rights = reinterpret_cast<const int*>(lParam);
        if (count <= 0 || count > kStatusBarMaxParts || !rights) return FALSE;
        // Parts that remain keep their text and type, added ones start empty, and those cut off
        // lose their contents.
        s.parts.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) s.parts[static_cast<size_t>(i)].right = rights[i];
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    }
    case SB_GETPARTS: {
        auto* rights = reinterpret_cast<int*>(lParam);
        // At most wParam edges are written, but the result is the full count: with three parts and
        // wParam 2, two are copied and 3 is returned. A null pointer just asks for the count.
        const size_t n = std::min(s.parts.size(), static_cast<size_t>(wParam));
        if (rights)
            for (size_t i = 0; i < n; ++i) rights[i] = s.parts[i].right;
        return static_cast<LRESULT>(s.parts.size());
    }
    case SB_GETBORDERS: {
        auto* borders = reinterpret_cast<int*>(lParam);
        if (!borders) return FALSE;
        borders[0] = kBorderX;
        borders[1] = kBorderY;
        borders[2] = kGap;
        return TRUE;
    }
    case SB_SETMINHEIGHT:
        // Only stored here; the bar takes the new height at the next Place, for instance on
        // WM_SIZE.
        s.minHeight = static_cast<int>(wParam);
        return 0;
    case SB_GETRECT: {
        auto* r = reinterpret_cast<RECT*>(lParam);
        if (!r || wParam >= s.parts.size()) return FALSE;
        *r = PartRect(s, wParam);
        return TRUE;
    }
    case SB_SIMPLE: return 0;
    case SB_ISSIMPLE: return FALSE;
    case WM_NCHITTEST: {
        if (!(Style(s) & SBARS_SIZEGRIP)) break;
        // The casts to short keep the sign, as screen coordinates are negative on a monitor left
        // of or above the primary one.
        POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ScreenToClient(s.hwnd, &pt);
        RECT client{};
        GetClientRect(s.hwnd, &client);
        if (pt.x >= client.right - (client.bottom - client.top) && pt.x < client.right && pt.y >= 0 &&
            pt.y < client.bottom)
            return HTBOTTOMRIGHT;
        break;
    }
    default: break;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace win32::detail::status_bar

namespace win32::detail {

LRESULT StatusBarWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<status_bar::State>(hwnd, msg, wParam, lParam, &status_bar::Handle);
}

}  // namespace win32::detail
