// Creation, the parts of the combo box and where they lie: the closed height, the field, the
// button, the edit child and the list window.
#include <algorithm>

#include "combo_state.h"
#include "win32/detail/combobox_class.h"
#include "win32/device_context.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/window_position.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

// The largest item height the selection field accepts.
constexpr int kMaxItemHeight = 255;

// Measures on a temporary memory context; a null font measures the context's default font. When
// there is no context or no usable metrics the answer is 13, so the height is never zero.
int FontHeight(HFONT font) {
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return 13;
    HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
    TEXTMETRICW tm{};
    BOOL ok = GetTextMetricsW(dc, &tm);
    // The font belongs to the caller and must not stay selected in a context that is about to be
    // deleted.
    if (old) SelectObject(dc, old);
    DeleteDC(dc);
    return ok && tm.tmHeight > 0 ? static_cast<int>(tm.tmHeight) : 13;
}

// The kind sits in the low two bits as a number from 1 to 3, not as separate flags, so it is
// compared whole. A style with neither bit set counts as Simple too.
Kind KindOf(DWORD style) {
    switch (style & 0x3) {
    case CBS_DROPDOWN: return Kind::DropDown;
    case CBS_DROPDOWNLIST: return Kind::DropDownList;
    default: return Kind::Simple;
    }
}

// The list box styles that carry the combo box's.
DWORD ListStyle(const State& s) {
    // LBS_NOTIFY makes the list report selection changes to the combo box.
    DWORD style = LBS_COMBOBOX | LBS_NOTIFY;
    if (s.style & CBS_SORT) style |= LBS_SORT;
    if (s.style & CBS_OWNERDRAWFIXED) style |= LBS_OWNERDRAWFIXED;
    if (s.style & CBS_OWNERDRAWVARIABLE) style |= LBS_OWNERDRAWFIXED;  // rows of one height
    if (s.style & CBS_HASSTRINGS) style |= LBS_HASSTRINGS;
    if (s.style & CBS_NOINTEGRALHEIGHT) style |= LBS_NOINTEGRALHEIGHT;
    if (s.style & CBS_DISABLENOSCROLL) style |= LBS_DISABLENOSCROLL;
    style |= s.style & (WS_VSCROLL | WS_HSCROLL);
    return style;
}

DWORD EditStyle(const State& s) {
    DWORD style = WS_CHILD | WS_VISIBLE | ES_LEFT;
    if (s.style & CBS_AUTOHSCROLL) style |= ES_AUTOHSCROLL;
    if (s.style & CBS_UPPERCASE) style |= ES_UPPERCASE;
    if (s.style & CBS_LOWERCASE) style |= ES_LOWERCASE;
    if (s.style & CBS_OEMCONVERT) style |= ES_OEMCONVERT;
    if (s.style & WS_DISABLED) style |= WS_DISABLED;
    return style;
}

// The parent says how tall the selection field of an owner-drawn combo box is.
int MeasureField(State& s, int proposal) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_COMBOBOX;
    mis.CtlID = s.id;
    // Item -1 tells the parent that the selection field is being measured, not a row of the list.
    mis.itemID = static_cast<UINT>(-1);
    mis.itemWidth = static_cast<UINT>(std::max<LONG>(0, client.right - client.left));
    // The proposal is filled in beforehand, so a parent that ignores the message leaves it
    // standing. An answer of 0 or above 255 is discarded for it as well.
    mis.itemHeight = static_cast<UINT>(proposal);
    if (s.parent && IsWindow(s.parent))
        SendMessageW(s.parent, WM_MEASUREITEM, s.id, reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight == 0 || mis.itemHeight > static_cast<UINT>(kMaxItemHeight)) return proposal;
    return static_cast<int>(mis.itemHeight);
}

