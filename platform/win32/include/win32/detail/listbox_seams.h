// Where the list box meets the parts of the platform it does not own: the scroll bars of
// the non-client area, invalidation, text output, the font's height and the keyboard
// state. Each seam has a production default; tests (through qvtest/listbox.h) replace them.
#pragma once

#include <functional>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

// The vertical scroll state a list box publishes, in rows: the top index runs from 0 to
// range, page rows are fully visible. The horizontal figures are in pixels.
struct ListBoxScrollState {
    int range = 0;
    int page = 0;
    int position = 0;
    int horizontalExtent = 0;
    int horizontalPage = 0;
    int horizontalPosition = 0;

    bool operator==(const ListBoxScrollState&) const = default;
};

// One row of a list without owner drawing, as handed to the text seam.
struct ListBoxTextRow {
    HDC hdc;
    RECT rect;
    std::u16string_view text;
    UINT itemState;      // ODS_SELECTED, ODS_DISABLED
    HBRUSH background;   // what the parent answered to WM_CTLCOLORLISTBOX
    bool useTabStops;
};

struct ListBoxSeams {
    std::function<void(HWND, const ListBoxScrollState&)> publishScroll;
    // rect null: the whole client area.
    std::function<void(HWND, const RECT*)> invalidate;
    std::function<void(const ListBoxTextRow&)> drawText;
    std::function<void(HDC, const RECT&)> drawFocusRect;
    // The client area below the last row, in the brush the parent answered.
    std::function<void(HDC, const RECT&, HBRUSH)> fillRect;
    // The height of a row of text in the font; null is the system font.
    std::function<int(HFONT)> fontHeight;
    std::function<SHORT(int)> keyState;
};

// The seams in use; reset to the defaults with the windows.
ListBoxSeams& ListBoxSeamTable();
void ResetListBoxSeams();

// The scroll state the list box last published; all zero for a window that is not a list box.
ListBoxScrollState ListBoxScrollOf(HWND hwnd);

// Paints the rows of a list box that meet the update rectangle into hdc: WM_CTLCOLORLISTBOX
// to the owner, then WM_DRAWITEM (owner-drawn lists) or the text seam for each row, then
// the focus rectangle. No GDI call is made here; WM_PAINT calls this with its paint DC.
void PaintListBox(HWND hwnd, HDC hdc, const RECT& update);

// The focus rectangle of the caret row drawn or removed (ODA_FOCUS for owner-drawn lists).
void DrawListBoxFocus(HWND hwnd, HDC hdc, bool hasFocus);

}  // namespace win32::detail
