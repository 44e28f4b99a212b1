/*
 * Draws one status bar pane and handles its right click, tip text and image animation. The item
 * holds colours, font, images and resource ids, plus the rectangle the bar's array stores in it;
 * drawing, hit tests and tip measuring rely on that rectangle, so it must be refreshed whenever
 * panes move. The pane's text and disabled state are not kept here but read from the bar by index
 * at each use. Copies get their own font and image list, so each item can free what it holds.
 */
#include "frames/statusbar/status_bar_pane_item.h"

#include <algorithm>

#include "frames/statusbar/status_bar.h"
#include "mfc/extension_module.h"
#include "mfc/menu.h"
#include "mfc/window_dc.h"
#include "win32/icon_drawing.h"
#include "win32/icons.h"
#include "win32/resources.h"

namespace {

// An all-zero LOGFONTW stands for no font of its own. Every byte counts, even those behind the
// face name's terminator, so a caller should clear the whole structure.
bool IsAllZero(const LOGFONTW& font) {
    const auto* bytes = reinterpret_cast<const BYTE*>(&font);
    return std::all_of(bytes, bytes + sizeof font, [](BYTE b) { return b == 0; });
}

}  // namespace

AF_CStatusBarPaneItem::AF_CStatusBarPaneItem() : AF_CStatusBarPaneItem(0) {}

AF_CStatusBarPaneItem::AF_CStatusBarPaneItem(UINT id)
    : m_nID(id),
      m_crBackground(::GetSysColor(COLOR_BTNFACE)),
      m_crText(::GetSysColor(COLOR_BTNTEXT)),
      m_nMenuID(0),
      m_nTooltipID(0),
      m_sizeImage(0, 0),
      m_nImageIndex(0),
      m_bAutoAnimated(FALSE),
      m_rect(0, 0, 0, 0),
      m_bDefaultTipAlways(false) {}

AF_CStatusBarPaneItem::AF_CStatusBarPaneItem(UINT id, COLORREF background, COLORREF text, UINT menuId,
                                             UINT tooltipId, LOGFONTW font, UINT bitmapId, CSize imageSize)
    : AF_CStatusBarPaneItem(id) {
    m_crBackground = background;
    m_crText = text;
    m_nMenuID = menuId;
    m_nTooltipID = tooltipId;
    if (!IsAllZero(font)) {
        m_pFont = std::make_unique<CFont>();
        // Without a usable font the pointer stays null, and drawing and measuring fall back to the
        // bar's font.
        if (!m_pFont->CreateFontIndirect(&font)) m_pFont.reset();
    }
    if (bitmapId == 0) return;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(bitmapId), RT_BITMAP);
    // Loaded here only to learn its size; the image list is created from the resource id further
    // down.
    HBITMAP bitmap = ::LoadBitmapW(module, MAKEINTRESOURCEW(bitmapId));
    if (!bitmap) return;
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof info, &info);
    ::DeleteObject(bitmap);
    // A size of 0 by 0 takes the whole bitmap as one still image. Any other size cuts it into
    // frames and turns animation on: a bitmap 64 wide with an image width of 16 gives four frames.
    if (imageSize.cx == 0 && imageSize.cy == 0) {
        imageSize = CSize(info.bmWidth, info.bmHeight);
    } else {
        m_bAutoAnimated = TRUE;
    }
    m_sizeImage = imageSize;
    // Pixels of the colour 192, 192, 192 become the transparent mask. If no list can be made, size
    // and animation are reset as if no bitmap had been given.
    if (imageSize.cx <= 0 || !m_images.Create(bitmapId, imageSize.cx, 1, RGB(192, 192, 192))) {
        m_sizeImage = CSize(0, 0);
        m_bAutoAnimated = FALSE;
    }
}

// The default constructor runs first, so the assignment finds valid, empty members to release.
AF_CStatusBarPaneItem::AF_CStatusBarPaneItem(const AF_CStatusBarPaneItem& other) : AF_CStatusBarPaneItem() {
    *this = other;
}

AF_CStatusBarPaneItem::~AF_CStatusBarPaneItem() = default;

AF_CStatusBarPaneItem* AF_CStatusBarPaneItem::Clone() { return new AF_CStatusBarPaneItem(*this); }

AF_CStatusBarPaneItem& AF_CStatusBarPaneItem::operator=(const AF_CStatusBarPaneItem& other) {
    if (this == &other) return *this;
    m_nID = other.m_nID;
    m_pFont.reset();
    if (other.m_pFont && other.m_pFont->GetSafeHandle()) {
        // A new font is made from the other's description, because two CFont objects owning one
        // handle would both delete it.
        LOGFONTW lf{};
        other.m_pFont->GetLogFont(&lf);
        m_pFont = std::make_unique<CFont>();
        if (!m_pFont->CreateFontIndirect(&lf)) m_pFont.reset();
    }
    m_images.DeleteImageList();
    // The list is duplicated for the same reason: each item destroys its own. The old list has to
    // go before Attach takes the new handle.
    if (other.m_images.GetSafeHandle()) m_images.Attach(ImageList_Duplicate(other.m_images.GetSafeHandle()));
    m_crBackground = other.m_crBackground;
    m_crText = other.m_crText;
    m_nMenuID = other.m_nMenuID;
    m_nTooltipID = other.m_nTooltipID;
    m_sizeImage = other.m_sizeImage;
    m_nImageIndex = other.m_nImageIndex;
    m_rect = other.m_rect;
    m_bAutoAnimated = other.m_bAutoAnimated;
    m_bDefaultTipAlways = other.m_bDefaultTipAlways;
    return *this;
}

