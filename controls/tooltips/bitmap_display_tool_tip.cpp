/*
 * Grows a tooltip to hold a picture and paints text, picture and watermark itself. OnSize does the
 * preparation: it finds the provider under the cursor, takes its picture, enlarges the window and
 * keeps the transparent colour and the watermark room. OnPaint draws from that kept state, and
 * UpdateImage can swap the picture in between. Both go through LiveProvider first, because the
 * provider may have been destroyed since OnSize. OnMove keeps the tip inside the work area.
 */
#include "controls/tooltips/bitmap_display_tool_tip.h"

#include <algorithm>

#include "controls/tooltips/image_tip_layout.h"
#include "resource.h"
#include "win32/monitors.h"

namespace {

// Both handlers move the window, which sends their message again; shared by every instance.
bool g_inSize = false;
bool g_inMove = false;

constexpr UINT kResizeFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;             // 0x214
constexpr UINT kMoveFlags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;  // 0x215
constexpr COLORREF kWatermarkTransparent = RGB(255, 255, 255);

// Holds a flag set for one scope, so that each return path of a handler clears it. The destructor
// writes false instead of the earlier value, so a guard may be made only while the flag is clear;
// both handlers test it first.
class Reentry {
public:
    explicit Reentry(bool& flag) : flag_(flag) { flag_ = true; }
    ~Reentry() { flag_ = false; }
    Reentry(const Reentry&) = delete;
    Reentry& operator=(const Reentry&) = delete;

private:
    bool& flag_;
};

// The work area of the monitor nearest the cursor; the desktop without monitors.
CRect WorkAreaAtCursor() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    MONITORINFO info{};
    // GetMonitorInfoW fails unless cbSize is filled in, and the desktop rectangle would then be
    // used.
    info.cbSize = sizeof info;
    if (HMONITOR monitor = ::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST);
        monitor && ::GetMonitorInfoW(monitor, &info))
        return CRect(info.rcWork);
    CRect desktop;
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    return desktop;
}

// A missing bitmap measures 0 x 0, which OnPaint and DrawSafetyWaterMark take as nothing to draw.
CSize SizeOf(CBitmap& bitmap) {
    BITMAP bm{};
    if (!bitmap.m_hObject || !bitmap.GetBitmap(&bm)) return CSize(0, 0);
    return CSize(bm.bmWidth, bm.bmHeight);
}

COLORREF PixelOf(CBitmap& bitmap, int x, int y) {
    CClientDC screen(nullptr);
    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap* old = memory.SelectObject(&bitmap);
    const COLORREF colour = memory.GetPixel(x, y);
    // The bitmap has to leave the memory DC before that DC goes, or it would stay selected and
    // could not be selected elsewhere.
    memory.SelectObject(old);
    return colour;
}

bool BothSafetyAnswers(AF_ATooltipImageProviding* provider) {
    return provider->IsSafetyRoutineOpen() && provider->IsElementSafetyCertified();
}

}  // namespace

BEGIN_MESSAGE_MAP(AF_CBitmapDisplayToolTip, CToolTipCtrl)
    ON_WM_SIZE()
    ON_WM_MOVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

AF_CBitmapDisplayToolTip::AF_CBitmapDisplayToolTip()
    : m_transparentColor(RGB(192, 192, 192)),
      m_watermarkWidth(0),
      m_watermarkHeight(0),
      m_pProvider(nullptr),
      m_hProviderWnd(nullptr) {}

AF_CBitmapDisplayToolTip::~AF_CBitmapDisplayToolTip() { m_image.DeleteObject(); }

