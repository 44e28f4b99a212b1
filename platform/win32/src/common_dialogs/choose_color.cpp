// The colour dialog: 48 basic colours and 16 custom colours to click, and, when fully open, the
// red, green and blue fields that mix any colour and "Add to Custom Colors". The dialog is an
// ordinary modal dialog from a template made here, so the dialog manager's keyboard interface
// and the modal-loop responder of the tests apply to it as to any other.
#include <algorithm>
#include <array>
#include <vector>

#include "win32/button.h"
#include "win32/common_dialogs.h"
#include "win32/control_notifications.h"
#include "win32/coordinates.h"
#include "win32/detail/color_dialog.h"
#include "win32/dialogs.h"
#include "win32/drawing.h"
#include "win32/edit_control.h"
#include "win32/focus.h"
#include "win32/gdi.h"
#include "win32/gdi_objects.h"
#include "win32/messages.h"
#include "win32/rect_functions.h"
#include "win32/static_control.h"
#include "win32/system_metrics.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// Kept per thread, so dialogs on different threads do not overwrite each other's error.
thread_local DWORD t_extendedError = 0;

// The window property that holds the State pointer. Its presence is also what marks a window as a
// colour dialog.
constexpr LPCWSTR kStateProp = u"QvChooseColorState";

// Dialog units of the two grids and of the two widths.
constexpr int kCellW = 17, kCellH = 13;
// Eight columns of 17 end at 142, inside the basic width of 150. Six rows of 13 end at 92, above
// the custom label at 98.
constexpr int kBasicLeft = 6, kBasicTop = 14;
constexpr int kCustomLeft = 6, kCustomTop = 108;
// The template is laid out at full width; SetFullOpen then sizes the window to the part shown.
constexpr int kBasicWidth = 150, kFullWidth = 300, kHeight = 182;
constexpr RECT kSwatchUnits{160, 14, 292, 84};

// The index is the cell number, eight to a row from the top left, so entry 8 starts the second
// row. Reordering the table moves the colours on screen.
constexpr std::array<COLORREF, 48> kBasicColors = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),   RGB(128, 255, 255),
    RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255), RGB(255, 0, 0),     RGB(255, 255, 0),
    RGB(128, 255, 0),   RGB(0, 255, 64),    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192),
    RGB(255, 0, 255),   RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),   RGB(128, 0, 0),
    RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),    RGB(0, 0, 255),     RGB(0, 0, 160),
    RGB(128, 0, 128),   RGB(128, 0, 255),   RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),
    RGB(0, 64, 64),     RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128), RGB(64, 128, 128),
    RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// Lives on the stack of ChooseColorW for as long as the modal dialog runs; cc points to the
// caller's own structure. nextCustom stays within 0 to 15.
struct State {
    CHOOSECOLORW* cc = nullptr;
    COLORREF current = 0;
    bool full = false;
    bool updatingFields = false;
    int nextCustom = 0;
};

// Null before WM_INITDIALOG and after WM_DESTROY, so callers must check it.
State* StateOf(HWND dialog) { return static_cast<State*>(GetPropW(dialog, kStateProp)); }

// ---- the template ------------------------------------------------------------------------

class TemplateWriter {
public:
    // Dialog templates are sequences of 16-bit words, so everything is written through here.
    void Word(WORD w) { m_words.push_back(w); }
    void Dword(DWORD d) {
        // The low word goes first, as a little-endian DWORD lies in memory.
        Word(LOWORD(d));
        Word(HIWORD(d));
    }
    void Text(const char16_t* s) {
        for (; *s; ++s) Word(static_cast<WORD>(*s));
        Word(0);
    }
    void AlignDword() {
        // Each item must start on a 32-bit boundary: after 37 words one zero word is added, after
        // 38 none.
        if (m_words.size() % 2) Word(0);
    }
    // Writes one control in the order the dialog manager reads it: style, extended style, position
    // and size, id, class, text, creation data. Nothing may be reordered, as the template has no
    // field names or offsets.
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const char16_t* text) {
        AlignDword();
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Word(static_cast<WORD>(x));
        Word(static_cast<WORD>(y));
        Word(static_cast<WORD>(cx));
        Word(static_cast<WORD>(cy));
        Word(id);
        // 0xFFFF announces a class atom in place of a class name.
        Word(0xFFFF);
        Word(atom);
        Text(text);
        // No creation data follows.
        Word(0);
        ++m_items;
    }
    std::vector<WORD>& Words() { return m_words; }
    WORD Items() const { return m_items; }

