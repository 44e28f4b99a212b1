// The state of the menu loop that TrackPopupMenu runs: one level per open menu window.
#pragma once

#include <memory>
#include <vector>

#include "menu_layout.h"
#include "win32/base_types.h"
#include "win32/detail/menu_store.h"

namespace win32::detail::menu {

struct Level {
    HMENU menu = nullptr;
    HWND window = nullptr;
    std::vector<MenuItem> items;
    Layout layout;
    int hot = -1;
};

struct Loop {
    HWND owner = nullptr;
    UINT flags = 0;
    HFONT font = nullptr;
    std::vector<Level> levels;
    bool done = false;
    UINT chosen = 0;
};

// The loop being run on this thread, null when none is.
Loop* ActiveLoop();
// The level drawn in the window; null when the window is no menu window of the loop.
const Level* LevelOfWindow(HWND hwnd);

void PaintLevel(HDC hdc, const Loop& loop, const Level& level);

}  // namespace win32::detail::menu
