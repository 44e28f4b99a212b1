/*
 * Paints a button as a system frame control and repaints it as the pointer moves over it or
 * leaves. Each move asks for leave tracking again, because the system drops the request once it
 * has reported a leave.
 */
#include "controls/buttons/windows_button.h"

#include "win32/cursors.h"
#include "win32/drawing.h"
#include "win32/painting.h"

AF_CWindowsButton::AF_CWindowsButton(UINT frameType, UINT frameState)
    : m_nFrameType(frameType), m_nFrameState(frameState) {}

BEGIN_MESSAGE_MAP(AF_CWindowsButton, CButton)
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL AF_CWindowsButton::Create(const RECT& rect, CWnd* parent, UINT id) {
    if (!CButton::Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id)) return FALSE;
    // Tracking names m_hWnd, so it can be set up only after the window exists.
    SetupMouseTracking();
    return TRUE;
}

void AF_CWindowsButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (!drawItem) return;
    RECT client{};
    // The whole client area is painted, whatever item rectangle the message carries.
    GetClientRect(&client);
    ::DrawFrameControl(drawItem->hDC, &client, m_nFrameType, m_nFrameState);
}

void AF_CWindowsButton::SetupMouseTracking() {
    TRACKMOUSEEVENT track{};
    // TrackMouseEvent fails unless the structure's size is filled in.
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 0;
    ::TrackMouseEvent(&track);
}

void AF_CWindowsButton::OnMouseMove(UINT flags, CPoint point) {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    SetupMouseTracking();
    // The button still tracks a press under the pointer.
    CButton::OnMouseMove(flags, point);
}

void AF_CWindowsButton::OnMouseLeave() {
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    CButton::OnMouseLeave();
}