private:
    std::vector<WORD> m_words;
    WORD m_items = 0;
};

// The predefined class atoms of dialog templates.
constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

std::vector<WORD> BuildTemplate(bool help) {
    TemplateWriter w;
    w.Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    w.Dword(0);
    w.Word(0);  // item count, filled in below
    w.Word(20);
    w.Word(20);
    w.Word(kFullWidth);
    w.Word(kHeight);
    // Two zero words: no menu, and the standard dialog class.
    w.Word(0);
    w.Word(0);
    w.Text(u"Color");
    // Point size and font name are expected here because DS_SETFONT is set; without that style
    // they would be read as something else.
    w.Word(8);
    w.Text(u"MS Shell Dlg");
    // Labels share the id 0xFFFF, by which SetFullOpen finds those of the custom part. Each label
    // comes right before the control it names, so that its mnemonic leads there.
    w.Item(SS_LEFT, kBasicLeft, 4, 140, 9, 0xFFFF, kStatic, u"&Basic colors:");
    w.Item(SS_LEFT, kCustomLeft, kCustomTop - 10, 140, 9, 0xFFFF, kStatic, u"&Custom colors:");
    w.Item(BS_PUSHBUTTON | WS_TABSTOP, 6, 140, 138, 14, kColorDialogDefineCustom, kButton, u"&Define Custom Colors >>");
    w.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 6, 162, 44, 14, IDOK, kButton, u"OK");
    w.Item(BS_PUSHBUTTON | WS_TABSTOP, 53, 162, 44, 14, IDCANCEL, kButton, u"Cancel");
    if (help) w.Item(BS_PUSHBUTTON | WS_TABSTOP, 100, 162, 44, 14, IDHELP, kButton, u"&Help");
    w.Item(SS_LEFT, 160, 92, 36, 9, 0xFFFF, kStatic, u"Color|Solid");
    w.Item(SS_RIGHT, 226, 92, 30, 9, 0xFFFF, kStatic, u"&Red:");
    w.Item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 260, 90, 26, 12, kColorDialogRed, kEdit, u"");
    w.Item(SS_RIGHT, 226, 108, 30, 9, 0xFFFF, kStatic, u"&Green:");
    w.Item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 260, 106, 26, 12, kColorDialogGreen, kEdit, u"");
    w.Item(SS_RIGHT, 226, 124, 30, 9, 0xFFFF, kStatic, u"Bl&ue:");
    w.Item(ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 260, 122, 26, 12, kColorDialogBlue, kEdit, u"");
    w.Item(BS_PUSHBUTTON | WS_TABSTOP, 160, 162, 132, 14, kColorDialogAddCustom, kButton, u"&Add to Custom Colors");
    // The two DWORDs before it take words 0 to 3, which puts the item count at word 4. It is
    // counted by Item, so the optional Help button is included.
    w.Words()[4] = w.Items();
    // Words() returns a reference, so without the move the vector would be copied.
    return std::move(w.Words());
}

// ---- geometry ----------------------------------------------------------------------------

RECT Units(HWND dialog, int left, int top, int right, int bottom) {
    RECT r{left, top, right, bottom};
    // The size of a dialog unit depends on the dialog's font, so the pixels can be worked out only
    // with the window at hand.
    MapDialogRect(dialog, &r);
    return r;
}