// Run after each change of fieldHeight. A Simple combo box keeps its window height and only moves
// its parts; the other kinds are resized to the closed height first, since Layout works from the
// client area.
void ApplyClosedHeight(State& s) {
    if (s.kind == Kind::Simple) {
        Layout(s);
        return;
    }
    RECT window{};
    GetWindowRect(s.hwnd, &window);
    // SetWindowPos sends its position messages before it returns; while the flag is set
    // KeepClosedHeight leaves them alone, so this resize is not taken for a request from outside.
    s.resizing = true;
    SetWindowPos(s.hwnd, nullptr, 0, 0, window.right - window.left, ClosedHeight(s),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s.resizing = false;
    Layout(s);
}

// A Simple list is a visible child filling the space below the field. The other kinds get a hidden
// pop-up at a provisional place, which DropDown positions and shows. Both receive the combo box's
// handle as their creation parameter.
HWND CreateList(State& s, const CREATESTRUCTW& cs) {
    if (s.kind == Kind::Simple) {
        int top = ClosedHeight(s);
        return CreateWindowExW(0, kComboListClassName, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER | ListStyle(s), 0, top,
                               cs.cx, std::max(0, cs.cy - top), s.hwnd,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), cs.hInstance, s.hwnd);
    }
    // A pop-up owned by the combo box, above everything while it is shown.
    return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kComboListClassName, nullptr,
                           WS_POPUP | WS_BORDER | ListStyle(s), 0, 0, std::max(cs.cx, 1), std::max(s.droppedHeight, 1),
                           s.hwnd, nullptr, cs.hInstance, s.hwnd);
}

HWND CreateEdit(State& s, const CREATESTRUCTW& cs) {
    RECT field = FieldRect(s);
    HWND edit = CreateWindowExW(0, u"Edit", nullptr, EditStyle(s), field.left, field.top, field.right - field.left,
                                field.bottom - field.top, s.hwnd,
                                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), cs.hInstance, nullptr);
    if (!edit) return nullptr;
    if (cs.lpszName && *cs.lpszName) SetWindowTextW(edit, cs.lpszName);
    // The previous procedure is kept because EditSubclassProc forwards to it whatever it does not
    // handle. The initial text is set before the exchange, while the edit still runs on its own
    // procedure.
    s.editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditSubclassProc)));
    return edit;
}

}  // namespace

// The field plus, above and below it, one edge and one pixel of gap: a field of 15 with edges of 2
// gives 15 + 4 + 2 = 21.
int ClosedHeight(const State& s) { return s.fieldHeight + 2 * GetSystemMetrics(SM_CYEDGE) + 2; }

RECT FieldRect(const State& s) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    int cx = GetSystemMetrics(SM_CXEDGE);
    int cy = GetSystemMetrics(SM_CYEDGE);
    RECT field{client.left + cx + 1, client.top + cy + 1, client.right - cx - 1, client.top + cy + 1 + s.fieldHeight};
    // The field stops one pixel short of the button. In a client 100 wide, with edges of 2 and a
    // button of 17, the button starts at 81 and the field runs from 3 to 80.
    if (s.kind != Kind::Simple) field.right = ButtonRect(s).left - 1;
    // A very narrow window gives an empty field instead of one with a negative width.
    field.right = std::max(field.left, field.right);
    return field;
}

RECT ButtonRect(const State& s) {
    if (s.kind == Kind::Simple) return RECT{};
    RECT client{};
    GetClientRect(s.hwnd, &client);
    int cx = GetSystemMetrics(SM_CXEDGE);
    int cy = GetSystemMetrics(SM_CYEDGE);
    LONG right = client.right - cx;
    // The button is as wide as a vertical scroll bar, but shrinks rather than cross the left edge.
    LONG left = std::max<LONG>(client.left + cx, right - GetSystemMetrics(SM_CXVSCROLL));
    return RECT{left, client.top + cy, right, std::max<LONG>(client.top + cy, client.bottom - cy)};
}

