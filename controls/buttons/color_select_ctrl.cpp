/*
 * Opens a palette popup on a click and folds its answers back into the button. OnClicked hands the
 * popup the current colour and both captions; the popup's messages then reach OnSelChange or
 * EndChoice, which update the stored colour and tell the parent. GetColor and SetColor choose that
 * colour by the selection mode, so the handlers serve both modes alike. m_bPopupActive is set
 * before the popup is created and keeps the arrow drawn pressed until EndChoice clears it.
 * DrawItem relies on the arrow rectangle that SetWindowSize works out.
 */
#include "controls/buttons/color_select_ctrl.h"

#include <algorithm>

#include "foundation/library.h"
#include "resource.h"
#include "win32/dialogs.h"
#include "win32/system_metrics.h"

using namespace qv::buttons;

IMPLEMENT_DYNCREATE(QV_CColorSelectCtrl, CButton)

BEGIN_MESSAGE_MAP(QV_CColorSelectCtrl, CButton)
ON_CONTROL_REFLECT(BN_CLICKED, &QV_CColorSelectCtrl::OnClicked)
ON_WM_CREATE()
ON_MESSAGE(WM_QV_COLOR_SELENDOK, &QV_CColorSelectCtrl::OnSelEndOK)
ON_MESSAGE(WM_QV_COLOR_SELENDCANCEL, &QV_CColorSelectCtrl::OnSelEndCancel)
ON_MESSAGE(WM_QV_COLOR_SELCHANGE, &QV_CColorSelectCtrl::OnSelChange)
END_MESSAGE_MAP()

QV_CColorSelectCtrl::QV_CColorSelectCtrl()
    : m_bPopupActive(FALSE),
      m_bTrackSelection(FALSE),
      m_crBkColor(::GetSysColor(COLOR_3DFACE)),
      m_crDefaultBkColor(CLR_DEFAULT),
      m_crTextColor(::GetSysColor(COLOR_BTNTEXT)),
      m_crDefaultTextColor(CLR_DEFAULT),
      m_nSelectionMode(2),
      m_rcArrow(0, 0, 0, 0) {
    // Gives the popup its custom box from the start; the default caption stays empty, so there is
    // no default box until SetDefaultText supplies one.
    m_strCustomText.LoadString(QvGetInstanceHandle(), IDS_COLOR_MORE_COLORS);
}

QV_CColorSelectCtrl::~QV_CColorSelectCtrl() {
    m_strDefaultText.Empty();
    m_strCustomText.Empty();
}

COLORREF QV_CColorSelectCtrl::GetColor() const { return m_nSelectionMode == 1 ? m_crTextColor : m_crBkColor; }

void QV_CColorSelectCtrl::SetColor(COLORREF colour) {
    if (m_nSelectionMode == 1)
        SetTextColor(colour);
    else
        SetBkColor(colour);
}

COLORREF QV_CColorSelectCtrl::GetDefaultColor() const {
    return m_nSelectionMode == 1 ? m_crDefaultTextColor : m_crDefaultBkColor;
}

void QV_CColorSelectCtrl::SetDefaultColor(COLORREF colour) {
    if (m_nSelectionMode == 1)
        m_crDefaultTextColor = colour;
    else
        m_crDefaultBkColor = colour;
}

void QV_CColorSelectCtrl::SetBkColor(COLORREF colour) {
    m_crBkColor = colour;
    Repaint();
}

void QV_CColorSelectCtrl::SetTextColor(COLORREF colour) {
    m_crTextColor = colour;
    Repaint();
}

// Paints before it returns, so a new colour shows even while the caller goes on working. Before
// the window exists the colour is just kept for the first paint.
void QV_CColorSelectCtrl::Repaint() {
    if (m_hWnd) ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

LPCWSTR QV_CColorSelectCtrl::ConvertColorToString(COLORREF colour) {
    const int index = FindTableColor(colour);
    return index >= 0 ? ColorTableAt(index).rgbText : nullptr;
}

// A control subclassed from a dialog template gets no WM_CREATE after this, so it is sized here;
// one created in code is sized again in OnCreate.
void QV_CColorSelectCtrl::PreSubclassWindow() {
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
    SetWindowSize();
}

int QV_CColorSelectCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CButton::OnCreate(lpCreateStruct) == -1) return -1;
    SetWindowSize();
    return 0;
}

// Sets the height and a least width, then derives the arrow's rectangle. With edges of 2, thumbs
// of 17 and a text line of 24, arrow is max(17, 10) = 17, the width at least 2 * 19 = 38 and the
// height 4 + 24 = 28. In a client area 100 wide the arrow spans 81 to 98.
void QV_CColorSelectCtrl::SetWindowSize() {
    if (!m_hWnd) return;
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    const int arrow =
        std::max({::GetSystemMetrics(SM_CXHTHUMB), 5 * cxEdge, ::GetSystemMetrics(SM_CYVTHUMB), 5 * cyEdge});
    CRect rect;
    GetWindowRect(rect);
    CWnd* parent = GetParent();
    if (parent) parent->ScreenToClient(rect);
    // The height of a line of the parent dialog's text; nothing outside a dialog.
    RECT line{0, 0, 0, 12};
    // A failed call leaves the 12 dialog units in place, which are no pixel height, so they are
    // dropped and the arrow alone sets the height.
    if (!parent || !::MapDialogRect(parent->m_hWnd, &line)) line.bottom = 0;
    const int width = std::max<int>(rect.Width(), 2 * (arrow + cxEdge));
    const int height = 2 * cyEdge + std::max<int>(arrow, line.bottom);
    MoveWindow(rect.left, rect.top, width, height, TRUE);

    CRect client;
    GetClientRect(client);
    m_rcArrow =
        CRect(client.right - arrow - cxEdge, client.top + cyEdge, client.right - cxEdge, client.bottom - cyEdge);
}

