/*
 * Splits one button into two click targets. SetAppBmp loads the images, and UseBitmap turns their
 * size and the client area into the image position and the hot spot, rectangles shared by drawing,
 * mouse tracking and tooltips. OnMouseMove arms the system's mouse tracking, the hover and leave
 * messages switch m_bHover, and DrawItem frames the hot spot by it. Hot-spot clicks are picked out
 * in PreTranslateMessage. Set the image before the tooltip texts, as a tool's rectangle is set
 * only when the tool is added.
 */
#include "controls/buttons/hot_spot_button.h"

#include "win32/cursors.h"
#include "win32/dialog_codes.h"
#include "win32/icon_drawing.h"
#include "win32/tooltips.h"
#include "win32/virtual_keys.h"

// A 16 by 16 image in a 100 by 24 client goes to top (24 - 16 - 2) / 2 = 3 and left 97 - 16 = 81.
// At a height of 15 it is scaled instead: 11 rows from 1 to 12, width 11.5 cut to 11, left 86.
CRect QvHotSpotImagePlacement(const CRect& client, const CRect& image) {
    const int w = image.Width(), h = image.Height();
    const int height = client.Height();
    CRect pos;
    // No image size, or no room for it: nothing to place (and nothing to divide by).
    if (w <= 0 || h <= 0) return CRect(0, 0, 0, 0);
    if (height >= h + 3) {
        pos.top = (height - h - 2) / 2;
        pos.bottom = pos.top + h;
        pos.right = client.right - 3;
        pos.left = pos.right - w;
    } else {
        pos.top = 1;
        pos.bottom = height - 3;
        if (pos.bottom <= pos.top) return CRect(0, 0, 0, 0);
        pos.right = client.right - 3;
        const double fitted = static_cast<double>(w) / static_cast<double>(h) * (pos.bottom - pos.top) + 0.5;
        pos.left = pos.right - static_cast<int>(fitted);
    }
    if (pos.left < client.left) return CRect(0, 0, 0, 0);
    return pos;
}

// For an image at 81 in a client 100 wide this is 78 to 100. The empty result contains no point,
// so hit tests fail without a special case.
CRect QvHotSpotArea(const CRect& client, const CRect& imagePos) {
    if (imagePos.IsRectEmpty()) return CRect(0, 0, 0, 0);
    return CRect(imagePos.left - 3, client.top, client.right, client.bottom);
}

BEGIN_MESSAGE_MAP(QV_CHotSpotButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_GETDLGCODE()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEHOVER()
END_MESSAGE_MAP()

QV_CHotSpotButton::QV_CHotSpotButton()
    : m_pAppImageList(nullptr),
      m_pCurImageList(nullptr),
      m_rcImage(0, 0, 0, 0),
      m_rcImagePos(0, 0, 0, 0),
      m_rcHotSpot(0, 0, 0, 0),
      m_bTracking(FALSE),
      m_bHotSpotEnabled(TRUE),
      m_bShowBitmap(TRUE),
      m_bDepressed(FALSE),
      m_nImage(0),
      m_bHover(FALSE) {}

QV_CHotSpotButton::~QV_CHotSpotButton() { delete m_pAppImageList; }

void QV_CHotSpotButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    ModifyStyle(0, BS_OWNERDRAW | WS_CLIPSIBLINGS);
}

COLORREF QV_CHotSpotButton::GetBtnHighlightColor() { return ::GetSysColor(COLOR_3DHILIGHT); }

// ---- image and layout -------------------------------------------------------------------------

void QV_CHotSpotButton::SetAppBmp(UINT bitmapId, int cx, COLORREF mask) {
    delete m_pAppImageList;
    m_pAppImageList = new CImageList;
    m_pAppImageList->Create(bitmapId, cx, 1, mask);
    IMAGEINFO info{};
    if (m_pAppImageList->GetSafeHandle() && m_pAppImageList->GetImageInfo(0, &info))
        m_rcImage = info.rcImage;
    else
        m_rcImage.SetRectEmpty();
    m_pCurImageList = m_pAppImageList;
    UseBitmap(0);
}