RECT CellRect(HWND dialog, bool custom, int index) {
    const int left = custom ? kCustomLeft : kBasicLeft;
    const int top = custom ? kCustomTop : kBasicTop;
    // Basic cell 10 is column 2, row 1: x = 6 + 34 = 40, y = 14 + 13 = 27. With the gap of 2 units
    // it spans 40 to 55 and 27 to 38.
    const int x = left + (index % 8) * kCellW, y = top + (index / 8) * kCellH;
    return Units(dialog, x, y, x + kCellW - 2, y + kCellH - 2);
}

// The basic cell (0 to 47) or custom cell (100 to 115) under a client point; -1 for none.
int CellAt(HWND dialog, POINT p) {
    for (int i = 0; i < 48; ++i) {
        // The same rectangles as in Paint, so a click hits exactly what is drawn and the gaps hit
        // nothing.
        RECT r = CellRect(dialog, false, i);
        if (PtInRect(&r, p)) return i;
    }
    for (int i = 0; i < 16; ++i) {
        RECT r = CellRect(dialog, true, i);
        if (PtInRect(&r, p)) return 100 + i;
    }
    return -1;
}

// ---- behaviour ---------------------------------------------------------------------------

int FieldValue(HWND dialog, int id) {
    BOOL ok = FALSE;
    UINT v = GetDlgItemInt(dialog, id, &ok, FALSE);
    // An empty or unreadable field counts as 0, and 300 counts as 255; the text in the field is
    // not corrected.
    return ok ? static_cast<int>(std::min(v, 255u)) : 0;
}

void ShowColour(HWND dialog, State& s) {
    // Setting a field sends EN_CHANGE at once, and the handler would rebuild the colour from
    // half-updated fields. Going from black to (255, 128, 0), the red field alone would turn
    // current into (255, 0, 0), and the green value would be lost before it is written.
    s.updatingFields = true;
    SetDlgItemInt(dialog, kColorDialogRed, GetRValue(s.current), FALSE);
    SetDlgItemInt(dialog, kColorDialogGreen, GetGValue(s.current), FALSE);
    SetDlgItemInt(dialog, kColorDialogBlue, GetBValue(s.current), FALSE);
    s.updatingFields = false;
    // Everything is redrawn, since the mark may move from one cell to another and reaches outside
    // its cell.
    InvalidateRect(dialog, nullptr, TRUE);
}

void SetFullOpen(HWND dialog, State& s, bool full) {
    s.full = full;
    const int part[] = {kColorDialogRed, kColorDialogGreen, kColorDialogBlue, kColorDialogAddCustom};
    for (int id : part) ShowWindow(GetDlgItem(dialog, id), full ? SW_SHOW : SW_HIDE);
    // The labels of the custom part are the statics right of the basic part.
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        POINT p{r.left, r.top};
        // Window rectangles are in screen coordinates, while the limit is in client pixels.
        ScreenToClient(dialog, &p);
        RECT limit = Units(dialog, 0, 0, kBasicWidth, 0);
        if (p.x >= limit.right && GetDlgCtrlID(c) == 0xFFFF) ShowWindow(c, full ? SW_SHOW : SW_HIDE);
    }
    // Once open, the dialog has no way back to the small form, so the button is disabled then too.
    const bool canOpen = !full && !(s.cc->Flags & CC_PREVENTFULLOPEN);
    EnableWindow(GetDlgItem(dialog, kColorDialogDefineCustom), canOpen ? TRUE : FALSE);
    // The frame keeps its thickness; the client area takes the width of the part shown.
    RECT wanted = Units(dialog, 0, 0, full ? kFullWidth : kBasicWidth, kHeight);
    RECT window, client;
    GetWindowRect(dialog, &window);
    GetClientRect(dialog, &client);
    // A client rectangle starts at 0, so its right edge is its width: a window 310 wide with a
    // client of 300 has a frame of 10.
    const int frameX = (window.right - window.left) - client.right;
    const int frameY = (window.bottom - window.top) - client.bottom;
    SetWindowPos(dialog, nullptr, 0, 0, wanted.right + frameX, wanted.bottom + frameY,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void AddCustom(HWND dialog, State& s) {
    // Written straight into the caller's array, so added colours remain even if the dialog is
    // cancelled.
    s.cc->lpCustColors[s.nextCustom] = s.current;
    // After slot 15 comes slot 0, whose old colour is then overwritten.
    s.nextCustom = (s.nextCustom + 1) % 16;
    InvalidateRect(dialog, nullptr, TRUE);
}

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH b = CreateSolidBrush(colour);
    FillRect(dc, &r, b);
    // FillRect does not take over the brush; left undeleted, one would leak for each cell painted.
    DeleteObject(b);
}