AF_ATooltipImageProviding* AF_CBitmapDisplayToolTip::GetImageProvider() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    HWND under = ::WindowFromPoint(cursor);
    if (!under) return nullptr;
    // FromHandlePermanent makes no temporary object for a foreign window, so the cast sees just
    // the real C++ object attached to the handle, if there is one.
    if (auto* provider = dynamic_cast<AF_ATooltipImageProviding*>(CWnd::FromHandlePermanent(under))) return provider;
    for (HWND parent = ::GetParent(under); parent; parent = ::GetParent(parent)) {
        CRect r;
        ::GetWindowRect(parent, &r);
        // GetParent gives the owner for a popup, and an owner need not lie under the cursor; the
        // climb ends at the first window that does not contain it.
        if (!r.PtInRect(cursor)) return nullptr;
        if (auto* provider = dynamic_cast<AF_ATooltipImageProviding*>(CWnd::FromHandlePermanent(parent)))
            return provider;
    }
    return nullptr;
}

// Checks the kept pointer without dereferencing it: the object is looked up again from the window
// handle and compared. IsWindow alone would not do, since Windows can give the handle of a
// destroyed window to a new one.
AF_ATooltipImageProviding* AF_CBitmapDisplayToolTip::LiveProvider() {
    if (!m_pProvider) return nullptr;
    if (!::IsWindow(m_hProviderWnd) ||
        dynamic_cast<AF_ATooltipImageProviding*>(CWnd::FromHandlePermanent(m_hProviderWnd)) != m_pProvider)
        m_pProvider = nullptr;
    return m_pProvider;
}

bool AF_CBitmapDisplayToolTip::TakeImage(AF_ATooltipImageProviding* provider, CSize& own, CSize& adjusted) {
    // The picture arrives in a local bitmap, so a provider that has none leaves m_image as it was.
    QV_CBitmap fresh;
    if (!provider->GetToolTipImage(fresh) || !fresh.m_hObject) return false;
    m_image.DeleteObject();
    m_image.Attach(fresh.Detach());
    own = SizeOf(m_image);
    // Starting from the picture's own size means that a provider which leaves it alone asks for no
    // resize. The resize itself is left to the callers, which first need a pixel of the unscaled
    // picture.
    adjusted = own;
    provider->PerformBitmapSizeAdjustment(m_image, adjusted);
    return true;
}

void AF_CBitmapDisplayToolTip::OnSize(UINT nType, int cx, int cy) {
    // SetWindowPos below sends WM_SIZE again before it returns. Without this test the nested call
    // would add the picture's height to a window already enlarged for it, and so on.
    if (g_inSize) return;
    Reentry guard(g_inSize);
    CToolTipCtrl::OnSize(nType, cx, cy);

    m_pProvider = GetImageProvider();
    // The provider interface is cross-cast to its window; without a provider the handle is null.
    m_hProviderWnd = AfxGetSafeHwnd(dynamic_cast<CWnd*>(m_pProvider));
    CSize own, adjusted;
    if (!m_pProvider || !TakeImage(m_pProvider, own, adjusted)) {
        // With no provider kept, OnPaint leaves the drawing to the control.
        m_pProvider = nullptr;
        return;
    }
    if (BothSafetyAnswers(m_pProvider)) {
        // A picture of 100 x 80 adjusted to 140 x 80 leaves a room of 40 x 0, a strip 40 pixels
        // wide beside the picture.
        const CSize room = qv::WatermarkRoom(adjusted, own);
        m_watermarkWidth = room.cx;
        m_watermarkHeight = room.cy;
    }
    // A size the image cannot take leaves it as it is.
    const CSize size = qv::UsableAdjustedSize(adjusted, own);
    const CSize window = qv::ImageTipWindowSize(cx, cy, size);
    CRect r;
    GetWindowRect(&r);
    r.right = r.left + window.cx;
    r.bottom = r.top + window.cy;
    r = qv::KeepInsideWorkArea(r, WorkAreaAtCursor());
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), kResizeFlags);

    // Read before the resize, so that the key is a colour of the provider's own picture and not
    // one mixed by the smoothing.
    m_transparentColor = PixelOf(m_image, 2, 2);
    if (size != own) m_image.SmoothBitmapResize(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

// Works from the window's present rectangle, since the coordinates WM_MOVE carries are those of
// the client area. The guard stops the WM_MOVE that SetWindowPos sends from shifting the tip
// again.
void AF_CBitmapDisplayToolTip::OnMove(int, int) {
    if (g_inMove) return;
    Reentry guard(g_inMove);
    CRect r;
    GetWindowRect(&r);
    r = qv::KeepInsideWorkArea(r, WorkAreaAtCursor());
    // From the text's rectangle to the window's: up and left by the margins.
    SendMessage(TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&r)));
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top - 1, 0, 0, kMoveFlags);
}

