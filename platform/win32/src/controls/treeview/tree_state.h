// The state of one SysTreeView32 window: its items, linked as the tree they form, the rows
// that expansion makes visible, scrolling, and the functions its window procedure is built from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "win32/base_types.h"
#include "win32/tree_view.h"
#include "win32/user_types.h"

namespace win32::detail::tree_view {

struct Item {
    HTREEITEM parent = nullptr;  // null for a root item
    HTREEITEM first = nullptr;   // first and last child
    HTREEITEM last = nullptr;
    HTREEITEM prev = nullptr;  // siblings
    HTREEITEM next = nullptr;
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    int children = 0;           // cChildren as set by TVIF_CHILDREN
    bool childrenSet = false;   // whether TVIF_CHILDREN ever set it
    LPARAM lParam = 0;
    UINT state = 0;
    int level = 0;  // 0 for a root item
};

// Where the parts of one visible row lie, in client coordinates.
struct RowGeometry {
    RECT row{};
    int column = 0;  // left edge of the item's own indent column; buttons and lines sit in it
    RECT image{};    // empty without an image list
    RECT label{};
    bool hasColumn = false;
};

struct State {
    HWND hwnd = nullptr;
    // Handles are numbers never reused, so that a stale one is refused rather than misread.
    std::unordered_map<HTREEITEM, Item> items;
    std::uintptr_t nextHandle = 1;
    HTREEITEM firstRoot = nullptr;
    HTREEITEM lastRoot = nullptr;
    HTREEITEM caret = nullptr;
    HTREEITEM dropHilite = nullptr;

    HFONT font = nullptr;
    HIMAGELIST normalImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    int indent = 19;
    int customItemHeight = -1;
    COLORREF backColour = static_cast<COLORREF>(-1);
    COLORREF textColour = static_cast<COLORREF>(-1);

    // The rows that expansion shows, rebuilt when they change.
    std::vector<HTREEITEM> rows;
    std::unordered_map<HTREEITEM, int> rowOf;
    bool rowsDirty = true;
    bool scrollDirty = true;  // the scroll bar still shows rows as they were
    int top = 0;  // the row at the top of the client area

    bool focused = false;
    bool redraw = true;
    bool pressed = false;

    HWND tooltip = nullptr;
    HTREEITEM tipItem = nullptr;
    UINT_PTR tipTool = 0;
    std::u16string tipText;

    Item* Find(HTREEITEM h) {
        auto it = items.find(h);
        return it == items.end() ? nullptr : &it->second;
    }
    const Item* Find(HTREEITEM h) const {
        auto it = items.find(h);
        return it == items.end() ? nullptr : &it->second;
    }
};

DWORD Style(const State& s);
bool IsRootParent(HTREEITEM h);  // null or TVI_ROOT

// ---- model (tree_model.cpp) ----
HTREEITEM InsertItem(State& s, const TVINSERTSTRUCTW* insert);
BOOL DeleteItem(State& s, HTREEITEM item);
BOOL GetItem(State& s, TVITEMW* item);
BOOL SetItem(State& s, const TVITEMW* item);
HTREEITEM NextItem(State& s, UINT code, HTREEITEM item);
bool HasChildren(const Item& item);
int ItemCount(const State& s);

// ---- rows and geometry (tree_layout.cpp) ----
void EnsureRows(State& s);
int ItemHeight(State& s);
int FullRowsVisible(State& s);
void ClampTop(State& s);
void UpdateScrollBar(State& s);
void SetTop(State& s, int top);
RowGeometry Geometry(State& s, HTREEITEM item, int rowIndex);
BOOL GetItemRect(State& s, BOOL labelOnly, RECT* inOut);  // TVM_GETITEMRECT: the handle comes in the rectangle
bool ItemRect(State& s, HTREEITEM item, bool labelOnly, RECT& out);
HTREEITEM HitTest(State& s, TVHITTESTINFO* info);
int TextWidth(State& s, const std::u16string& text);
HFONT FontOf(const State& s);
void Changed(State& s);  // rows changed: rebuilt, rescrolled and repainted when next needed

// ---- selection and expansion (tree_select.cpp) ----
// Each notifies the parent as the original does; FALSE when refused or invalid.
BOOL SelectCaret(State& s, HTREEITEM item, UINT action);
BOOL SelectItem(State& s, UINT code, HTREEITEM item);
BOOL Expand(State& s, UINT code, HTREEITEM item, bool byUser);
BOOL EnsureVisible(State& s, HTREEITEM item);
LRESULT Notify(State& s, UINT code, NMHDR* header);
void FillNotifyItem(const State& s, HTREEITEM h, TVITEMW& out);

// ---- painting (tree_paint.cpp) ----
void PaintTree(State& s, HDC hdc, const RECT& clip);

// ---- tooltip (tree_tips.cpp) ----
void CreateTooltip(State& s);
void TrackTip(State& s, const MSG& msg);
LRESULT TooltipNotify(State& s, NMHDR* header);
void ForgetTip(State& s, HTREEITEM dying);

}  // namespace win32::detail::tree_view
