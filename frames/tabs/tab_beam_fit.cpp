// The beam's scrolling by whole tabs and the fitting of its texts into the strip.
#include <algorithm>
#include <string>

#include "frames/tabs/tab_beam.h"
#include "frames/tabs/tab_fitting.h"
#include "frames/tabs/tab_text.h"
#include "mfc/window_dc.h"

namespace {

// Fits the tabs' texts to the room in the strip and scrolls the strip by whole tabs.
// DetermineTextForTabs wraps the beam in a FitModel and lets FitTabTexts shorten or restore texts
// through it. Each shortening changes a tab's lines, marks it dirty and measures it again;
// RestoreTabsToOriginal walks the dirty tabs to bring back their full text. Scroll moves the
// pixels already on screen and then the first visible index, which the geometry functions read.
std::u16string ToText(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

}  // namespace

// The beam's tabs as the fitting sees them, measured on one client context for the whole fit.
class Qv_CTabBeam::FitModel : public qv::tabs::TabFitModel {
public:
    explicit FitModel(Qv_CTabBeam& beam) : beam_(beam) {}

    int Count() const override { return beam_.m_nCount; }
    int NumChars(int i) const override { return beam_.GetTab(i)->GetNumChars(); }
    bool CanShorten(int i) const override { return beam_.CanShortenTab(i); }
    bool Shorten(int i) override {
        // The DC is made at the first shortening and kept for later ones, so a fit that shortens
        // nothing never creates one.
        if (!dc_) dc_ = std::make_unique<CClientDC>(&beam_);
        Qv_CTabInfo* tab = beam_.GetTab(i);
        CString first = tab->m_strFirstLine, second = tab->m_strSecondLine;
        beam_.ShortenTab(i, *dc_);
        // Reports whether a line really changed, by comparing it with the copies taken before, so
        // that the fitting can tell progress from a call without effect.
        return first.Compare(tab->m_strFirstLine) != 0 || second.Compare(tab->m_strSecondLine) != 0;
    }
    long long TotalWidth() const override { return beam_.TotalWidthWithSlants(); }
    long long WidthFloor() const override {
        // The slants are added because TotalWidth counts them too: a floor of 200 with 5 tabs and
        // a slant of 10 gives 250. The cast makes the product 64 bits wide.
        return beam_.m_nWidthFloor + static_cast<long long>(beam_.m_nCount) * beam_.m_nSlant;
    }
    void RestoreAll() override { beam_.RestoreTabsToOriginal(); }

private:
    Qv_CTabBeam& beam_;
    std::unique_ptr<CClientDC> dc_;
};

// ---- scrolling -----------------------------------------------------------------------------

void Qv_CTabBeam::Scroll(int code) {
    // Code 1 goes towards the first tab and 2 towards the last, as OnHScroll passes them; 0 comes
    // from ScrollActiveTabIntoView when texts are shortened. A negative target or the present one
    // leaves everything as it is.
    if (m_nCount == 0 || !m_hWnd) return;
    CRect rect;
    GetClientRect(&rect);
    rect.left = m_nArrowAreaWidth + 1;
    qv::tabs::StripFigures f = Figures();
    int target = qv::tabs::ScrollTarget(f, Widths(), code, rect.Width());
    if (target < 0 || target == m_nFirstVisible) return;
    // Has to be worked out while f and m_nFirstVisible still describe the old position; the index
    // changes after the pixels have moved.
    int distance = qv::tabs::ScrollDistance(f, Widths(), target);
    ::ScrollWindow(m_hWnd, distance, 0, &rect, &rect);
    if (target < m_nFirstVisible) {
        // The uncovered strip at the left, with the slant of the tab that comes into view.
        CRect uncovered(rect.left, rect.top, rect.left + distance + m_nSlant, rect.bottom);
        ::InvalidateRect(m_hWnd, &uncovered, TRUE);
    }
    m_nFirstVisible = target;
}

void Qv_CTabBeam::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
    if (!bar) {
        CWnd::OnHScroll(code, pos, bar);
        return;
    }
    switch (code) {
    case SB_LINELEFT:
    case SB_LEFT: Scroll(1); break;
    case SB_LINERIGHT:
    case SB_RIGHT: Scroll(2); break;
    default: break;
    }
}

// Scrolls one step at a time until the current tab is in view or its right edge stops moving. The
// two flags keep it to one direction, since a tab that fits badly could otherwise be scrolled back
// and forth without end.
void Qv_CTabBeam::ScrollActiveTabIntoView() {
    if (m_nCount == 0 || m_nCurrent < 0 || m_nCurrent >= m_nCount || !m_hWnd) return;
    int need = GetTab(m_nCurrent)->m_nWidth + m_nArrowAreaWidth;
    CRect client;
    GetClientRect(&client);
    bool movedRight = false, movedLeft = false;
    int previousRight = -1;
    for (;;) {
        int right = CalcTabOffset(m_nCurrent) + GetTab(m_nCurrent)->m_nWidth;
        if (right == previousRight) break;  // no progress
        // A tab too wide for the strip is scrolled further just while its left edge is still
        // beyond the right border. For a tab of 100, arrows of 30 and a client width of 200, need
        // is 130 and the tab can be shown whole.
        if (right > client.right && !movedLeft &&
            (need <= client.Width() || CalcTabOffset(m_nCurrent) > client.right)) {
            Scroll(2);
            movedRight = true;
        } else if (m_nCurrent < m_nFirstVisible && !movedRight) {
            Scroll(1);
            movedLeft = true;
        } else {
            if (m_bTextsShortened) Scroll(0);
            break;
        }
        previousRight = right;
    }
}

