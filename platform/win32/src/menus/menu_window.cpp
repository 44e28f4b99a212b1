// The "#32768" menu window: it never activates and paints its level of the tracked menu in
// the classic look (raised 3-D frame, highlighted item, check marks, submenu arrows, etched
// separators, greyed texts embossed).
#include "../controls/common/embossed_text.h"
#include "menu_loop_state.h"
#include "win32/detail/menu_loop.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/hit_testing.h"
#include "win32/menus.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/rect_functions.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace menu {
namespace {

// The classic check mark, 7 by 7, and the submenu arrow, 4 by 7.
constexpr const char* kCheck[] = {"......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#...."};
constexpr const char* kArrow[] = {"#...", "##..", "###.", "####", "###.", "##..", "#..."};

// Draws only the "#" cells, so the background shows through the others. Each row ends at its
// string's terminator.
template <size_t N>
void Glyph(HDC hdc, const char* const (&rows)[N], int x, int y, COLORREF colour) {
    for (size_t r = 0; r < N; ++r)
        for (int c = 0; rows[r][c]; ++c)
            if (rows[r][c] == '#') SetPixel(hdc, x + c, y + static_cast<int>(r), colour);
}

void DrawItem(HDC hdc, const Loop& loop, const Level& level, size_t i) {
    const MenuItem& item = level.items[i];
    RECT r = level.layout.items[i];
    if (item.separator) {
        // A band two pixels high in the middle: a separator from 20 to 29 gives 20 + 4 - 1 = 23 to
        // 25.
        RECT line{r.left + 1, r.top + (r.bottom - r.top) / 2 - 1, r.right - 1, r.top + (r.bottom - r.top) / 2 + 1};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
        return;
    }
    bool hot = level.hot == static_cast<int>(i);
    bool grey = (item.state & (MF_GRAYED | MF_DISABLED)) != 0;
    HBRUSH back = GetSysColorBrush(hot ? COLOR_HIGHLIGHT : COLOR_MENU);
    FillRect(hdc, &r, back);
    COLORREF text = hot ? GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_MENUTEXT);
    // Grey text on a highlight of the same colour would vanish, so the menu's background colour is
    // used instead.
    if (hot && grey && GetSysColor(COLOR_GRAYTEXT) == GetSysColor(COLOR_HIGHLIGHT)) text = GetSysColor(COLOR_MENU);
    // The glyphs are 7 rows high, so starting at mid - 3 centres them on the item.
    int mid = (r.top + r.bottom) / 2;
    if (item.state & MF_CHECKED)
        Glyph(hdc, kCheck, r.left + (kCheckColumn - 7) / 2, mid - 3, grey && !hot ? GetSysColor(COLOR_3DSHADOW) : text);
    if (item.submenu)
        Glyph(hdc, kArrow, r.right - kArrowColumn + 6, mid - 3, grey && !hot ? GetSysColor(COLOR_3DSHADOW) : text);
    RECT label{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom};
    // All accelerators start at the same x, just past the widest label, so they line up as a
    // column.
    RECT accel{level.layout.acceleratorX, r.top, r.right - kArrowColumn, r.bottom};
    std::u16string labelText = LabelOf(item.text);
    std::u16string accelText = AcceleratorOf(item.text);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    SetBkMode(hdc, TRANSPARENT);
    // The embossed look is kept for greyed items without the highlight; a highlighted one is drawn
    // flat in the colour picked above.
    if (grey && !hot) {
        DrawEmbossedText(hdc, labelText, label, format);
        if (!accelText.empty()) DrawEmbossedText(hdc, accelText, accel, format | DT_NOPREFIX);
        return;
    }
    SetTextColor(hdc, text);
    // Without DT_NOPREFIX, DrawTextW underlines the character after "&" in the label. The
    // accelerator is drawn with that flag, so an "&" there shows as it is.
    DrawTextW(hdc, labelText.c_str(), static_cast<int>(labelText.size()), &label, format);
    if (!accelText.empty())
        DrawTextW(hdc, accelText.c_str(), static_cast<int>(accelText.size()), &accel, format | DT_NOPREFIX);
    (void)loop;
}

}  // namespace

// Background and frame come first, since the items are drawn over them. The loop's font is
// selected once for all items and taken out again at the end, as the loop deletes it later.
void PaintLevel(HDC hdc, const Loop& loop, const Level& level) {
    RECT client{0, 0, level.layout.window.cx, level.layout.window.cy};
    FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
    RECT frame = client;
    DrawEdge(hdc, &frame, EDGE_RAISED, BF_RECT);
    HGDIOBJ old = SelectObject(hdc, loop.font);
    for (size_t i = 0; i < level.items.size(); ++i) DrawItem(hdc, loop, level, i);
    SelectObject(hdc, old);
}

}  // namespace menu

LRESULT PopupMenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    // A click on the menu leaves the active window as it is, so the owner does not lose
    // activation.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    // Reports the background as erased because PaintLevel fills the whole client area itself;
    // erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint and EndPaint run even when the window belongs to no open level, since they
        // validate the update region; otherwise WM_PAINT would keep coming.
        HDC hdc = BeginPaint(hwnd, &ps);
        const menu::Loop* loop = menu::ActiveLoop();
        if (const menu::Level* level = menu::LevelOfWindow(hwnd); loop && level) menu::PaintLevel(hdc, *loop, *level);
        EndPaint(hwnd, &ps);
        return 0;
    }
    default: return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

}  // namespace win32::detail
