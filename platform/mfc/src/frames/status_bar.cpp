/*
 * Keeps the panes of a status bar as records in m_panes and mirrors them into the Windows status
 * control, which displays them. Setters change the record first; SendPaneText then pushes one text
 * and UpdateAllPanes pushes the part edges, both doing nothing while there is no window. Command
 * updates reach the panes through a CStatusCmdUI that carries the bar and a pane index. The
 * window's own text messages are redirected to the first separator pane, which is where a frame's
 * prompts end up.
 */
#include "mfc/status_bar.h"

#include <algorithm>

#include "mfc/frame_wnd.h"
#include "mfc/gdi_objects.h"
#include "win32/device_context.h"
#include "win32/fonts.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/text_output.h"
#include "win32/window_dcs.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {
// A pane's text with its padding and sunken edge on each side.
constexpr int kPanePadding = 6;

// Measures on a DC of the bar with its font selected (the default GUI font when it has none).
template <class Measure>
void WithBarFont(HWND bar, Measure measure) {
    HDC dc = ::GetDC(bar);
    auto font = reinterpret_cast<HFONT>(::SendMessageW(bar, WM_GETFONT, 0, 0));
    // A DC from GetDC starts with the system font, so measuring without this selection would give
    // widths for the wrong font. The old font goes back before the DC is released.
    HGDIOBJ old = ::SelectObject(dc, font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    measure(dc);
    ::SelectObject(dc, old);
    ::ReleaseDC(bar, dc);
}
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    return CreateEx(pParentWnd, 0, dwStyle, nID);
}

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    // The CBRS bits are the framework's own; they are kept here and masked out of the style passed
    // to the window.
    m_dwStyle = dwStyle & CBRS_ALL;
    // The frame places the bar (RecalcLayout), so the control must not place itself.
    const DWORD windowStyle =
        (dwStyle & ~CBRS_ALL) | dwCtrlStyle | CCS_NOPARENTALIGN | CCS_NOMOVEY | CCS_NODIVIDER | CCS_NORESIZE;
    RECT rect{};
    if (!CWnd::CreateEx(0, STATUSCLASSNAMEW, nullptr, windowStyle, rect, pParentWnd, nID)) return FALSE;
    // Set before the layout below, since the bar's height and text widths are measured with this
    // font.
    SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
    // The window was created with an empty rectangle, so a frame parent is asked to lay out at
    // once. With another kind of parent, sizing the bar is left to the caller.
    if (pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
        static_cast<CFrameWnd*>(pParentWnd)->RecalcLayout();
    return TRUE;
}

int CStatusBar::TextWidth(const CString& text) const {
    // Without a window there is no font to measure with, so indicators loaded before creation get
    // width 0.
    if (!m_hWnd || text.IsEmpty()) return 0;
    SIZE size{};
    WithBarFont(m_hWnd, [&](HDC dc) { ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size); });
    return size.cx;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    // Refused arguments leave the existing panes untouched. A null array is accepted with a count
    // of 0.
    if (nIDCount < 0 || nIDCount > kStatusBarMaxParts || (nIDCount > 0 && !lpIDArray)) return FALSE;
    m_panes.assign(static_cast<size_t>(nIDCount), Pane{});
    BOOL ok = TRUE;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& p = m_panes[static_cast<size_t>(i)];
        p.nID = lpIDArray[i];
        if (p.nID == ID_SEPARATOR) {
            // A leading separator becomes the borderless pane that takes up the free width.
            // Separators load no string, so their text starts empty.
            if (i == 0) p.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
            continue;
        }
        // A missing string turns the result to FALSE, but the loop goes on and the remaining panes
        // are still set up.
        if (!p.strText.LoadString(p.nID)) ok = FALSE;
        p.cxText = TextWidth(p.strText);
    }
    UpdateAllPanes(TRUE, TRUE);
    return ok;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
    // With duplicate ids the lowest index wins; for ID_SEPARATOR that makes the first separator
    // the message pane.
    for (size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].nID == nIDFind) return static_cast<int>(i);
    return -1;
}