void AF_CStatusBarPaneItem::SetAutoAnimated(BOOL animated) { m_bAutoAnimated = animated; }

BOOL AF_CStatusBarPaneItem::PtInRect(AF_CStatusBar*, int, const CPoint& point) { return m_rect.PtInRect(point); }

BOOL AF_CStatusBarPaneItem::UpdateImageIndex() {
    if (!m_bAutoAnimated) return FALSE;
    const int count = m_images.GetImageCount();
    // Four images run 0, 1, 2, 3, 0; an empty list stays at 0. The result is TRUE for any animated
    // item, even if the index did not change.
    m_nImageIndex = count > 0 && m_nImageIndex + 1 < count ? m_nImageIndex + 1 : 0;
    return TRUE;
}

void AF_CStatusBarPaneItem::DrawImage(CDC& dc, CPoint at, BOOL disabled) {
    if (!m_images.GetSafeHandle()) return;
    if (!disabled) {
        m_images.Draw(&dc, m_nImageIndex, at, ILD_TRANSPARENT);
        return;
    }
    // The greyed look comes from DrawStateW, which needs an icon; the extracted one is a new
    // handle, destroyed after drawing.
    HICON icon = m_images.ExtractIcon(m_nImageIndex);
    if (!icon) return;
    ::DrawStateW(dc.GetSafeHdc(), nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, at.x, at.y, m_sizeImage.cx,
                 m_sizeImage.cy, DST_ICON | DSS_DISABLED);
    ::DestroyIcon(icon);
}

void AF_CStatusBarPaneItem::Draw(AF_CStatusBar& bar, DRAWITEMSTRUCT* dis) {
    if (!dis) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    // The device context is the control's, so text colour, mode and font are saved here and put
    // back at the end.
    const COLORREF oldText = dc->SetTextColor(m_crText);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* font = m_pFont ? m_pFont.get() : bar.GetFont();
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;

    CRect r = m_rect;
    // One pixel is left free on each side, so the fill does not cover the pane's edge.
    r.DeflateRect(1, 1);
    dc->FillSolidRect(&r, m_crBackground);
    const int index = static_cast<int>(dis->itemID);
    const BOOL disabled = (bar.GetPaneStyle(index) & SBPS_DISABLED) != 0;
    if (disabled) dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    const CString text = bar.GetPaneText(index);
    dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    // Drawn after the fill and the text, so the image lies on top, in the upper-left corner.
    DrawImage(*dc, r.TopLeft(), disabled);

    if (oldFont) dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldText);
}

BOOL AF_CStatusBarPaneItem::HandleMessage(AF_CStatusBar& bar, int index, MSG* msg) {
    if (!msg || msg->message != WM_RBUTTONUP || m_nMenuID == 0) return FALSE;
    // MSG carries screen coordinates: the hit test needs them converted, while TrackPopupMenu
    // below takes them as they are.
    CPoint point = msg->pt;
    bar.ScreenToClient(&point);
    if (!PtInRect(&bar, index, point)) return FALSE;
    // A menu resource that is missing, or has no popup first, shows nothing; the click is
    // still the pane's.
    const LPCWSTR name = MAKEINTRESOURCEW(m_nMenuID);
    CMenu menu;
    if (!menu.Attach(::LoadMenuW(AfxFindResourceHandle(name, RT_MENU), name))) return TRUE;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // The menu's commands go to the main window, or to the bar when there is none.
        CWnd* owner = AfxGetMainWnd();
        popup->TrackPopupMenu(TPM_RIGHTBUTTON, msg->pt.x, msg->pt.y, owner ? owner : &bar);
    }
    menu.DestroyMenu();
    return TRUE;
}

// Gives nothing unless the cursor is over the pane now. A tip resource comes first, then the
// pane's text if it is always to be shown, and otherwise that text only when it is too wide for
// the pane.
CString AF_CStatusBarPaneItem::GetTooltipText(AF_CStatusBar& bar, int index) {
    CPoint point;
    ::GetCursorPos(&point);
    bar.ScreenToClient(&point);
    if (!PtInRect(&bar, index, point)) return CString();
    if (m_nTooltipID) {
        CString tip;
        tip.LoadString(m_nTooltipID);
        return tip;
    }
    const CString text = bar.GetPaneText(index);
    if (m_bDefaultTipAlways) return text;
    CClientDC dc(&bar);
    // The same choice of font as in Draw, or the measured width would not match what is shown.
    CFont* font = m_pFont ? m_pFont.get() : bar.GetFont();
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    CRect measured = m_rect;
    // DT_CALCRECT draws nothing and sets the rectangle to the text's extent.
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont) dc.SelectObject(oldFont);
    int borders[3] = {0, 0, 0};
    bar.SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    CRect room = m_rect;
    // The third border value is the gap between panes, added on both sides: a pane 100 wide with a
    // gap of 2 has room for 104, so a text of 104 gives no tip and one of 105 does.
    room.InflateRect(borders[2], 0);
    return measured.Width() > room.Width() ? text : CString();
}
