// The state of one tab control window and the functions its window procedure is built from.
#pragma once

#include <string>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::tab_control {

struct Item {
    std::u16string text;
    int image = -1;
    LPARAM param = 0;
    DWORD state = 0;
};

struct State {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    std::vector<Item> items;
    int selected = -1;
    int focused = -1;
};

DWORD Style(const State& s);
HFONT FontOf(const State& s);
int ItemHeightOf(const State& s);
// Every tab's rectangle for the current captions and font.
std::vector<RECT> Tabs(const State& s);

// ---- painting (tab_paint.cpp) ----
void PaintTabs(State& s, HDC hdc);

}  // namespace win32::detail::tab_control