UINT CStatusBar::GetItemID(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    return m_panes[static_cast<size_t>(nIndex)].nID;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect) return;
    *lpRect = RECT{};
    // The rectangle is already zeroed, so a bad index or a missing window yields an empty one.
    if (nIndex < 0 || nIndex >= GetCount() || !m_hWnd) return;
    SendMessage(SB_GETRECT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpRect));
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    if (nIndex < 0 || nIndex >= GetCount()) {
        nID = 0;
        nStyle = 0;
        cxWidth = 0;
        return;
    }
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    nID = p.nID;
    nStyle = p.nStyle;
    // This is the width without kPanePadding, the same measure SetPaneInfo accepts, so values can
    // be read and written back unchanged.
    cxWidth = p.cxText;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    // Must be worked out before the assignments below, which would make old and new values equal.
    const bool layout = p.cxText != cxWidth || ((p.nStyle ^ nStyle) & SBPS_STRETCH);
    p.nID = nID;
    // Stored before SetPaneStyle, because that call may lay the panes out again and reads the
    // width from the record.
    p.cxText = cxWidth;
    SetPaneStyle(nIndex, nStyle);
    // SetPaneStyle lays out again only for a changed stretch bit, so a change of width alone
    // depends on this call.
    if (layout) UpdateAllPanes(TRUE, FALSE);
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return 0;
    return m_panes[static_cast<size_t>(nIndex)].nStyle;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    // Command updates set styles repeatedly; stopping here spares the control a message when
    // nothing changed.
    if (p.nStyle == nStyle) return;
    // XOR leaves the bits that differ. Stretching is the one style that moves part edges; for the
    // others, sending the text with its new drawing type is enough.
    const bool layout = ((p.nStyle ^ nStyle) & SBPS_STRETCH) != 0;
    p.nStyle = nStyle;
    if (layout) UpdateAllPanes(TRUE, FALSE);
    SendPaneText(nIndex);
}

CString CStatusBar::GetPaneText(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return CString();
    return m_panes[static_cast<size_t>(nIndex)].strText;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const { rString = GetPaneText(nIndex); }

BOOL CStatusBar::SetPaneText(int nIndex, LPCWSTR lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount()) return FALSE;
    Pane& p = m_panes[static_cast<size_t>(nIndex)];
    const CString text = lpszNewText ? CString(lpszNewText) : CString();
    // Equal text counts as success and sends nothing, which avoids needless repaints. A null
    // pointer has already become an empty string.
    if (p.strText == text) return TRUE;
    // The pane's width is not measured again, so longer text does not widen it; SetPaneInfo does
    // that.
    p.strText = text;
    SendPaneText(nIndex);
    if (!bUpdate && m_hWnd) {
        // The control repaints the pane when the caller next updates the bar.
        RECT r{};
        // Setting the text makes the control invalidate the pane; validating the same rectangle
        // withdraws that paint request.
        GetItemRect(nIndex, &r);
        ::ValidateRect(m_hWnd, &r);
    }
    return TRUE;
}

void CStatusBar::SendPaneText(int nIndex) {
    if (!m_hWnd) return;
    // The index is not checked here, so callers must have done so.
    const Pane& p = m_panes[static_cast<size_t>(nIndex)];
    const WPARAM type = p.nStyle & (SBT_NOBORDERS | SBT_POPOUT | SBT_OWNERDRAW);
    // A disabled pane shows no text unless it draws itself (then it is handed the text).
    LPCWSTR text = (p.nStyle & SBPS_DISABLED) && !(p.nStyle & SBPS_OWNERDRAW) ? u"" : static_cast<LPCWSTR>(p.strText);
    // The part index sits in the low byte and the drawing type above it: part 2 with SBT_POPOUT
    // (0x0200) is sent as 0x0202.
    SendMessage(SB_SETTEXTW, static_cast<WPARAM>(nIndex) | type, reinterpret_cast<LPARAM>(text));
}

