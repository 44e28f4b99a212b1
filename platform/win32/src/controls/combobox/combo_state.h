// The state of one combo box window and the functions its window procedure is built from.
//
// The items live in the list window, a ComboLBox: every item message becomes the LB_*
// message sent to that window, so a control that subclasses the list answers them.
#pragma once

#include <memory>

#include "win32/combobox.h"
#include "win32/edit_control.h"
#include "win32/listbox.h"
#include "win32/user_types.h"

namespace win32::detail::combo {

// The control id of the edit child and of the list window, as the original gives them.
inline constexpr int kEditId = 1001;
inline constexpr int kListId = 1000;
// The default minimum of visible rows of the drop-down (CB_GETMINVISIBLE).
inline constexpr int kDefaultMinVisible = 30;
// The default text limit of the edit (CB_LIMITTEXT 0 lifts it to the largest).
inline constexpr int kDefaultTextLimit = 30000;

enum class Kind { Simple, DropDown, DropDownList };

struct State {
    HWND hwnd = nullptr;
    HWND parent = nullptr;  // the parent at creation: receives every notification
    HWND list = nullptr;
    HWND edit = nullptr;
    WNDPROC editProc = nullptr;  // the edit's procedure under the combo box's own subclass
    UINT id = 0;
    DWORD style = 0;  // as created, without the scroll bars handed to the list
    Kind kind = Kind::DropDownList;
    HFONT font = nullptr;

    int fieldHeight = 0;     // the selection field's item height (CB_GETITEMHEIGHT -1)
    int droppedHeight = 0;   // the drop-down's height from the creation height
    int droppedWidth = 0;    // the least width of the drop-down (CB_SETDROPPEDWIDTH)
    int minVisible = kDefaultMinVisible;
    bool minVisibleSet = false;
    bool extendedUI = false;

    bool dropped = false;
    bool buttonPressed = false;  // the left button went down on the combo box and is held
    bool focused = false;        // the combo box, its edit or its list has the focus
    bool listMouse = false;      // the list is turning mouse input into a choice
    bool settingEditText = false;
    bool eatNextChar = false;  // the character of the Enter or Esc that closed the drop-down
    bool scrollTracking = false;  // the dropped list's scroll bar has the pointer
    bool resizing = false;       // a size change the combo box makes itself
    int wheelCarry = 0;  // wheel delta not yet turned into steps
    int notifiedSelection = -1;  // the selection the parent last heard of

    bool HasEdit() const { return kind != Kind::DropDownList; }
    bool OwnerDrawn() const { return (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    bool HasStrings() const { return !OwnerDrawn() || (style & CBS_HASSTRINGS) != 0; }
};
using StatePtr = std::shared_ptr<State>;

// ---- the table of combo boxes (StatesOf<State>, reset in combo_registry.cpp) ----
// The combo box whose list or edit this window is; null for other windows.
StatePtr FindOwnerOfPart(HWND part);

// ---- creation and layout (combo_layout.cpp) ----
LRESULT Create(State& s, const CREATESTRUCTW& cs);
void Destroy(State& s);
int ClosedHeight(const State& s);
RECT FieldRect(const State& s);   // the edit or selection field, client coordinates
RECT ButtonRect(const State& s);  // empty for simple combo boxes
void Layout(State& s);            // places the edit and the simple list in the client area
void SetFont(State& s, HFONT font, bool redraw);
LRESULT SetItemHeight(State& s, WPARAM index, LPARAM height);
// WM_WINDOWPOSCHANGING: the closed height is the combo box's; the rest is the drop-down's.
void KeepClosedHeight(State& s, WINDOWPOS& pos);

// ---- notifications and owner draw (combo_notify.cpp) ----
void Notify(State& s, int code);
// WM_DRAWITEM, WM_MEASUREITEM, WM_COMPAREITEM, WM_DELETEITEM from the list, passed to the
// parent as the combo box's own.
LRESULT ForwardOwnerDraw(State& s, UINT msg, LPARAM lParam);
LRESULT ForwardCtlColor(State& s, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- items and selection (combo_items.cpp) ----
LRESULT ToList(State& s, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
int CurrentSelection(State& s);
LRESULT SetCurSel(State& s, WPARAM index);
LRESULT SelectString(State& s, WPARAM start, LPARAM text);
// The edit (or the field) shows the selected item's text.
void ShowSelectionText(State& s);
LRESULT GetText(State& s, WPARAM capacity, LPARAM buffer);
LRESULT GetTextLength(State& s);
LRESULT SetText(State& s, LPARAM text);

// ---- the drop-down (combo_dropdown.cpp) ----
void DropDown(State& s);
// Closes the list; notify sends CBN_SELENDOK or CBN_SELENDCANCEL first and CBN_CLOSEUP after.
void CloseUp(State& s, bool notify, bool accept);
RECT DroppedRect(State& s);  // screen coordinates
// The list's selection was changed by the user's keys or clicks.
void ListSelectionChanged(State& s);

// ---- input (combo_input.cpp) ----
void KeyDown(State& s, UINT vk, bool alt);
LRESULT DialogCode(const State& s, LPARAM message);  // WM_GETDLGCODE; message is the MSG asked about
void Char(State& s, WCHAR ch);
void Wheel(State& s, WPARAM wParam, LPARAM lParam);
void ButtonDown(State& s, int x, int y);
void ButtonUp(State& s);
void FocusGained(State& s);
void FocusLost(State& s, HWND newFocus);
LRESULT EditSubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- painting (combo_paint.cpp) ----
void Paint(State& s, HDC hdc);

}  // namespace win32::detail::combo
