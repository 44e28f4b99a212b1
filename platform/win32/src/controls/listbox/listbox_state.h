// The state of one list box window and the functions its window procedure is built from.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "listbox_model.h"
#include "win32/detail/listbox_seams.h"
#include "win32/listbox.h"

namespace win32::detail::listbox {

// The row height of a list whose font height is not known yet.
inline constexpr int kDefaultItemHeight = 13;
// The largest row height LB_SETITEMHEIGHT accepts.
inline constexpr int kMaxItemHeight = 255;
// The user default locale (English, United States) until the kernel provides one.
inline constexpr LCID kDefaultLocale = 0x0409;

struct State {
    HWND hwnd = nullptr;
    HWND owner = nullptr;  // the parent at creation: receives every notification
    UINT id = 0;
    DWORD style = 0;       // the styles at creation, as the original keeps them

    ListModel model;
    int top = 0;
    int itemHeight = kDefaultItemHeight;
    HFONT font = nullptr;
    int horizontalExtent = 0;
    int horizontalPosition = 0;
    int columnWidth = 0;
    std::vector<int> tabStops;  // dialog units
    LCID locale = kDefaultLocale;

    bool focused = false;
    bool redraw = true;
    bool tracking = false;  // the left button went down in the list and is still held
    int wheelCarry = 0;     // wheel delta not yet turned into rows
    ListBoxScrollState scroll;

    bool OwnerDrawn() const { return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const { return !OwnerDrawn() || (style & LBS_HASSTRINGS) != 0; }
    bool Multiple() const { return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    bool Extended() const { return (style & LBS_EXTENDEDSEL) != 0; }
    bool Notifies() const { return (style & LBS_NOTIFY) != 0; }
    bool Selected(int index) const {
        return Multiple() ? model.Marked(index) : model.selection == index;
    }
};
using StatePtr = std::shared_ptr<State>;

// ---- the table of list boxes (StatesOf<State>, reset in listbox_registry.cpp) ----
StatePtr FindState(HWND hwnd);

// ---- messages to the owner (listbox_notify.cpp) ----
void Notify(State& s, int code);                       // WM_COMMAND, for every code
void NotifySelChange(State& s);                        // LBN_SELCHANGE under LBS_NOTIFY
LRESULT SendToOwner(State& s, UINT msg, WPARAM wParam, LPARAM lParam);
// The answer of WM_COMPAREITEM: negative when the new item (data) sorts before row.
int CompareWithOwner(State& s, ULONG_PTR data, int row);
void SendDeleteItem(State& s, int row);

// ---- the rows (listbox_items.cpp) ----
LRESULT AddString(State& s, LPARAM lParam);
LRESULT InsertString(State& s, WPARAM index, LPARAM lParam);
LRESULT DeleteString(State& s, WPARAM index);
LRESULT ResetContent(State& s);
void DeleteAllForDestroy(State& s);
LRESULT GetText(State& s, WPARAM index, LPARAM buffer);
LRESULT GetTextLen(State& s, WPARAM index);
LRESULT GetItemData(State& s, WPARAM index);
LRESULT SetItemData(State& s, WPARAM index, LPARAM data);
// start -1 searches the whole list; exact compares whole texts, otherwise prefixes.
int FindItem(State& s, int start, LPARAM key, bool exact);
LRESULT InitStorage(State& s, WPARAM items);

// ---- selection (listbox_selection.cpp) ----
LRESULT GetCurSel(State& s);
LRESULT SetCurSel(State& s, WPARAM index);
LRESULT GetSel(State& s, WPARAM index);
LRESULT SetSel(State& s, WPARAM select, LPARAM index);
LRESULT GetSelCount(State& s);
LRESULT GetSelItems(State& s, WPARAM capacity, LPARAM buffer);
LRESULT SelItemRange(State& s, bool select, int first, int last);
LRESULT SelectString(State& s, WPARAM start, LPARAM key);
LRESULT SetAnchorIndex(State& s, WPARAM index);
LRESULT SetCaretIndex(State& s, WPARAM index, bool partialOk);
// Selection changes made by the user; each returns whether any row changed.
bool SelectOnly(State& s, int index);
bool SelectRange(State& s, int from, int to, bool keepOthers);
bool ToggleRow(State& s, int index);

// ---- geometry and scrolling (listbox_view.cpp) ----
RECT ClientRect(const State& s);
int VisibleRows(const State& s);  // fully visible rows, at least 1
int MaxTop(const State& s);
bool SetTop(State& s, int top);   // clamps; returns whether it moved
void EnsureVisible(State& s, int index, bool partialOk);
RECT RowRect(const State& s, int index);
LRESULT GetItemRect(State& s, WPARAM index, LPARAM rect);
LRESULT ItemFromPoint(State& s, int x, int y);
LRESULT SetItemHeight(State& s, LPARAM height);
LRESULT SetHorizontalExtent(State& s, WPARAM extent);
LRESULT SetTabStops(State& s, WPARAM count, LPARAM stops);
void VScroll(State& s, WORD request, WORD position);
void Wheel(State& s, int delta);
void UpdateScroll(State& s);       // publishes when the figures changed
void Invalidate(State& s, const RECT* rect);
void InvalidateRow(State& s, int index);
void SetRedraw(State& s, bool redraw);

// ---- input (listbox_keyboard.cpp, listbox_mouse.cpp) ----
void KeyDown(State& s, int vk);
void Char(State& s, WCHAR ch);
void ButtonDown(State& s, WPARAM keys, int x, int y, bool doubleClick);
void MouseMove(State& s, WPARAM keys, int x, int y);
void ButtonUp(State& s);
// Moves the caret to index the way the user does, with the selection of the list's kind.
void MoveCaretByUser(State& s, int index, bool shift, bool control);

}  // namespace win32::detail::listbox
