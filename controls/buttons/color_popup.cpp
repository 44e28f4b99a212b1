/*
 * Runs one colour choice from opening to end in a window that owns itself. The constructor
 * measures, lays out and places the popup, then takes the mouse capture. A ColorGrid says where
 * the cells and boxes lie, and painting, tool tips, hit tests and arrow keys rely on it. Pointer
 * and arrow keys go through ChangeSelection, which repaints the old and new cells and sends the
 * picker a preview colour. Clicks, closing keys and focus loss meet in EndSelection, which sends
 * the final colour and destroys the window, and the object with it.
 */
#include "controls/buttons/color_popup.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "controls/combos/drop_down_placement.h"
#include "foundation/library.h"
#include "mfc/color_dialog.h"
#include "resource.h"
#include "win32/system_metrics.h"

using namespace qv::buttons;

namespace {

// The message font is read with the record of the older systems, which ends before the padded
// border width.
constexpr UINT kOldNonClientMetricsSize = 500;
// A change in the record's layout stops the build here instead of making the metrics call fail at
// run time.
static_assert(offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth) == kOldNonClientMetricsSize);

}  // namespace

BEGIN_MESSAGE_MAP(QV_CColorPopup, CWnd)
ON_WM_NCDESTROY()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_QUERYNEWPALETTE, &QV_CColorPopup::OnQueryNewPalette)
ON_MESSAGE(WM_PALETTECHANGED, &QV_CColorPopup::OnPaletteChanged)
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

QV_CColorPopup::QV_CColorPopup(int x, int y, COLORREF colour, CWnd* picker, LPCWSTR defaultText, LPCWSTR customText) {
    m_nMargin = ::GetSystemMetrics(SM_CXEDGE);
    m_nCellSize = ColorCellSize(m_nMargin);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = kOldNonClientMetricsSize;
    // If the call fails, m_font stays without a handle; measuring and drawing test for that and
    // keep the device context's own font.
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, kOldNonClientMetricsSize, &metrics, 0))
        m_font.CreateFontIndirect(&metrics.lfMessageFont);

    // LOGPALETTE already holds one entry, so room for only kColorCount - 1 more is added. Palette
    // entries keep the order of the colour table.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + (kColorCount - 1) * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(block.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = kColorCount;
    for (int i = 0; i < kColorCount; ++i) {
        const COLORREF c = ColorTableAt(i).colour;
        logical->palPalEntry[i] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    m_palette.CreatePalette(logical);

    m_pPicker = picker;
    // The handle is kept beside the pointer because IsWindow can still test it after the picker's
    // window is gone.
    m_hPicker = picker ? picker->GetSafeHwnd() : nullptr;
    m_crInitial = m_crCurrent = colour;

    LPCWSTR windowClass = AfxRegisterWndClass(CS_CLASSDC | CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                              static_cast<HBRUSH>(::GetStockObject(LTGRAY_BRUSH)), nullptr);
    // A window refused half-way is destroyed at once: the object must not delete itself from
    // inside its own constructor, so it deletes itself only once it is open. A window gone
    // before then leaves the object to its maker.
    m_bAutoDelete = FALSE;
    const BOOL created = CreateEx(0, windowClass, u"", WS_POPUP | WS_VISIBLE, x, y, 100, 100, m_hPicker, nullptr);
    if (!created || !m_hWnd) {
        // Nothing is open, so the picker must not wait for an end that would never come.
        m_bChoiceEnded = TRUE;
        if (m_hPicker && ::IsWindow(m_hPicker))
            ::PostMessageW(m_hPicker, WM_QV_COLOR_SELENDCANCEL, static_cast<WPARAM>(m_crInitial), 0);
        return;
    }
    // The order matters from here: SetWindowSize reads both captions to decide which boxes exist
    // and replaces the 100 by 100 start size, CreateToolTips needs the finished cell rectangles,
    // and FindCellFromColor needs the grid to know its boxes.
    m_strDefaultText = defaultText ? defaultText : u"";
    m_strCustomText = customText ? customText : u"";
    SetWindowSize();
    CreateToolTips();
    FindCellFromColor();
    ::SetCapture(m_hWnd);
    m_bAutoDelete = TRUE;
}

QV_CColorPopup::~QV_CColorPopup() {
    m_font.DeleteObject();
    m_palette.DeleteObject();
}

void QV_CColorPopup::SetDefaultColor(COLORREF colour) {
    m_crDefault = colour;
    // The default caption is drawn in this colour, so its box alone is repainted. The chosen cell
    // is not looked up again.
    if (m_hWnd && !m_strDefaultText.IsEmpty()) ::InvalidateRect(m_hWnd, m_rcDefaultBox, FALSE);
}

