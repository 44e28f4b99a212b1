/*
 * Shows a tip beside the thumb during a drag. HandleScrollMessage creates the window at the first
 * SB_THUMBTRACK and destroys it at SB_THUMBPOSITION. In between, HandleThumbTrackMessage measures
 * the text, has GetSliderPositionHelper compute the place, then moves and repaints the tip. The
 * font and the scroll bar metrics used here are filled in by the base class's Create, so tracking
 * needs a created window.
 */
#include "controls/tooltips/scroll_tool_tip.h"

#include <cstdint>

#include "win32/monitors.h"
#include "win32/scroll_bars.h"
#include "win32/window_styles.h"

namespace {

// The framework's control classes add nothing to CWnd, so a scroll-bar control's object is
// its window object.
// SBS_VERT: a scroll-bar control lying upright.
constexpr LONG_PTR kScrollBarVertical = 0x0001;

HWND WindowOfControl(CScrollBar* control) { return reinterpret_cast<CWnd*>(control)->GetSafeHwnd(); }

}  // namespace

BOOL AF_CScrollToolTip::HandleScrollMessage(CWnd* window, UINT code, int bar, LPCWSTR text, CScrollBar* control) {
    switch (code) {
    case SB_THUMBPOSITION:
        // The thumb has been released. Just the window goes; the object can create another for the
        // next drag.
        if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
        return TRUE;
    case SB_THUMBTRACK:
        if (!m_hWnd || !::IsWindow(m_hWnd)) {
            if (!Create(window)) return FALSE;
        }
        HandleThumbTrackMessage(window, bar, text, control);
        return TRUE;
    default: return TRUE;
    }
}

BOOL AF_CScrollToolTip::HandleThumbTrackMessage(CWnd* window, int bar, LPCWSTR text, CScrollBar* control) {
    if (!text) text = u"";
    CSize size;
    {
        // The inner block ends the DC's life, with the old font put back, before the window is
        // moved and painted.
        CClientDC dc(this);
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_hFont);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text, static_cast<int>(std::char_traits<char16_t>::length(text)),
                                &extent);
        ::SelectObject(dc.GetSafeHdc(), old);
        size = CSize(extent.cx + 6, extent.cy + 6);
    }
    CPoint p = GetSliderPositionHelper(window, bar, control, size);
    // Kept within the work area of the monitor nearest the scrolled window: the full-screen
    // metrics describe the primary monitor only. A tip near the left or top stays put.
    MONITORINFO mi{};
    mi.cbSize = sizeof(mi);
    HWND scrolled = control ? WindowOfControl(control) : window->GetSafeHwnd();
    if (::GetMonitorInfoW(::MonitorFromWindow(scrolled, MONITOR_DEFAULTTONEAREST), &mi)) {
        if (p.x >= mi.rcWork.right - size.cx) p.x = mi.rcWork.right - size.cx;
        if (p.y >= mi.rcWork.bottom - size.cy) p.y = mi.rcWork.bottom - size.cy;
    }
    ::SetWindowTextW(m_hWnd, text);
    ::SetWindowPos(m_hWnd, HWND_TOP, p.x, p.y, size.cx, size.cy, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
    return TRUE;
}

CPoint AF_CScrollToolTip::GetSliderPositionHelper(CWnd* window, int bar, CScrollBar* control, CSize tipSize) {
    HWND source = control ? WindowOfControl(control) : window->GetSafeHwnd();
    // A control tells its direction by its own style, as bar has no meaning for it.
    bool vertical = control ? (::GetWindowLongPtrW(source, GWL_STYLE) & kScrollBarVertical) != 0 : bar == SB_VERT;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // SIF_TRACKPOS gives the full 32-bit position during the drag, where the scroll message itself
    // carries 16 bits.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_TRACKPOS;
    ::GetScrollInfo(source, control ? SB_CTL : bar, &si);
    CRect r;
    ::GetClientRect(source, &r);
    // An empty range would divide by zero below; the tip then goes to the screen's origin.
    if (si.nMin == si.nMax) return CPoint(0, 0);
    std::int64_t length =
        vertical ? r.bottom - 2LL * m_sizeVScroll.cy - r.top : r.right - 2LL * m_sizeHScroll.cx - r.left;
    // With no page size the thumb has a fixed length, and its leading edge travels the track less
    // that length.
    if (si.nPage == 0) length -= vertical ? m_sizeThumb.cy : m_sizeThumb.cx;
    // In 64 bits: the track position times the track length passes 32 bits for long ranges.
    std::int64_t offset = (static_cast<std::int64_t>(static_cast<int>(si.nPage) / 2) - si.nMin + si.nTrackPos) *
                          length / (static_cast<std::int64_t>(si.nMax) - si.nMin);
    // The distance of the thumb's middle from the end of the first arrow button when there is a
    // page size. Range 0 to 100, page 10, position 50 and a track of 200 give (5 - 0 + 50) * 200 /
    // 100 = 110.
    auto p = static_cast<int>(offset);
    POINT pt{};
    if (!vertical) {
        // Skips the arrow button and centres the tip on the thumb. Without a page size p is the
        // thumb's leading edge, so half a thumb is added.
        pt.x = m_sizeHScroll.cx - tipSize.cx / 2 + p + (si.nPage == 0 ? m_sizeThumb.cx / 2 : 0);
        pt.y = m_sizeVScroll.cy + m_sizeThumb.cy / 2 - tipSize.cy / 2;
    } else {
        // A window's own bar lies outside its client area, so its width is added to pass it; a
        // control's client area is the bar itself.
        pt.x = r.right - r.left + (control ? 0 : m_sizeVScroll.cx);
        pt.y = m_sizeVScroll.cy - tipSize.cy / 2 + p + (si.nPage == 0 ? m_sizeThumb.cy / 2 : 0);
    }
    ::ClientToScreen(source, &pt);
    return CPoint(pt);
}