void AF_CBitmapDisplayToolTip::UpdateImage() {
    if (!LiveProvider()) return;
    CSize own, adjusted;
    if (!TakeImage(m_pProvider, own, adjusted)) return;
    const CSize size = qv::UsableAdjustedSize(adjusted, own);
    // The new picture may have another background, so its key colour is read again. The watermark
    // room stays as OnSize left it.
    m_transparentColor = PixelOf(m_image, 2, 2);
    if (size != own) m_image.SmoothBitmapResize(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
}

void AF_CBitmapDisplayToolTip::OnPaint() {
    if (!LiveProvider()) {
        // Has to come before CPaintDC is made: BeginPaint validates the window, and the control's
        // own painting would find nothing left to draw.
        Default();
        return;
    }
    CPaintDC dc(this);
    HFONT font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    // WM_GETFONT answers null when the control uses the system font; the DC then keeps its font
    // and there is nothing to restore.
    HGDIOBJ oldFont = font ? ::SelectObject(dc.m_hDC, font) : nullptr;
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);

    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_INFOBK));

    CRect margin;
    SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(static_cast<RECT*>(&margin)));
    CRect text = client;
    text.left += std::max(static_cast<int>(margin.left), 2);
    text.top += margin.top;
    CString caption;
    GetWindowText(caption);
    // The returned height of the wrapped text decides where the picture starts.
    const int textHeight = dc.DrawText(caption, &text, DT_WORDBREAK | DT_NOPREFIX);

    const bool safety = BothSafetyAnswers(m_pProvider);
    const CSize room = safety ? CSize(m_watermarkWidth, m_watermarkHeight) : CSize(0, 0);
    const CSize image = SizeOf(m_image);
    const CRect target = qv::ImageTipImageRect(client, margin.top, textHeight, metrics.tmHeight, image, room);
    // The room dates from the last OnSize while UpdateImage may have brought a smaller picture, so
    // taking the room off can leave no target.
    if (image.cx > 0 && image.cy > 0 && target.Width() > 0 && target.Height() > 0) {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* old = memory.SelectObject(&m_image);
        dc.TransparentBlt(target.left, target.top, target.Width(), target.Height(), &memory, 0, 0, image.cx, image.cy,
                          m_transparentColor);
        memory.SelectObject(old);
    }
    if (safety && qv::HasWatermarkRoom(room)) DrawSafetyWaterMark(&dc, CSize(room.cx, image.cy));
    if (oldFont) ::SelectObject(dc.m_hDC, oldFont);
}

void AF_CBitmapDisplayToolTip::DrawSafetyWaterMark(CDC* dc, CSize size) {
    if (!dc || dc->IsPrinting()) return;
    // Resizing to nothing would wrap to a huge size.
    if (size.cx <= 0 || size.cy <= 0) return;
    QV_CBitmap mark;
    mark.LoadBitmapImage(IDB_SAFETY_WATERMARK);
    CSize markSize = SizeOf(mark);
    if (markSize.cx <= 0 || markSize.cy <= 0) return;
    // A mark that is too tall is squeezed to exactly the given size without keeping its
    // proportions: 50 x 120 in 40 x 80 becomes 40 x 80.
    if (markSize.cy > size.cy) {
        mark.SmoothBitmapResize(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy));
        markSize = SizeOf(mark);
    }
    CRect client;
    GetClientRect(&client);
    const CPoint at = qv::WatermarkOrigin(client, markSize);
    mark.DrawTransparentBitmap(*dc, at.x, at.y, kWatermarkTransparent);
}
