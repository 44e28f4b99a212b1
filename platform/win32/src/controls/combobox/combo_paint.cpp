// Painting the closed combo box: a sunken frame, the field (the edit paints its own; a
// drop-down list shows the selected item, drawn by the parent when owner-drawn) and the
// drop-down button with its arrow, pushed in while the list is dropped.
#include <algorithm>
#include <string>

#include "combo_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/system_metrics.h"
#include "win32/text_output.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

// The classic drop-down button: a raised face (flat and sunken while pushed) with a solid
// arrow pointing down.
void DrawButton(HDC hdc, RECT r, bool pushed, bool disabled) {
    // An empty or inverted rectangle, such as left 10 with right 10, draws nothing.
    if (r.right <= r.left || r.bottom <= r.top) return;
    DrawFrameControl(hdc, &r, DFC_SCROLL,
                     DFCS_SCROLLCOMBOBOX | (pushed ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
}

// The parent may set the text colour on hdc while it answers, so Paint calls this before
// DrawTextField reads that colour. The brush stays the property of the parent or the system and is
// not deleted here.
HBRUSH FieldBrush(State& s, HDC hdc, bool disabled) {
    UINT msg = s.HasEdit() ? WM_CTLCOLOREDIT : disabled ? WM_CTLCOLORSTATIC : WM_CTLCOLORLISTBOX;
    auto brush = reinterpret_cast<HBRUSH>(ForwardCtlColor(s, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(s.hwnd)));
    // ForwardCtlColor also gives 0 when there is no live parent, so an orphaned combo box still
    // gets a system brush.
    return brush ? brush : GetSysColorBrush(disabled ? COLOR_BTNFACE : COLOR_WINDOW);
}

// Gives empty text for no selection (-1) and for owner-drawn lists without strings, whose rows
// hold only item data.
std::u16string SelectedText(State& s, int selection) {
    if (selection < 0 || !s.HasStrings()) return {};
    LRESULT length = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(selection));
    if (length <= 0) return {};
    // One extra unit takes the terminating null LB_GETTEXT writes: a length of 5 allocates 6.
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    LRESULT copied = ToList(s, LB_GETTEXT, static_cast<WPARAM>(selection), reinterpret_cast<LPARAM>(text.data()));
    // A subclassed list may answer the two messages differently: a copied count of 7 for a length
    // of 5 is cut to 5, and an error gives empty text.
    text.resize(copied < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(copied), static_cast<std::size_t>(length)));
    return text;
}

// ODS_COMBOBOXEDIT tells the parent it is drawing the field and not a row of the list. With no
// selection the message is still sent, with itemID 0xFFFFFFFF and itemData 0, so the parent can
// draw an empty field.
void DrawOwnerField(State& s, HDC hdc, const RECT& field, bool disabled, bool highlighted) {
    int selection = CurrentSelection(s);
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = s.id;
    dis.itemID = static_cast<UINT>(selection);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = ODS_COMBOBOXEDIT | (highlighted ? ODS_SELECTED | ODS_FOCUS : 0) | (disabled ? ODS_DISABLED : 0);
    dis.hwndItem = s.hwnd;
    dis.hDC = hdc;
    dis.rcItem = field;
    dis.itemData = selection >= 0 ? static_cast<ULONG_PTR>(ToList(s, LB_GETITEMDATA, static_cast<WPARAM>(selection))) : 0;
    if (s.parent && IsWindow(s.parent)) SendMessageW(s.parent, WM_DRAWITEM, s.id, reinterpret_cast<LPARAM>(&dis));
}

void DrawTextField(State& s, HDC hdc, RECT field, bool disabled, bool highlighted) {
    std::u16string text = SelectedText(s, CurrentSelection(s));
    // This is the colour the parent may have chosen in FieldBrush; it is used as it stands when
    // the field is neither highlighted nor disabled.
    COLORREF oldText = GetTextColor(hdc);
    if (highlighted) {
        FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (disabled) {
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
    }
    int oldMode = SetBkMode(hdc, TRANSPARENT);
    RECT textRect = field;
    textRect.left += 2;
    if (!text.empty())
        DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    SetBkMode(hdc, oldMode);
    SetTextColor(hdc, oldText);
    // The focus rectangle is XORed onto the pixels, so it has to follow the highlight fill.
    if (highlighted) DrawFocusRect(hdc, &field);
}

}  // namespace

void Paint(State& s, HDC hdc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    bool disabled = !IsWindowEnabled(s.hwnd);
    RECT frame = client;
    // Only the closed part of a simple combo box gets the frame, as its list fills the rest: a
    // client height of 150 with a closed height of 24 frames 24.
    if (s.kind == Kind::Simple) frame.bottom = std::min<LONG>(client.bottom, ClosedHeight(s));
    HGDIOBJ oldFont = s.font ? SelectObject(hdc, s.font) : nullptr;
    HBRUSH brush = FieldBrush(s, hdc, disabled);
    RECT inner = frame;
    // BF_ADJUST shrinks inner to the area inside the edge, so the fill below does not paint over
    // the frame.
    DrawEdge(hdc, &inner, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    RECT button = ButtonRect(s);
    RECT background = inner;
    if (s.kind != Kind::Simple) background.right = button.left;
    if (background.right > background.left) FillRect(hdc, &background, brush);
    if (!s.HasEdit()) {
        RECT field = FieldRect(s);
        bool highlighted = s.focused && !s.dropped;
        if (s.OwnerDrawn())
            DrawOwnerField(s, hdc, field, disabled, highlighted);
        else
            DrawTextField(s, hdc, field, disabled, highlighted);
    }
    if (s.kind != Kind::Simple) DrawButton(hdc, button, s.dropped || s.buttonPressed, disabled);
    if (oldFont) SelectObject(hdc, oldFont);
}

}  // namespace win32::detail::combo
