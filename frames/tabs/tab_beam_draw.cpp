// Painting of the beam: one off-screen buffer per paint over the clip box, the tabs that meet
// it drawn right to left and the current tab last, so that it overlaps both neighbours.
#include <algorithm>

#include "frames/tabs/tab_beam.h"
#include "foundation/double_buffered_rect.h"
#include "mfc/window_dc.h"
#include "win32/regions.h"

namespace {

// Paints the strip from state the beam keeps: the current index, the first visible tab, fonts,
// brushes and colours. OnPaint works out which tabs the clip box can touch and hands their indexes
// to DrawTab, which picks one of two shapes by display style. Both shapes place a tab by
// CalcTabOffset and its stored width, so widths have to be measured before a paint. Once the tabs
// are drawn, OnPaint also enables or disables the arrow bar.
constexpr COLORREF kBitmapTransparent = RGB(192, 192, 192);

// A region made of a polygon, deleted with the object.
class PolygonRegion {
public:
    PolygonRegion(const POINT* points, int count) : rgn_(::CreatePolygonRgn(points, count, ALTERNATE)) {}
    ~PolygonRegion() {
        if (rgn_) ::DeleteObject(rgn_);
    }
    // A copy would hold the same handle, and both destructors would delete it.
    PolygonRegion(const PolygonRegion&) = delete;
    PolygonRegion& operator=(const PolygonRegion&) = delete;
    HRGN Get() const { return rgn_; }

private:
    HRGN rgn_;
};

// Returns 0 when there is no bitmap or it can't be read, and then leaves the height untouched. The
// drawing code takes 0 as "no bitmap", so the text keeps its full width.
int BitmapWidth(const QV_CBitmap& bitmap, int* height = nullptr) {
    BITMAP bm{};
    if (!bitmap.m_hObject || !bitmap.GetBitmap(&bm)) return 0;
    if (height) *height = bm.bmHeight;
    return bm.bmWidth;
}

}  // namespace

void Qv_CTabBeam::OnPaint() {
    // Has to be constructed even when there is nothing to draw: it validates the update region,
    // and without that Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    if (m_nCount == 0 || m_pTabs->GetSize() == 0) return;
    CRect box;
    paint.GetClipBox(&box);
    if (box.IsRectEmpty()) return;
    const int start = m_bArrowsShown ? m_nArrowAreaWidth + 1 : 0;
    {
        Qv_CDoubleBufferedRect dc(box, this, &paint);
        // A new buffer is black: its top row stays the black line above the strip, which the
        // current tab breaks; the columns left of the tab area take the strip's colour.
        dc.FillSolidRect(box.left, box.top, box.Width(), box.Height(), RGB(0, 0, 0));
        if (box.left < start)
            dc.FillSolidRect(box.left, std::max<LONG>(box.top, 1), start - box.left, box.Height(), m_crBackground);
        CFont* oldFont = m_pNormalFont ? dc.SelectObject(m_pNormalFont) : nullptr;
        // The clip is reset and then narrowed to the tab area, so that a tab partly scrolled out
        // at the left can't paint over the arrow columns. The fill below starts at row 1 to spare
        // the black line.
        dc.SelectClipRgn(nullptr);
        if (box.left <= start) box.left = start;
        dc.IntersectClipRect(&box);
        dc.FillSolidRect(box.left, 1, box.Width(), box.Height(), m_crBackground);

        // A tab's sloping side reaches past its own width, so the search goes one slant beyond the
        // box; -1 means that no tab lies there.
        int last = CalcTabFromOffset(box.right + m_nSlant);
        // Right of the tabs in view: the ones after them fall outside the strip and are not
        // drawn (each would cost a walk from the first visible tab).
        if (last == -1) last = std::min(m_nCount - 1, CalcLastVisibleTab() + 1);
        // One tab further left is included because its right slope can reach into the box. When no
        // tab is found, -1 - 1 = -2 is raised to 0 here.
        int firstDrawn = CalcTabFromOffset(box.left) - 1;
        if (firstDrawn <= 0) firstDrawn = 0;
        for (int i = last; i >= firstDrawn; --i)
            if (i != m_nCurrent) DrawTab(&dc, i);
        if (m_nCurrent >= firstDrawn && m_nCurrent <= last) DrawTab(&dc, m_nCurrent);

        if (oldFont) dc.SelectObject(oldFont);
        if (m_pArrowBar && m_pArrowBar->m_hWnd) {
            bool more =
                last < m_nCount - 1 || m_nFirstVisible > 0 || CalcTabOffset(last) + GetTab(last)->m_nWidth > box.right;
            BOOL enable = IsWindowEnabled() && more;
            // Both sides are reduced to true or false because a BOOL may hold any nonzero value.
            // EnableWindow is called just on a change, so an ordinary paint does not disturb the
            // arrow bar.
            if ((::IsWindowEnabled(m_pArrowBar->m_hWnd) != FALSE) != (enable != FALSE))
                ::EnableWindow(m_pArrowBar->m_hWnd, enable);
        }
    }
}

