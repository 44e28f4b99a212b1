// The state of one SysListView32 window in report view.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/listview.h"

namespace win32::detail::listview {

struct Column {
    std::u16string text;
    int fmt = LVCFMT_LEFT;
    int width = 0;
    int subItem = 0;
};

struct Item {
    std::vector<std::u16string> texts;  // by sub-item; missing ones are empty
    int image = 0;
    UINT state = 0;
    LPARAM lParam = 0;
};

struct State {
    HWND hwnd = nullptr;
    HWND header = nullptr;
    HWND owner = nullptr;
    UINT id = 0;
    HFONT font = nullptr;
    std::vector<Column> columns;
    std::vector<Item> items;
    int top = 0;           // the first row shown
    int rowHeight = 0;     // measured from the font, or answered by the owner for owner-drawn rows
    int anchor = -1;       // where a Shift extension starts
    bool focused = false;
    COLORREF background = 0;
    bool backgroundSet = false;
    HIMAGELIST images[3] = {};

    DWORD Style() const;
    bool OwnerDrawn() const { return (Style() & LVS_OWNERDRAWFIXED) != 0; }
    bool Valid(int row) const { return row >= 0 && row < static_cast<int>(items.size()); }
};
using StatePtr = std::shared_ptr<State>;

// ---- geometry (listview_proc.cpp) ----
int HeaderHeight(const State& s);
int TotalWidth(const State& s);
int VisibleRows(const State& s);  // whole rows that fit below the header
// LVIR_BOUNDS, LVIR_ICON, LVIR_LABEL or LVIR_SELECTBOUNDS of a row, in client coordinates.
RECT ItemRect(const State& s, int row, int part);
int RowAt(const State& s, POINT pt);  // -1 below the last row or over the header

// ---- painting (listview_paint.cpp) ----
void Paint(State& s, HDC hdc, const RECT& update);

}  // namespace win32::detail::listview