BOOL QV_CColorPopup::PreTranslateMessage(MSG* pMsg) {
    // The tools are plain rectangles in this window, so the tip control sees the mouse only
    // through the messages relayed here.
    if (m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

int QV_CColorPopup::GetRow(int index) const {
    int row = 0, column = 0;
    m_grid.RowColumnOf(index, row, column);
    return row;
}

int QV_CColorPopup::GetColumn(int index) const {
    int row = 0, column = 0;
    m_grid.RowColumnOf(index, row, column);
    return column;
}

// Both boxes share one caption size, the larger width and height of the two texts: 60 by 13 and 80
// by 13 give 80 by 13. With neither text the size stays zero and the grid has no boxes.
void QV_CColorPopup::SetWindowSize() {
    const bool hasDefault = !m_strDefaultText.IsEmpty(), hasCustom = !m_strCustomText.IsEmpty();
    CSize caption(0, 0);
    if (hasDefault || hasCustom) {
        CClientDC dc(this);
        CFont* old = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
        for (const CString* text : {&m_strDefaultText, &m_strCustomText}) {
            if (text->IsEmpty()) continue;
            SIZE extent{0, 0};
            ::GetTextExtentPoint32W(dc, *text, text->GetLength(), &extent);
            caption.cx = std::max<LONG>(caption.cx, extent.cx);
            caption.cy = std::max<LONG>(caption.cy, extent.cy);
        }
        if (old) dc.SelectObject(old);
    }
    CRect window;
    GetWindowRect(window);
    m_grid = ColorGrid(m_nMargin, m_nCellSize, hasDefault, hasCustom);
    // Layout returns the window in screen coordinates but keeps its boxes in client coordinates,
    // so moving the window afterwards leaves them valid. The boxes can be read only after this
    // call.
    const RECT laid = m_grid.Layout(window.TopLeft(), caption);
    m_nColumns = kColorColumns;
    m_nRows = m_grid.Rows();
    m_rcDefaultBox = m_grid.DefaultBox();
    m_rcCustomBox = m_grid.CustomBox();

    CRect picker(0, 0, 0, 0);
    if (m_hPicker) ::GetWindowRect(m_hPicker, &picker);
    // Without a picker its height counts as 0 and the work area is looked up from the popup's own
    // window.
    m_rcWindow = PlaceColorPopup(laid, qv::combos::WorkAreaNear(m_hPicker ? m_hPicker : m_hWnd), picker.Height());
    MoveWindow(m_rcWindow.left, m_rcWindow.top, m_rcWindow.Width(), m_rcWindow.Height(), TRUE);
}

void QV_CColorPopup::CreateToolTips() {
    // The popup works without tips; PreTranslateMessage tests for the control before relaying to
    // it.
    if (!m_toolTip.Create(this)) return;
    for (int i = 0; i < kColorCount; ++i) {
        CRect cell;
        if (!GetCellRect(i, cell)) continue;
        CString name;
        name.LoadString(QvGetInstanceHandle(), ColorTableAt(i).nameId);
        m_toolTip.AddTool(this, name, cell, 1);
    }
}

// Looked up before the picker gives the default colour, so a default box is chosen only for
// a colour equal to CLR_DEFAULT.
void QV_CColorPopup::FindCellFromColor() { m_nChosenCell = m_grid.ChosenCellFor(m_crInitial, m_crDefault); }

// Moves the highlight and previews its colour. The previous hot cell is cleared before it is
// redrawn, so it comes out plain, or sunken if it is the chosen one.
void QV_CColorPopup::ChangeSelection(int index) {
    index = NormalizeHotCell(index);
    CClientDC dc(this);
    if (m_nHotCell >= 0 || m_nHotCell == kCustomBox || m_nHotCell == kDefaultBox) {
        const int old = m_nHotCell;
        m_nHotCell = kNoCell;
        DrawCell(&dc, old);
    }
    m_nHotCell = index;
    DrawCell(&dc, index);
    COLORREF reported;
    if (index == kCustomBox) {
        // The custom box has no colour until its dialog closes, so the opening colour is previewed
        // and m_crCurrent is left alone.
        reported = m_crInitial;
    } else if (index == kDefaultBox) {
        reported = m_crCurrent = m_crDefault;
    } else if (index >= 0) {
        reported = m_crCurrent = ColorTableAt(index).colour;
    } else {
        return;
    }
    if (m_hPicker && ::IsWindow(m_hPicker))
        ::SendMessageW(m_hPicker, WM_QV_COLOR_SELCHANGE, static_cast<WPARAM>(reported), 0);
}

// The flag is set before anything else because releasing the capture, running the dialog and
// destroying the window can all lead back here, for instance through OnKillFocus. DestroyWindow
// ends in PostNcDestroy, which deletes the object, so callers must not touch members after this
// returns.
void QV_CColorPopup::EndSelection(UINT message) {
    if (m_bChoiceEnded) return;
    m_bChoiceEnded = TRUE;
    ::ReleaseCapture();
    if (message == WM_QV_COLOR_SELENDCANCEL) {
        m_crCurrent = m_crInitial;
    } else if (m_nHotCell == kCustomBox) {
        // While this is set, OnKillFocus hands the focus on to the dialog. Cancelling the dialog
        // still sends the message passed in, but with the opening colour.
        m_bColorDialogOpen = TRUE;
        CColorDialog dialog(m_crInitial, CC_FULLOPEN | CC_ANYCOLOR, this);
        m_crCurrent = dialog.DoModal() == IDOK ? dialog.GetColor() : m_crInitial;
        m_bColorDialogOpen = FALSE;
    }
    // Sent rather than posted, so the picker has handled the colour before the popup's window
    // goes.
    if (m_hPicker && ::IsWindow(m_hPicker)) ::SendMessageW(m_hPicker, message, static_cast<WPARAM>(m_crCurrent), 0);
    if (m_hWnd) DestroyWindow();
}

void QV_CColorPopup::PostNcDestroy() {
    if (m_bAutoDelete) delete this;
}

void QV_CColorPopup::OnLButtonUp(UINT nFlags, CPoint point) {
    CWnd::OnLButtonUp(nFlags, point);
    // With the capture held, clicks outside the popup arrive here too and cancel. The casts to
    // short keep the sign on monitors left of or above the primary one: a low word of 65526 is x =
    // -10.
    const DWORD pos = ::GetMessagePos();
    const CPoint screen(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
    // A click on a gap inside the popup still accepts, with the last highlighted colour, or the
    // opening one if nothing was highlighted.
    EndSelection(m_rcWindow.PtInRect(screen) ? WM_QV_COLOR_SELENDOK : WM_QV_COLOR_SELENDCANCEL);
}

void QV_CColorPopup::OnMouseMove(UINT nFlags, CPoint point) {
    const int hit = m_grid.HitTest(point);
    // Moving onto a gap or off the popup keeps the last highlight, and moving within one cell
    // sends the picker nothing new.
    if (hit != kNoCell && hit != m_nHotCell) ChangeSelection(hit);
    CWnd::OnMouseMove(nFlags, point);
}

void QV_CColorPopup::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    switch (nChar) {
    case VK_DOWN:
    case VK_UP:
    case VK_RIGHT:
    case VK_LEFT: ChangeSelection(m_grid.Navigate(m_nHotCell, nChar)); break;
    case VK_ESCAPE:
        m_crCurrent = m_crInitial;
        EndSelection(WM_QV_COLOR_SELENDCANCEL);
        // The object may be gone by now, so the base handler must not be called.
        return;
    case VK_RETURN:
    case VK_SPACE: EndSelection(WM_QV_COLOR_SELENDOK); return;
    default: break;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

LRESULT QV_CColorPopup::OnQueryNewPalette(WPARAM, LPARAM) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    return Default();
}

LRESULT QV_CColorPopup::OnPaletteChanged(WPARAM wParam, LPARAM) {
    const LRESULT result = Default();
    // Realising the palette while painting can itself raise this message; repainting for the
    // window's own change could go round without end.
    if (reinterpret_cast<HWND>(wParam) != m_hWnd) ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return result;
}

// Losing the focus to anything but the colour dialog ends the choice as a cancel, so the
// picker comes up again and its parent hears the close-up.
void QV_CColorPopup::OnKillFocus(CWnd* pNewWnd) {
    if (m_bColorDialogOpen) {
        if (pNewWnd) ::SetFocus(pNewWnd->m_hWnd);
        return;
    }
    CWnd::OnKillFocus(pNewWnd);
    EndSelection(WM_QV_COLOR_SELENDCANCEL);
}

// ---- painting ------------------------------------------------------------------------------

void QV_CColorPopup::OnPaint() {
    CPaintDC dc(this);
    if (!m_strDefaultText.IsEmpty()) DrawDefaultBox(&dc);
    for (int i = 0; i < kColorCount; ++i) DrawCell(&dc, i);
    if (!m_strCustomText.IsEmpty()) DrawCustomBox(&dc);
    CRect client;
    GetClientRect(client);
    dc.DrawEdge(client, EDGE_RAISED, BF_RECT);
}

void QV_CColorPopup::DrawBoxEdge(CDC* dc, CRect area, int index) {
    // Hot wins over chosen, so a box that is both looks raised.
    if (m_nHotCell == index)
        dc->DrawEdge(area, EDGE_RAISED, BF_RECT);
    else if (m_nChosenCell == index)
        dc->DrawEdge(area, EDGE_SUNKEN, BF_RECT);
}

void QV_CColorPopup::DrawCell(CDC* dc, int index) {
    if (index == kCustomBox) {
        if (!m_strCustomText.IsEmpty()) DrawCustomBox(dc);
        return;
    }
    if (index == kDefaultBox) {
        if (!m_strDefaultText.IsEmpty()) DrawDefaultBox(dc);
        return;
    }
    CRect rect;
    // This also turns away kNoCell, so ChangeSelection can pass it without a test of its own.
    if (!GetCellRect(index, rect)) return;
    CPalette* oldPalette = nullptr;
    const bool palette = (dc->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0 && m_palette.GetSafeHandle();
    if (palette) {
        oldPalette = dc->SelectPalette(&m_palette, TRUE);
        dc->RealizePalette();
    }
    const bool chosen = m_nChosenCell == index, hot = m_nHotCell == index;
    // The whole cell is filled first, which wipes the old edge; ChangeSelection draws outside
    // WM_PAINT and gets no background erase.
    dc->FillSolidRect(rect, ::GetSysColor(chosen && !hot ? COLOR_3DHILIGHT : COLOR_3DFACE));
    if (hot)
        dc->DrawEdge(rect, EDGE_RAISED, BF_RECT);
    else if (chosen)
        dc->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);

    CBrush brush;
    // The high byte 2 is the one PALETTERGB sets: GDI takes the nearest entry of the selected
    // palette instead of dithering.
    brush.CreateSolidBrush(ColorTableAt(index).colour | 0x02000000);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    CBrush* oldBrush = dc->SelectObject(&brush);
    CPen* oldPen = dc->SelectObject(&pen);
    // The swatch stays clear of the edge: with a margin of 2, an 18-pixel cell leaves 12 by 12.
    rect.DeflateRect(m_nMargin + 1, m_nMargin + 1);
    dc->Rectangle(rect);
    // The brush and pen must be out of the device context before their objects are destroyed at
    // the end of the method.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
    if (palette && oldPalette) dc->SelectPalette(oldPalette, FALSE);
}

void QV_CColorPopup::DrawDefaultBox(CDC* dc) {
    const int m = m_nMargin;
    CRect box = m_rcDefaultBox;
    dc->FillSolidRect(box, ::GetSysColor(COLOR_3DFACE));
    box.DeflateRect(1, 1);
    const bool chosen = m_nChosenCell == kDefaultBox, hot = m_nHotCell == kDefaultBox;
    dc->FillSolidRect(box, ::GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_3DFACE));

    CRect outline = box;
    // With a margin of 2 the outline runs 4 pixels inside the box. The null brush keeps Rectangle
    // from painting over the fill.
    outline.DeflateRect(2 * m, 2 * m);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_3DSHADOW));
    CPen* oldPen = dc->SelectObject(&pen);
    CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(outline);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);

    DrawBoxEdge(dc, box, kDefaultBox);

    CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // CLR_DEFAULT is a marker, not a colour to draw with, so the normal button text colour stands
    // in for it.
    const COLORREF oldText = dc->SetTextColor(m_crDefault == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNTEXT) : m_crDefault);
    dc->DrawText(m_strDefaultText, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(oldText);
    dc->SetBkMode(oldMode);
    if (oldFont) dc->SelectObject(oldFont);
}