void Qv_CTabBeam::DrawTab(CDC* dc, int index) {
    if (m_eDisplayStyle == eRoundedTabs)
        DrawRoundedTab(dc, index);
    else
        DrawAngleTab(dc, index);
}

void Qv_CTabBeam::DrawAngleTab(CDC* dc, int index) {
    Qv_CTabInfo* tab = GetTab(index);
    const bool current = index == m_nCurrent;
    const int x = CalcTabOffset(index), w = tab->m_nWidth, s = m_nSlant, h = m_nTabHeight;
    // The current tab starts two rows above the client area, so the top line of its frame falls
    // outside and the tab looks open upwards. The others start below the black line in row 0.
    const int y0 = current ? -2 : 1;
    // The tab hangs from the top and narrows downwards. With x = 100, w = 60, s = 10 and h = 20
    // the upper edge runs from 100 to 180 and the lower one, at y = 19, from 110 to 170.
    const POINT shape[4] = {{x, y0}, {x + w + 2 * s, y0}, {x + w + s, h - 1}, {x + s, h - 1}};
    PolygonRegion region(shape, 4);
    CBrush* fill = current || tab->m_bMarked ? m_pSelectedBrush : m_pOrdinaryBrush;
    if (fill) ::FillRgn(dc->GetSafeHdc(), region.Get(), static_cast<HBRUSH>(fill->m_hObject));
    if (m_pFrameBrush) ::FrameRgn(dc->GetSafeHdc(), region.Get(), static_cast<HBRUSH>(m_pFrameBrush->m_hObject), 1, 1);
    // Breaks the black line in row 0 over the full upper edge of the current tab, both slopes
    // included.
    if (current) dc->FillSolidRect(x, 0, w + 2 * s, 1, m_crSelectedFill);
    CPen* oldPen = m_pShadowPen ? dc->SelectObject(m_pShadowPen) : nullptr;
    // The shadow runs along the bottom, one row above the edge, and then up the right slope.
    dc->MoveTo(x + s + 1, h - 2);
    dc->LineTo(x + w + s - 1, h - 2);
    dc->LineTo(x + w + 2 * s - 2, 0);
    if (oldPen) dc->SelectObject(oldPen);

    dc->SetTextColor(!IsWindowEnabled() ? ::GetSysColor(COLOR_GRAYTEXT) : current ? m_crCurrentText : m_crOtherText);
    dc->SetBkColor(tab->m_bMarked ? m_crSelectedFill : m_crOrdinaryFill);
    dc->SetBkMode(TRANSPARENT);
    CRect text(x + s, 0, x + s + w, h - 1);
    int bitmapHeight = 0;
    if (int bitmapWidth = BitmapWidth(tab->m_bitmap, &bitmapHeight)) {
        // Centred on the height: with h = 20 and a bitmap 16 high, 19 / 2 - 16 / 2 puts its top at
        // 1. Pixels of the transparent colour let the tab's fill show through.
        tab->m_bitmap.DrawTransparentBitmap(*dc, text.left, (text.top + text.bottom) / 2 - bitmapHeight / 2,
                                            kBitmapTransparent);
        text.left += bitmapWidth;
    }
    CFont* oldFont = current && m_pBoldFont ? dc->SelectObject(m_pBoldFont) : nullptr;
    CSize t = dc->GetTextExtent(u"t", 1);
    // Centres the line by the height of the selected font: h = 20 and a text height of 13 give (20
    // - 13 - 1) / 2 = 3. A font taller than the tab starts at 0.
    text.top = std::max(0, h - static_cast<int>(t.cy) - 1) / 2;
    dc->DrawText(tab->m_strFirstLine, &text, DT_CENTER | DT_SINGLELINE);
    if (oldFont) dc->SelectObject(oldFont);
}