void QV_CColorSelectCtrl::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const UINT state = drawItem->itemState;
    CRect rect = drawItem->rcItem;
    const bool selected = (state & ODS_SELECTED) || m_bPopupActive;
    const bool disabled = (state & ODS_DISABLED) != 0;

    CRect arrow = m_rcArrow;
    dc->DrawFrameControl(arrow, DFC_SCROLL,
                         DFCS_SCROLLDOWN | (selected ? DFCS_PUSHED : 0) | (disabled ? DFCS_INACTIVE : 0));
    dc->DrawEdge(rect, EDGE_SUNKEN, BF_RECT);

    rect.DeflateRect(::GetSystemMetrics(SM_CXEDGE), ::GetSystemMetrics(SM_CYEDGE));
    rect.right -= m_rcArrow.Width();
    CBrush brush;
    brush.CreateSolidBrush(m_crBkColor == CLR_DEFAULT ? ::GetSysColor(COLOR_3DFACE) : m_crBkColor);
    CBrush* oldBrush = dc->SelectObject(&brush);
    CGdiObject* oldPen = dc->SelectStockObject(NULL_PEN);
    dc->Rectangle(rect);
    // The brush must leave the device context before its destructor deletes it on return.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);

    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        // The caption in the button's own font.
        CFont* font = GetFont();
        CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        if (disabled) {
            CRect shifted = rect;
            shifted.OffsetRect(1, 1);
            dc->SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
            dc->DrawText(text, shifted, format);
            dc->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
        } else {
            dc->SetTextColor(m_crTextColor == CLR_DEFAULT ? RGB(0, 0, 0) : m_crTextColor);
        }
        dc->DrawText(text, rect, format);
        dc->SetBkMode(oldMode);
        if (oldFont) dc->SelectObject(oldFont);
    }
    if (state & ODS_FOCUS) {
        CRect focus = rect;
        focus.DeflateRect(1, 1);
        dc->DrawFocusRect(focus);
    }
}

void QV_CColorSelectCtrl::NotifyParent(UINT message, WPARAM colour) {
    CWnd* parent = GetParent();
    if (parent) parent->SendMessage(message, colour, static_cast<LPARAM>(GetDlgCtrlID()));
}

void QV_CColorSelectCtrl::OnClicked() {
    m_bPopupActive = TRUE;
    // Drawn pressed for as long as the popup is open.
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    CRect rect;
    GetWindowRect(rect);
    auto* popup = new QV_CColorPopup(rect.left, rect.bottom, GetColor(), this, m_strDefaultText, m_strCustomText);
    if (popup->GetSafeHwnd()) {
        popup->SetDefaultColor(GetDefaultColor());
    } else {
        // It has posted its cancel; without a window it cannot delete itself.
        delete popup;
    }
    NotifyParent(WM_QV_COLOR_DROPDOWN, GetColor());
}

// Ends the popup's session for both outcomes. The flag goes first because SetColor repaints at
// once and would still draw the arrow pressed. A cancel's colour is stored too, replacing whatever
// tracking had put there.
LRESULT QV_CColorSelectCtrl::EndChoice(UINT message, WPARAM colour) {
    m_bPopupActive = FALSE;
    // Taken before SetColor overwrites it. With tracking on it is already the last tracked colour:
    // red tracked to blue and confirmed as blue sends no further selection change, since
    // OnSelChange has passed that on.
    const COLORREF held = GetColor();
    SetColor(static_cast<COLORREF>(colour));
    NotifyParent(WM_QV_COLOR_CLOSEUP, colour);
    NotifyParent(message, colour);
    if (message == WM_QV_COLOR_SELENDOK && static_cast<COLORREF>(colour) != held)
        NotifyParent(WM_QV_COLOR_SELCHANGE, colour);
    return TRUE;
}

LRESULT QV_CColorSelectCtrl::OnSelEndOK(WPARAM wParam, LPARAM) { return EndChoice(WM_QV_COLOR_SELENDOK, wParam); }

LRESULT QV_CColorSelectCtrl::OnSelEndCancel(WPARAM wParam, LPARAM) {
    return EndChoice(WM_QV_COLOR_SELENDCANCEL, wParam);
}

// The parent hears of the change even when tracking is off and the button keeps its colour.
LRESULT QV_CColorSelectCtrl::OnSelChange(WPARAM wParam, LPARAM) {
    if (m_bTrackSelection) SetColor(static_cast<COLORREF>(wParam));
    NotifyParent(WM_QV_COLOR_SELCHANGE, wParam);
    return TRUE;
}