// Does the layout from the client size of the moment, so a later size change counts from the next
// call. While the image is hidden only the index is kept, for ShowBitmap to use. Without a window
// both rectangles come out empty.
void QV_CHotSpotButton::UseBitmap(int index) {
    m_nImage = index;
    if (!m_bShowBitmap) return;
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    const CRect image(0, 0, m_rcImage.Width(), m_rcImage.Height());
    m_rcImagePos = QvHotSpotImagePlacement(client, image);
    m_rcHotSpot = QvHotSpotArea(client, m_rcImagePos);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void QV_CHotSpotButton::ShowBitmap(BOOL show) {
    m_bShowBitmap = show;
    if (show) {
        UseBitmap(m_nImage);
    } else {
        m_rcImagePos.SetRectEmpty();
        m_rcHotSpot.SetRectEmpty();
        m_bTracking = FALSE;
    }
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The tooltip switch covers the whole tooltip control, so the button's own tip goes off and on
// with the hot spot's.
void QV_CHotSpotButton::EnableHotSpot(BOOL enable) {
    m_bHotSpotEnabled = enable;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ActivateTooltip(enable);
}

void QV_CHotSpotButton::DepressButton(BOOL depressed) {
    m_bDepressed = depressed;
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// ---- tooltips ---------------------------------------------------------------------------------

void QV_CHotSpotButton::InitToolTip() {
    // Created on first use, since it needs the button's window; repeated calls do nothing. It
    // stays inactive until a caller switches it on.
    if (m_toolTip.m_hWnd || !m_hWnd) return;
    m_toolTip.Create(this);
    m_toolTip.Activate(FALSE);
}

void QV_CHotSpotButton::ActivateTooltip(BOOL activate) {
    if (m_toolTip.m_hWnd && m_toolTip.GetToolCount() > 0) m_toolTip.Activate(activate);
}

void QV_CHotSpotButton::SetTooltipText(LPCWSTR text, BOOL activate) {
    if (!text) return;
    InitToolTip();
    if (!m_toolTip.m_hWnd) return;
    CToolInfo info{};
    // Tool 1 covers the button left of the hot spot: 0 to 78 when the hot spot takes 22 of 100
    // pixels. It is added once; later calls change only the text.
    if (!m_toolTip.GetToolInfo(info, this, 1)) {
        CRect rect;
        GetClientRect(&rect);
        rect.right -= m_rcHotSpot.Width();
        m_toolTip.AddTool(this, text, &rect, 1);
    }
    m_toolTip.UpdateTipText(text, this, 1);
    m_toolTip.Activate(activate);
}

void QV_CHotSpotButton::SetHotSpotTooltipText(LPCWSTR text, BOOL activate) {
    if (!text) return;
    InitToolTip();
    if (!m_toolTip.m_hWnd) return;
    CToolInfo info{};
    if (!m_toolTip.GetToolInfo(info, this, 2)) m_toolTip.AddTool(this, text, &m_rcHotSpot, 2);
    m_toolTip.UpdateTipText(text, this, 2);
    m_toolTip.Activate(activate);
    m_toolTip.SetMaxTipWidth(400);
}

// ---- input ------------------------------------------------------------------------------------

void QV_CHotSpotButton::NotifyHotSpotClicked() {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), QV_BN_HOTSPOTCLICKED),
                            reinterpret_cast<LPARAM>(m_hWnd));
}

// Works on the message before it is dispatched: the parent hears of the hot spot first, then
// BM_SETSTATE takes off the pushed look, and the base class still gets the message.
BOOL QV_CHotSpotButton::PreTranslateMessage(MSG* msg) {
    InitToolTip();
    if (m_toolTip.m_hWnd) m_toolTip.RelayEvent(msg);
    if (m_bHotSpotEnabled && msg) {
        if (msg->message == WM_LBUTTONUP) {
            // msg->pt is in screen coordinates, so the hot spot is mapped there as two corner
            // points.
            CRect screen = m_rcHotSpot;
            ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&screen), 2);
            if (screen.PtInRect(msg->pt)) {
                NotifyHotSpotClicked();
                SendMessage(BM_SETSTATE, FALSE);
            }
        } else if (msg->message == WM_KEYUP && msg->wParam == VK_SPACE && m_bHover) {
            NotifyHotSpotClicked();
            SendMessage(BM_SETSTATE, FALSE);
        }
    }
    return CButton::PreTranslateMessage(msg);
}

// Adds arrows and Tab to the keys the button claims, so a dialog passes them here instead of
// moving the focus.
UINT QV_CHotSpotButton::OnGetDlgCode() {
    return static_cast<UINT>(Default()) | static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTTAB);
}

void QV_CHotSpotButton::RedrawHotSpot() {
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcHotSpot, FALSE);
}

void QV_CHotSpotButton::OnMouseMove(UINT flags, CPoint point) {
    CButton::OnMouseMove(flags, point);
    if (!m_bHotSpotEnabled) return;
    // A press begun elsewhere and dragged onto the hot spot does not start a hover.
    if ((flags & MK_LBUTTON) && !m_bHover) return;
    const BOOL inside = m_rcHotSpot.PtInRect(point);
    if (!inside && m_bHover) {
        // The pointer is still over the button, so no WM_MOUSELEAVE comes; the request is
        // cancelled and the state reset by hand.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        m_bTracking = FALSE;
        m_bHover = FALSE;
        RedrawHotSpot();
    } else if (inside && !m_bTracking) {
        // The hover time of 1 millisecond makes the hot spot light up almost at once. m_bTracking
        // keeps the result, so a running request is not renewed at each move and a failed one is
        // retried.
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, m_hWnd, 1};
        m_bTracking = ::TrackMouseEvent(&track);
    }
}