void Paint(HWND dialog, State& s) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    auto cell = [&](bool custom, int i, COLORREF colour) {
        RECT r = CellRect(dialog, custom, i);
        RECT edge = r;
        // BF_ADJUST shrinks edge to the inside of the border, while r keeps the full cell for the
        // mark.
        DrawEdge(dc, &edge, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillColour(dc, edge, colour);
        // Marks by colour, not by the cell clicked: RGB(64, 0, 64) stands in basic cells 38 and
        // 46, and both get the mark.
        if (colour == s.current) {
            RECT mark = r;
            InflateRect(&mark, 2, 2);
            DrawFocusRect(dc, &mark);
        }
    };
    for (int i = 0; i < 48; ++i) cell(false, i, kBasicColors[static_cast<std::size_t>(i)]);
    // The caller's values may carry a high byte; it is masked off so that the comparison with
    // current works.
    for (int i = 0; i < 16; ++i) cell(true, i, s.cc->lpCustColors[i] & 0x00FFFFFF);
    if (s.full) {
        RECT swatch = Units(dialog, kSwatchUnits.left, kSwatchUnits.top, kSwatchUnits.right, kSwatchUnits.bottom);
        DrawEdge(dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        FillColour(dc, swatch, s.current);
    }
    EndPaint(dialog, &ps);
}

INT_PTR CALLBACK ColorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The state arrives as the parameter of WM_INITDIALOG and is found through the property
    // afterwards. Messages sent before that have no state and are left to the dialog manager.
    State* s = message == WM_INITDIALOG ? reinterpret_cast<State*>(lParam) : StateOf(dialog);
    if (!s) return FALSE;
    if ((s->cc->Flags & CC_ENABLEHOOK) && s->cc->lpfnHook) {
        // At WM_INITDIALOG the hook gets the caller's CHOOSECOLORW, not the internal State.
        const LPARAM hookParam = message == WM_INITDIALOG ? reinterpret_cast<LPARAM>(s->cc) : lParam;
        // Set before the hook runs, so that messages the hook sends to the dialog already find the
        // state.
        if (message == WM_INITDIALOG) SetPropW(dialog, kStateProp, s);
        if (s->cc->lpfnHook(dialog, message, wParam, hookParam)) return TRUE;
    }
    switch (message) {
    case WM_INITDIALOG:
        SetPropW(dialog, kStateProp, s);
        SetFullOpen(dialog, *s, (s->cc->Flags & CC_FULLOPEN) != 0);
        ShowColour(dialog, *s);
        return TRUE;
    case WM_PAINT: Paint(dialog, *s); return TRUE;
    case WM_LBUTTONDOWN: {
        // The casts through short keep the sign of negative coordinates.
        POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        const int cell = CellAt(dialog, p);
        if (cell < 0) return FALSE;
        s->current =
            cell >= 100 ? (s->cc->lpCustColors[cell - 100] & 0x00FFFFFF) : kBasicColors[static_cast<std::size_t>(cell)];
        // Clicking a custom cell also makes it the next one that "Add to Custom Colors" fills.
        if (cell >= 100) s->nextCustom = cell - 100;
        ShowColour(dialog, *s);
        return TRUE;
    }
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            // Written on OK alone; Cancel leaves the caller's rgbResult as it was.
            s->cc->rgbResult = s->current;
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case kColorDialogDefineCustom:
            if (!(s->cc->Flags & CC_PREVENTFULLOPEN)) SetFullOpen(dialog, *s, true);
            return TRUE;
        case kColorDialogAddCustom: AddCustom(dialog, *s); return TRUE;
        case kColorDialogRed:
        case kColorDialogGreen:
        case kColorDialogBlue:
            // Reacts to typing, but not to the values ShowColour puts into the fields itself.
            if (HIWORD(wParam) == EN_CHANGE && !s->updatingFields) {
                s->current = RGB(FieldValue(dialog, kColorDialogRed), FieldValue(dialog, kColorDialogGreen),
                                 FieldValue(dialog, kColorDialogBlue));
                InvalidateRect(dialog, nullptr, FALSE);
            }
            return TRUE;
        default: return FALSE;
        }
    // The window must not keep a pointer to the State, which ends with ChooseColorW.
    case WM_DESTROY: RemovePropW(dialog, kStateProp); return FALSE;
    default: return FALSE;
    }
}

}  // namespace