void CStatusBar::UpdateAllPanes(BOOL bUpdateRects, BOOL bUpdateText) {
    if (!m_hWnd || m_panes.empty()) return;
    if (bUpdateRects) {
        RECT client{};
        GetClientRect(&client);
        int borders[3] = {0, 0, 0};
        SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
        // With a client width of 400, no side border or grip, gaps of 2, one stretching pane and
        // one of text width 40, available goes 400, 398, 350 and back to 352. The right edges come
        // out as 352 and 354 + 46 = 400.
        int available = client.right - client.left - borders[0] * 2;
        // The size grip is taken to be a square as wide as the bar is high.
        if (GetStyle() & SBARS_SIZEGRIP) available -= client.bottom - client.top;
        int stretchers = 0;
        for (const Pane& p : m_panes) {
            if (p.nStyle & SBPS_STRETCH)
                ++stretchers;
            else
                available -= p.cxText + kPanePadding;
            available -= borders[2];
        }
        // The loop charged a gap after every pane, but none follows the last, so one is given
        // back.
        available += borders[2];
        std::vector<int> rights(m_panes.size());
        int x = borders[0];
        for (size_t i = 0; i < m_panes.size(); ++i) {
            const Pane& p = m_panes[i];
            int width = p.cxText + kPanePadding;
            // Stretching panes share the free width equally and the remainder is dropped: 101
            // between two gives 50 each. On a bar that is too narrow they shrink no further than
            // the padding.
            if (p.nStyle & SBPS_STRETCH) width = std::max(kPanePadding, available / std::max(1, stretchers));
            x += width;
            rights[i] = x;
            x += borders[2];
        }
        // New parts start empty; parts kept keep their texts and drawing types.
        if (SendMessage(SB_GETPARTS, 0, 0) != static_cast<LRESULT>(rights.size())) bUpdateText = TRUE;
        // The control wants right edges in client coordinates, not widths. Parts must exist before
        // the texts below are sent to them.
        SendMessage(SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
    }
    if (bUpdateText)
        for (int i = 0; i < GetCount(); ++i) SendPaneText(i);
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL) {
    if (!m_hWnd) return CSize(0, 0);
    TEXTMETRICW tm{};
    WithBarFont(m_hWnd, [&](HDC dc) { ::GetTextMetricsW(dc, &tm); });
    int borders[3] = {0, 0, 0};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // The width is simply a very large one, leaving the real width to the layout. For a text
    // height of 13 and a vertical border of 2 the height is 13 + 4 + 4 = 21.
    return CSize(32767, tm.tmHeight + 4 + 2 * borders[1]);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // One object serves the whole loop, so index and id have to be set anew before each DoUpdate;
    // the handlers change whichever pane the index names.
    CStatusCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nIndex = static_cast<UINT>(i);
        state.m_nID = m_panes[static_cast<size_t>(i)].nID;
        // The separator panes are the bar's own.
        if (state.m_nID == ID_SEPARATOR) continue;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Reached from OnChildNotify when an owner-drawn pane needs painting; this class draws nothing
// itself.
void CStatusBar::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CStatusBar::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return CControlBar::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    // TRUE in both places reports the message as handled, so no default drawing follows.
    if (pResult) *pResult = TRUE;
    return TRUE;
}

LRESULT CStatusBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT: {
        // The window's text is the text of the pane without an id (the message pane).
        const int index = CommandToIndex(ID_SEPARATOR);
        // Without a separator pane there is nowhere to put the text, and -1 reports the failure.
        if (index < 0) return -1;
        return SetPaneText(index, reinterpret_cast<LPCWSTR>(lParam)) ? 0 : -1;
    }
    case WM_GETTEXTLENGTH: {
        const int index = CommandToIndex(ID_SEPARATOR);
        return index < 0 ? 0 : GetPaneText(index).GetLength();
    }
    case WM_GETTEXT: {
        const int index = CommandToIndex(ID_SEPARATOR);
        auto* buffer = reinterpret_cast<LPWSTR>(lParam);
        if (!buffer || wParam == 0) return 0;
        const CString text = index < 0 ? CString() : GetPaneText(index);
        // wParam counts the terminator: a buffer of 5 takes 4 characters of a longer text and the
        // zero at index 4.
        const int n = std::min(text.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(static_cast<LPCWSTR>(text), n, buffer);
        buffer[n] = u'\0';
        return n;
    }
    // Stretching panes depend on the client width, so the edges are computed again. Texts are sent
    // only if the number of parts differs.
    case WM_SIZE:
        // The panes follow first, so handlers of the size see the new parts.
        UpdateAllPanes(TRUE, FALSE);
        return CControlBar::WindowProc(message, wParam, lParam);
    default: return CControlBar::WindowProc(message, wParam, lParam);
    }
}

void CStatusCmdUI::Enable(BOOL bOn) {
    m_bEnableChanged = TRUE;
    m_bEnabled = bOn;
    // The cast relies on m_pOther being a CStatusBar, as OnUpdateCmdUI sets it.
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    if (!bar) return;
    const int i = static_cast<int>(m_nIndex);
    // The style is read, one bit changed and the whole written back, so the pane's other styles
    // survive.
    UINT style = bar->GetPaneStyle(i) & ~SBPS_DISABLED;
    if (!bOn) style |= SBPS_DISABLED;
    bar->SetPaneStyle(i, style);
}

void CStatusCmdUI::SetCheck(int nCheck) {
    m_nCheck = nCheck;
    auto* bar = static_cast<CStatusBar*>(m_pOther);
    if (!bar) return;
    const int i = static_cast<int>(m_nIndex);
    UINT style = bar->GetPaneStyle(i) & ~SBPS_POPOUT;
    // A checked pane is drawn raised; any non-zero check value counts, including the indeterminate
    // one.
    if (nCheck) style |= SBPS_POPOUT;
    bar->SetPaneStyle(i, style);
}

void CStatusCmdUI::SetText(LPCWSTR lpszText) {
    if (auto* bar = static_cast<CStatusBar*>(m_pOther)) bar->SetPaneText(static_cast<int>(m_nIndex), lpszText);
}