void QV_CHotSpotButton::OnMouseHover(UINT, CPoint) {
    m_bHover = TRUE;
    RedrawHotSpot();
}

void QV_CHotSpotButton::OnMouseLeave() {
    // The system drops the request once it has sent this message; a flag left set would keep
    // OnMouseMove from arming it again.
    m_bTracking = FALSE;
    m_bHover = FALSE;
    RedrawHotSpot();
}

// ---- drawing ----------------------------------------------------------------------------------

void QV_CHotSpotButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    CDC& dc = *CDC::FromHandle(dis->hDC);
    const int p = (dis->itemState & ODS_SELECTED) ? 1 : 0;
    const CRect item(dis->rcItem);
    const COLORREF highlight = GetBtnHighlightColor();

    dc.FillSolidRect(&item, m_bDepressed ? highlight : ::GetSysColor(COLOR_3DFACE));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.Draw3dRect(&item, ::GetSysColor(COLOR_3DSHADOW), highlight);
    if (m_bDepressed) {
        CPen pen(PS_SOLID, 2, highlight);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.MoveTo(item.right, item.bottom - 2);
        dc.LineTo(item.right, item.top - 1);
        dc.SelectObject(oldPen);
    }

    const BOOL enabled = IsWindowEnabled();
    if (m_bShowBitmap && m_pCurImageList && m_pCurImageList->GetSafeHandle() && !m_rcImagePos.IsRectEmpty()) {
        const CPoint at(m_rcImagePos.left + p, m_rcImagePos.top + p);
        if (enabled) {
            m_pCurImageList->DrawIndirect(&dc, m_nImage, at, m_rcImagePos.Size(), CPoint(0, 0), ILD_NORMAL, SRCCOPY);
        } else if (HICON icon = m_pCurImageList->ExtractIcon(0)) {
            dc.DrawState(at, CSize(16, 15), icon, DST_ICON | DSS_DISABLED, static_cast<HBRUSH>(nullptr));
            ::DestroyIcon(icon);
        }
    }

    CString text;
    GetWindowText(text);
    CRect textRect;
    GetClientRect(&textRect);
    textRect.OffsetRect(p, p);
    textRect.InflateRect(-3, -3);
    HFONT buttonFont = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ previousFont = buttonFont ? dc.SelectObject(buttonFont) : nullptr;
    if (m_bDepressed) {
        LOGFONTW logFont{};
        CFont bold;
        // A bold version of whatever font the device context holds; if none can be made, the text
        // is drawn in that font.
        if (::GetObjectW(::GetCurrentObject(dc.m_hDC, OBJ_FONT), sizeof(logFont), &logFont)) {
            logFont.lfWeight = FW_BOLD;
            bold.CreateFontIndirect(&logFont);
        }
        HGDIOBJ before = bold.GetSafeHandle() ? dc.SelectObject(bold.GetSafeHandle()) : nullptr;
        dc.DrawText(text, &textRect, 0);
        if (before) dc.SelectObject(before);
    } else if (enabled) {
        dc.DrawText(text, &textRect, 0);
    } else {
        CRect raised = textRect;
        raised.OffsetRect(1, 1);
        COLORREF old = dc.SetTextColor(::GetSysColor(COLOR_3DHILIGHT));
        dc.DrawText(text, &raised, 0);
        dc.SetTextColor(old);
        old = dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        dc.DrawText(text, &textRect, 0);
        dc.SetTextColor(old);
    }
    if (previousFont) dc.SelectObject(previousFont);
    dc.SetBkMode(oldMode);

    if (m_bHover && m_bHotSpotEnabled) DrawInsetBtnFrame(dc, p != 0);
}

// First the right and bottom lines, then the top and left. Grey then white looks raised; pressed
// swaps the pens and it looks sunken. oldPen comes from the first selection, so restoring it also
// releases the grey pen before its destructor runs.
void QV_CHotSpotButton::DrawInsetBtnFrame(CDC& dc, BOOL pressed) {
    const CRect& r = m_rcHotSpot;
    CPen grey(PS_SOLID, 1, RGB(128, 128, 128));
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    CGdiObject* oldPen = pressed ? dc.SelectStockObject(WHITE_PEN) : static_cast<CGdiObject*>(dc.SelectObject(&grey));
    dc.MoveTo(r.right - 1, r.top + 1);
    dc.LineTo(r.right - 1, r.bottom - 2);
    dc.LineTo(r.left + 2, r.bottom - 2);
    if (pressed)
        dc.SelectObject(&grey);
    else
        dc.SelectStockObject(WHITE_PEN);
    dc.MoveTo(r.right - 2, r.top);
    dc.LineTo(r.left + 1, r.top);
    dc.LineTo(r.left + 1, r.bottom - 1);
    if (oldPen) dc.SelectObject(oldPen);
    if (oldBrush) dc.SelectObject(oldBrush);
}
