// The beam's geometry: the strip's figures handed to the plain functions of tab_geometry.h.
#include "frames/tabs/tab_beam.h"

// Collects the strip's count, first visible tab, start, slant and right border, and passes them
// with the tab widths to the functions that compute positions. Figures and Widths are fetched anew
// for each calculation, so a scroll or a new width counts at once. Without a window the client
// area is empty.
qv::tabs::StripFigures Qv_CTabBeam::Figures() const {
    qv::tabs::StripFigures f;
    f.count = m_nCount;
    f.first = m_nFirstVisible;
    f.start = m_bArrowsShown ? m_nArrowAreaWidth + 1 : 0;
    f.slant = m_nSlant;
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    f.clientRight = client.right;
    return f;
}

qv::tabs::TabWidths Qv_CTabBeam::Widths() const {
    // The function holds the beam's pointer and reads widths when called, so it must not outlive
    // the beam.
    return [this](int k) { return GetTab(k)->m_nWidth; };
}

int Qv_CTabBeam::AvailableWidth() const {
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    // A client width of 400 with arrows 40 wide leaves 359.
    return client.Width() - (m_bArrowsShown ? m_nArrowAreaWidth + 1 : 0);
}

int Qv_CTabBeam::CalcTabOffset(int index) const { return qv::tabs::TabOffset(Figures(), Widths(), index); }

int Qv_CTabBeam::CalcTabFromOffset(int x) const { return qv::tabs::TabFromOffset(Figures(), Widths(), x); }

int Qv_CTabBeam::CalcLastVisibleTab() const { return qv::tabs::LastVisibleTab(Figures(), Widths()); }

int Qv_CTabBeam::CalcFirstVisibleTab(int index) const {
    return qv::tabs::FirstVisibleTabFor(Figures(), Widths(), index);
}

int Qv_CTabBeam::CalcTabMidpoint(int index) const { return qv::tabs::TabMidpoint(Figures(), Widths(), index); }

int Qv_CTabBeam::CalcTotalTabWidth() const { return static_cast<int>(TotalWidthWithSlants()); }