void QV_CColorPopup::DrawCustomBox(CDC* dc) {
    const int m = m_nMargin;
    CRect area = m_rcCustomBox;
    // Leaves a strip for the two-pixel line above the box. HitTest uses the full rectangle, so the
    // strip still counts as the custom box.
    area.top += 2 * m;
    dc->FillSolidRect(area, ::GetSysColor(COLOR_3DFACE));
    // The etched line that parts the box from the grid.
    const int width = m_rcCustomBox.Width() - 4 * m;
    dc->FillSolidRect(m_rcCustomBox.left + 2 * m, m_rcCustomBox.top, width, 1, ::GetSysColor(COLOR_3DSHADOW));
    dc->FillSolidRect(m_rcCustomBox.left + 2 * m, m_rcCustomBox.top + 1, width, 1, ::GetSysColor(COLOR_3DHILIGHT));

    area.DeflateRect(1, 1);
    const bool chosen = m_nChosenCell == kCustomBox, hot = m_nHotCell == kCustomBox;
    dc->FillSolidRect(area, ::GetSysColor(chosen && !hot ? COLOR_3DLIGHT : COLOR_3DFACE));
    DrawBoxEdge(dc, area, kCustomBox);

    CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_strCustomText, area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetBkMode(oldMode);
    if (oldFont) dc->SelectObject(oldFont);
}