// Places child windows only. A pop-up list is skipped, as its place is worked out anew at each
// drop.
void Layout(State& s) {
    if (s.edit) {
        RECT field = FieldRect(s);
        SetWindowPos(s.edit, nullptr, field.left, field.top, field.right - field.left, field.bottom - field.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (s.kind == Kind::Simple && s.list) {
        RECT client{};
        GetClientRect(s.hwnd, &client);
        int top = ClosedHeight(s);
        SetWindowPos(s.list, nullptr, 0, top, client.right - client.left, std::max<LONG>(0, client.bottom - top),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// The order matters: the style gives the kind, the kind and field height give the closed and
// dropped heights, and the children are created from those. A result of -1 reports that a part
// could not be created.
LRESULT Create(State& s, const CREATESTRUCTW& cs) {
    s.parent = cs.hwndParent;
    s.id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(cs.hMenu));
    if (!s.style) s.style = static_cast<DWORD>(cs.style);  // as given, before the scroll bars went
    s.kind = KindOf(s.style);
    s.fieldHeight = FontHeight(nullptr) + 2;
    if (s.OwnerDrawn()) s.fieldHeight = MeasureField(s, s.fieldHeight);
    // The creation height covers the closed part and the dropped list together: 200 with a closed
    // height of 21 leaves 179 for the list. It must be taken before ApplyClosedHeight shrinks the
    // window.
    if (s.kind != Kind::Simple) s.droppedHeight = std::max(0, cs.cy - ClosedHeight(s));
    s.list = CreateList(s, cs);
    if (!s.list) return -1;
    if (s.HasEdit()) {
        s.edit = CreateEdit(s, cs);
        if (!s.edit) return -1;
    }
    ApplyClosedHeight(s);
    return 0;
}

void Destroy(State& s) {
    // Closes without notifications and drops any choice not yet accepted.
    if (s.dropped) CloseUp(s, false, false);
    // The pop-up list is no child of the combo box, so it goes here.
    if (s.list && IsWindow(s.list) && s.kind != Kind::Simple) DestroyWindow(s.list);
}

void SetFont(State& s, HFONT font, bool redraw) {
    s.font = font;
    // The children are told not to redraw yet, since ApplyClosedHeight may still move them.
    if (s.edit) SendMessageW(s.edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (s.list) SendMessageW(s.list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // An owner-drawn field keeps the height its parent measured or SetItemHeight gave it.
    if (!s.OwnerDrawn()) s.fieldHeight = FontHeight(font) + 2;
    ApplyClosedHeight(s);
    if (redraw) InvalidateRect(s.hwnd, nullptr, TRUE);
}

LRESULT SetItemHeight(State& s, WPARAM index, LPARAM height) {
    // Going through LONG keeps the low 32 bits, so -1 is recognised whether it arrives as
    // 0xFFFFFFFF or sign-extended to 64 bits. Row -1 means the selection field; other values go to
    // the list.
    int row = static_cast<int>(static_cast<LONG>(index));
    int value = static_cast<int>(static_cast<LONG>(height));
    if (row != -1) return ToList(s, LB_SETITEMHEIGHT, index, height) == LB_ERR ? CB_ERR : CB_OKAY;
    if (value <= 0 || value > kMaxItemHeight) return CB_ERR;
    s.fieldHeight = value;
    ApplyClosedHeight(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    return CB_OKAY;
}

// Rewrites a requested size before it takes effect: the window stays at its closed height and the
// excess becomes the list's. With a closed height of 21, a request for 150 sets droppedHeight to
// 129 and pos.cy to 21; a request for 21 or less leaves droppedHeight unchanged.
void KeepClosedHeight(State& s, WINDOWPOS& pos) {
    if (s.resizing || s.kind == Kind::Simple || (pos.flags & SWP_NOSIZE)) return;
    int closed = ClosedHeight(s);
    if (pos.cy > closed) s.droppedHeight = pos.cy - closed;
    pos.cy = closed;
}

}  // namespace win32::detail::combo