// ---- text fitting --------------------------------------------------------------------------

void Qv_CTabBeam::ShrinkText(CString& text) {
    std::u16string t = ToText(text);
    if (qv::tabs::ShrinkTabText(t)) text = CString(t.data(), static_cast<int>(t.size()));
}

// Takes one step of shortening on the line that LineToShorten picks, 0 being the first; a negative
// answer means nothing is left to shorten. The tab is marked dirty so that RestoreTabsToOriginal
// finds it, and its width is measured after the text has changed.
void Qv_CTabBeam::ShortenTab(int index, CDC& dc) {
    Qv_CTabInfo* tab = GetTab(index);
    int line = qv::tabs::LineToShorten(ToText(tab->m_strFirstLine), ToText(tab->m_strSecondLine));
    if (line < 0) return;
    ShrinkText(line == 0 ? tab->m_strFirstLine : tab->m_strSecondLine);
    tab->m_bLinesFromFull = false;
    MarkDirty(*tab);
    SetWidth(*tab, MeasureTab(dc, *tab, index == m_nCurrent));
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

BOOL Qv_CTabBeam::CanShortenTab(int index) const {
    const Qv_CTabInfo* tab = GetTab(index);
    return qv::tabs::LineToShorten(ToText(tab->m_strFirstLine), ToText(tab->m_strSecondLine)) >= 0 ? TRUE : FALSE;
}

int Qv_CTabBeam::FindLongestTab() const {
    if (m_nCount < 2) return 0;
    int best = 0, most = -1;
    for (int i = 0; i < m_nCount; ++i) {
        if (!CanShortenTab(i)) continue;
        int n = GetTab(i)->GetNumChars();
        // On a tie the later tab wins: counts of 8, 12 and 12 give index 2. If no tab can be
        // shortened the result is 0, which ShortenTab then leaves unchanged.
        if (n >= most) {
            most = n;
            best = i;
        }
    }
    return best;
}

void Qv_CTabBeam::ShortenLongestTab() {
    if (m_nCount == 0) return;
    CClientDC dc(this);
    ShortenTab(FindLongestTab(), dc);
}

BOOL Qv_CTabBeam::CheckTabsForExcess() const {
    for (int i = 0; i < m_nCount; ++i)
        if (GetTab(i)->GetNumChars() > 3 && CanShortenTab(i)) return TRUE;
    return FALSE;
}

void Qv_CTabBeam::RestoreTabsToOriginal() {
    // Only tabs that may differ from their full text need it; the others already show it.
    if (m_dirty.empty()) return;
    // Kept as a pointer because the dirty list holds pointers, not indexes. The current tab is
    // measured differently from the rest, as it is drawn in the bold font. Tabs in the list must
    // still exist here.
    Qv_CTabInfo* current = m_nCurrent >= 0 && m_nCurrent < m_nCount ? GetTab(m_nCurrent) : nullptr;
    CClientDC dc(this);
    for (Qv_CTabInfo* tab : m_dirty) {
        tab->SetText(tab->m_strFullText);
        tab->m_bDirty = false;
        SetWidth(*tab, MeasureTab(dc, *tab, tab == current));
    }
    m_dirty.clear();
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void Qv_CTabBeam::DetermineTextForTabs() {
    FitModel model(*this);
    bool shortened = m_bTextsShortened != FALSE;
    qv::tabs::FitTabTexts(model, AvailableWidth(), shortened);
    m_bTextsShortened = shortened ? TRUE : FALSE;
}

CString Qv_CTabBeam::DetermineTextForTabs(CString text, int index) {
    Qv_CTabInfo* tab = GetTab(index);
    // The new full text and the dirty mark come before the restore, which copies the full text
    // into the lines of each dirty tab. The same text again costs no measuring, and the returned
    // line may be a shortened one.
    if (tab->m_strFullText.Compare(text) != 0) {
        tab->m_strFullText = text;
        tab->m_measured = Qv_CTabInfo::Measured{};
        tab->m_bLinesFromFull = false;
        MarkDirty(*tab);
        AdjustTabSize(index);
        RestoreTabsToOriginal();
        DetermineTextForTabs();
    }
    return tab->m_strFirstLine;
}

void Qv_CTabBeam::DetermineTextForResizeRoutine() {
    // Full texts come back just when at least 15 pixels are spare. With 300 available, a total of
    // 280 restores them and 290 does not, so small changes of size don't restore and shorten the
    // texts over and over.
    if (AvailableWidth() - TotalWidthWithSlants() >= 15) RestoreTabsToOriginal();
    DetermineTextForTabs();
}
