// The state of one SysHeader32 window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/header_control.h"

namespace win32::detail::header {

struct Item {
    std::u16string text;
    int width = 0;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
};

struct State {
    HWND hwnd = nullptr;
    HFONT font = nullptr;
    std::vector<Item> items;
    // A divider drag: the item whose right edge moves, where the press was and the width then.
    bool tracking = false;
    int trackItem = -1;
    int trackStartX = 0;
    int trackStartWidth = 0;
    int trackWidth = 0;
    // A press on an item (HDS_BUTTONS): drawn pushed until the release.
    int pressed = -1;
};
using StatePtr = std::shared_ptr<State>;

// Half the width of the band around a divider in which the pointer grabs it.
inline constexpr int kDividerGrip = 4;

// The left edge of an item; its right edge is the left edge plus its width.
int ItemLeft(const State& s, int index);
// The item whose divider (right edge) is under x, the last one first so that a column dragged
// to zero width can be pulled out again; -1 for none.
int DividerAt(const State& s, int x);
// The item under x, -1 for none.
int ItemAt(const State& s, int x);

void Paint(State& s, HDC hdc);

}  // namespace win32::detail::header