bool IsColorDialog(HWND dialog) { return dialog && StateOf(dialog) != nullptr; }

COLORREF ColorDialogColor(HWND dialog) {
    State* s = dialog ? StateOf(dialog) : nullptr;
    return s ? s->current : 0;
}

bool ColorDialogIsFullOpen(HWND dialog) {
    State* s = dialog ? StateOf(dialog) : nullptr;
    return s && s->full;
}

bool TypeColorIntoColorDialog(HWND dialog, COLORREF colour) {
    if (!IsColorDialog(dialog)) return false;
    // Unlike in ShowColour, updatingFields stays false, so each call acts like typing and updates
    // the colour. From black to (10, 20, 30), current goes through (10, 0, 0) and (10, 20, 0) to
    // the full colour.
    SetDlgItemInt(dialog, kColorDialogRed, GetRValue(colour), FALSE);
    SetDlgItemInt(dialog, kColorDialogGreen, GetGValue(colour), FALSE);
    SetDlgItemInt(dialog, kColorDialogBlue, GetBValue(colour), FALSE);
    return true;
}

}  // namespace win32::detail

using namespace win32::detail;

BOOL ChooseColorW(LPCHOOSECOLORW lpcc) {
    // Cleared first, so that an error from an earlier call does not show up after this one.
    t_extendedError = 0;
    if (!lpcc || lpcc->lStructSize != sizeof(CHOOSECOLORW)) {
        t_extendedError = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!lpcc->lpCustColors) {
        t_extendedError = CDERR_INITIALIZATION;
        return FALSE;
    }
    if ((lpcc->Flags & CC_ENABLEHOOK) && !lpcc->lpfnHook) {
        t_extendedError = CDERR_NOHOOK;
        return FALSE;
    }
    if (lpcc->Flags & (CC_ENABLETEMPLATE | CC_ENABLETEMPLATEHANDLE)) {
        // Own templates are not offered.
        t_extendedError = CDERR_NOTEMPLATE;
        return FALSE;
    }
    // Both the state and the template words may be locals, because the call below returns only
    // when the dialog has ended.
    State state;
    state.cc = lpcc;
    // The high byte is dropped, as the cells are compared by their 24 colour bits.
    state.current = (lpcc->Flags & CC_RGBINIT) ? (lpcc->rgbResult & 0x00FFFFFF) : RGB(0, 0, 0);
    const std::vector<WORD> words = BuildTemplate((lpcc->Flags & CC_SHOWHELP) != 0);
    const INT_PTR result = DialogBoxIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                                   lpcc->hwndOwner, &ColorDialogProc, reinterpret_cast<LPARAM>(&state));
    // A dialog that could not be created sets an error. Cancel also returns FALSE but leaves the
    // error at 0, which is how a caller tells the two apart.
    if (result == -1) {
        t_extendedError = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    return result == IDOK ? TRUE : FALSE;
}

// Reading does not clear the value; the next ChooseColorW on this thread does.
DWORD CommDlgExtendedError() { return t_extendedError; }