void Qv_CTabBeam::DrawRoundedTab(CDC* dc, int index) {
    Qv_CTabInfo* tab = GetTab(index);
    const bool current = index == m_nCurrent;
    // T lies above the client area, so the upper edge of the outline is cut off. With x = 100, s =
    // 10 and a width of 60, R is 170.
    const int x = CalcTabOffset(index), s = m_nSlant, R = x + s + tab->m_nWidth, T = -2, B = m_nTabHeight + 1;
    const POINT flared[19] = {{x - 5, T},     {x, T + 6},     {x, B - 5},     {x + 1, B - 4}, {x + 1, B - 3},
                              {x + 2, B - 2}, {x + 3, B - 1}, {x + 4, B - 1}, {x + 5, B},     {R - 5, B},
                              {R - 4, B - 1}, {R - 3, B - 1}, {R - 2, B - 2}, {R - 1, B - 3}, {R - 1, B - 4},
                              {R, B - 5},     {R, T + 5},     {R + 4, T},     {x, T}};
    const POINT straight[16] = {{x, T},         {x, B - 5},     {x + 1, B - 4}, {x + 1, B - 3},
                                {x + 2, B - 2}, {x + 3, B - 1}, {x + 4, B - 1}, {x + 5, B},
                                {R - 5, B},     {R - 4, B - 1}, {R - 3, B - 1}, {R - 2, B - 2},
                                {R - 1, B - 3}, {R - 1, B - 4}, {R, T},         {x, T}};
    // The point count has to match the chosen array: 16 for the straight sides of the current tab,
    // 19 for the outline that flares out at the top.
    PolygonRegion region(current ? straight : flared, current ? 16 : 19);
    CBrush* fill = current || tab->m_bMarked ? m_pSelectedBrush : m_pOrdinaryBrush;
    if (fill) ::FillRgn(dc->GetSafeHdc(), region.Get(), static_cast<HBRUSH>(fill->m_hObject));
    if (current || tab->m_bMarked) {
        if (m_pFrameBrush)
            ::FrameRgn(dc->GetSafeHdc(), region.Get(), static_cast<HBRUSH>(m_pFrameBrush->m_hObject), 1, 1);
    } else {
        // An ordinary tab is framed in the strip's own colour, so its border merges with the
        // background and just current or marked tabs show an outline.
        CBrush frame;
        frame.CreateSolidBrush(m_crBackground);
        ::FrameRgn(dc->GetSafeHdc(), region.Get(), static_cast<HBRUSH>(frame.m_hObject), 1, 1);
    }
    dc->SetTextColor(!IsWindowEnabled() ? ::GetSysColor(COLOR_GRAYTEXT) : current ? m_crCurrentText : m_crOtherText);
    dc->SetBkColor(tab->m_bMarked ? m_crSelectedFill : m_crOrdinaryFill);
    dc->SetBkMode(TRANSPARENT);
    CRect text(x + s, 0, x + s + tab->m_nWidth, m_nTabHeight - 1);
    int bitmapHeight = 0;
    if (int bitmapWidth = BitmapWidth(tab->m_bitmap, &bitmapHeight)) {
        tab->m_bitmap.DrawTransparentBitmap(*dc, text.left, (text.top + text.bottom) / 2 - bitmapHeight / 2,
                                            kBitmapTransparent);
        text.left += bitmapWidth;
    }
    CFont* oldFont = current && m_pBoldFont ? dc->SelectObject(m_pBoldFont) : nullptr;
    CSize t = dc->GetTextExtent(u"t", 1);
    TEXTMETRICW metrics{};
    dc->GetTextMetrics(&metrics);
    text.left += 5;
    // A quarter of the line above the top, but never more than the font's internal leading:
    // a face with less leading would lose the tops of its capitals.
    text.top = -std::min(static_cast<int>(t.cy) / 4, static_cast<int>(metrics.tmInternalLeading));
    dc->DrawText(tab->m_strFirstLine, &text, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    // The second line follows the first without the font's internal leading. A height of 16 and a
    // leading of 3 put the first line at -3 and this one at -3 + 13 = 10.
    text.top += t.cy - metrics.tmInternalLeading;
    // The second line uses the normal font even on the current tab. The two selections are undone
    // in reverse order below, which leaves the DC with the font it came with.
    CFont* beforeNormal = m_pNormalFont ? dc->SelectObject(m_pNormalFont) : nullptr;
    dc->SetTextColor(::GetSysColor(COLOR_BTNSHADOW));
    dc->DrawText(tab->m_strSecondLine, &text, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    if (beforeNormal) dc->SelectObject(beforeNormal);
    if (oldFont) dc->SelectObject(oldFont);
}
