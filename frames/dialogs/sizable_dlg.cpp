/*
 * Lets a dialog be resized with its controls following, and keeps its placement in the profile
 * between runs. OnInitDialog records the starting rectangles, and OnSize later computes each
 * control's place from those and the change in client size. The placement is stored as text by
 * SaveWindowPos on destruction and read back by RestoreWindowPos, which refuses text it cannot
 * parse or a position outside the work area. The starting window size also serves as the smallest
 * size while control layout is on.
 */
#include "sizable_dlg.h"

#include <climits>

#include "mfc/message_map.h"
#include "mfc/win_app.h"
#include "win32/monitors.h"
#include "win32/window_position.h"

BEGIN_MESSAGE_MAP(AF_CSizableDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFirstControlBar = 0xE800;
constexpr UINT kLastControlBar = 0xE8FF;

bool IsSpace(WCHAR c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f'; }

// One decimal field as scanf reads it: blanks, a sign, at least one digit. Values beyond 32
// bits are held at the nearest limit (the show command's field wraps a sign as %u does).
bool ReadNumber(const WCHAR*& p, long long& value) {
    while (IsSpace(*p)) ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    if (*p < u'0' || *p > u'9') return false;
    long long v = 0;
    // Digits past the limit are still consumed, so the parser ends at the next comma, but no
    // longer added, so v cannot overflow however long the field is.
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (v < 0x100000000LL) v = v * 10 + (*p - u'0');
    value = negative ? -v : v;
    return true;
}

// Clamps to the int range: 3000000000 becomes 2147483647.
int ToInt(long long v) { return static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v); }

// "-1" becomes 4294967295; a value beyond 32 bits of either sign gives UINT_MAX.
UINT ToUnsigned(long long v) {
    if (v > UINT_MAX) return UINT_MAX;
    if (v < -static_cast<long long>(UINT_MAX)) return UINT_MAX;
    return static_cast<UINT>(v);  // a negative value wraps, as %u reads it
}

}  // namespace

AF_CSizableDlg::AF_CSizableDlg(UINT nIDTemplate, CWnd* pParent, int bRepositionBars)
    : CDialog(nIDTemplate, pParent), m_bRepositionBars(bRepositionBars) {}

AF_CSizableDlg::AF_CSizableDlg() : m_bRepositionBars(FALSE) {}

// Null names are stored as empty strings.
void AF_CSizableDlg::EnableRestoreRect(LPCWSTR lpszSection, LPCWSTR lpszEntry) {
    m_strSection = lpszSection ? lpszSection : u"";
    m_strEntry = lpszEntry ? lpszEntry : u"";
}

// Flags add up: with dx 40, MoveHalfX and GrowHalfX together shift the left edge by 20 and the
// right edge by 40. Halves drop the remainder, so dx 41 also moves by 20. Since the start is
// always the initial rectangle, such rounding does not build up over many resizes.
CRect AF_CSizableDlg::LayoutRect(const CRect& initial, UINT flags, int dx, int dy) {
    CRect r = initial;
    if (flags & MoveX) r.OffsetRect(dx, 0);
    if (flags & MoveHalfX) r.OffsetRect(dx / 2, 0);
    if (flags & MoveY) r.OffsetRect(0, dy);
    if (flags & GrowX) r.right += dx;
    if (flags & GrowHalfX) r.right += dx / 2;
    if (flags & GrowY) r.bottom += dy;
    return r;
}

// Show command 1 with the rectangle (10, 20, 410, 320) gives "1,10,20,410,320", the form
// ParsePlacement reads.
CString AF_CSizableDlg::FormatPlacement(UINT showCmd, const CRect& normal) {
    CString text;
    text.Format(u"%u,%d,%d,%d,%d", showCmd, normal.left, normal.top, normal.right, normal.bottom);
    return text;
}

// Needs five numbers with a comma directly after each of the first four; blanks may follow a comma
// but not precede it. Text after the fifth number is ignored, and on failure showCmd and normal
// stay untouched.
BOOL AF_CSizableDlg::ParsePlacement(LPCWSTR text, UINT& showCmd, CRect& normal) {
    if (!text) return FALSE;
    long long v[5];
    const WCHAR* p = text;
    for (int i = 0; i < 5; ++i) {
        if (i > 0 && *p++ != u',') return FALSE;
        if (!ReadNumber(p, v[i])) return FALSE;
    }
    showCmd = ToUnsigned(v[0]);
    normal = CRect(ToInt(v[1]), ToInt(v[2]), ToInt(v[3]), ToInt(v[4]));
    return TRUE;
}

// Compared with the work area's own edges, so that a monitor left of or above the primary
// one (negative coordinates) keeps the placements made on it.
BOOL AF_CSizableDlg::PlacementReachesWorkArea(const CRect& normal, const CRect& workArea) {
    // All four comparisons are strict, so a rectangle that merely touches an edge does not count:
    // with a work area from 0 to 1920, a left edge of 1920 fails and 1919 passes.
    return normal.left < workArea.right && normal.top < workArea.bottom && normal.right > workArea.left &&
           normal.bottom > workArea.top;
}

BOOL AF_CSizableDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // The rectangles must be taken before the placement is restored: restoring can resize the
    // dialog, and OnSize measures from them. The grip comes last, so its Create puts it straight
    // into the corner of the restored size.
    GetInitialRects();
    if (m_bStoreRect && HasPlacementName()) RestoreWindowPos();
    if (m_bSizerEnabled) m_sizer.Create(this);
    return TRUE;
}

void AF_CSizableDlg::GetInitialRects() {
    // A width other than zero also tells OnSize and OnGetMinMaxInfo that the starting sizes are
    // known.
    GetWindowRect(&m_rcInitialWindow);
    GetClientRect(&m_rcInitialClient);
    GetInitialRectsOfControls(GetControlLayoutTable());
}

void AF_CSizableDlg::GetInitialRectsOfControls(AF_CControlLayout* pTable) {
    if (!pTable) return;
    // A row with id 0 ends the table. The rectangles are written into the rows themselves, so
    // GetControlLayoutTable must return the same storage when OnSize reads them.
    for (AF_CControlLayout* row = pTable; row->id != 0; ++row) {
        CWnd* control = GetDlgItem(static_cast<int>(row->id));
        if (!control) continue;
        CRect r;
        control->GetWindowRect(&r);
        ScreenToClient(&r);
        row->rect = r;
    }
}

void AF_CSizableDlg::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // Nothing to follow before the initial rectangles are taken.
    if (!m_bControlLayout || m_rcInitialWindow.Width() == 0) return;
    // The change is counted from the starting client size, not from the last size: 400 x 300 grown
    // to 460 x 320 gives dx 60 and dy 20.
    const int dx = cx - m_rcInitialClient.Width();
    const int dy = cy - m_rcInitialClient.Height();
    if (AF_CControlLayout* table = GetControlLayoutTable()) {
        for (AF_CControlLayout* row = table; row->id != 0; ++row) {
            CWnd* control = GetDlgItem(static_cast<int>(row->id));
            if (!control) continue;
            // The old place is invalidated before the move, so that the dialog repaints what the
            // control uncovers.
            CRect present;
            control->GetWindowRect(&present);
            ScreenToClient(&present);
            ::InvalidateRect(m_hWnd, &present, FALSE);
            control->MoveWindow(LayoutRect(row->rect, row->flags, dx, dy), TRUE);
            ::UpdateWindow(m_hWnd);
        }
    }
    if (m_bSizerEnabled) m_sizer.OnParentSizeChanged();
    if (m_bRepositionBars) RepositionBars(kFirstControlBar, kLastControlBar, 0, reposDefault, nullptr, nullptr, FALSE);
}

void AF_CSizableDlg::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CDialog::OnGetMinMaxInfo(lpMMI);
    if (!lpMMI || !m_bControlLayout || m_rcInitialWindow.Width() == 0) return;
    // The minimum is a whole window size, hence the window rectangle here and not the client one.
    // With it, dragging cannot make dx or dy negative.
    lpMMI->ptMinTrackSize = POINT{m_rcInitialWindow.Width(), m_rcInitialWindow.Height()};
}

LRESULT AF_CSizableDlg::OnNcHitTest(CPoint point) {
    // The grip's area counts as the window's corner, so dragging there resizes the dialog.
    if (m_bSizerEnabled && m_sizer.PtInRect(point)) return HTBOTTOMRIGHT;
    return CDialog::OnNcHitTest(point);
}

void AF_CSizableDlg::OnDestroy() {
    // Saved before the base class handles the message, while the window can still report its
    // placement.
    if (m_bStoreRect && HasPlacementName()) SaveWindowPos();
    CDialog::OnDestroy();
}

void AF_CSizableDlg::SaveWindowPos() {
    CWinApp* app = AfxGetApp();
    if (!app) return;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!::GetWindowPlacement(m_hWnd, &wp)) return;
    // A dialog closed while minimised would otherwise come back minimised; a maximised one keeps
    // its state, and its normal rectangle is stored with it.
    if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWNORMAL;
    app->WriteProfileString(m_strSection, m_strEntry, FormatPlacement(wp.showCmd, CRect(wp.rcNormalPosition)));
}

BOOL AF_CSizableDlg::RestoreWindowPos() {
    CWinApp* app = AfxGetApp();
    if (!app) return FALSE;
    const CString text = app->GetProfileString(m_strSection, m_strEntry, nullptr);
    if (text.IsEmpty()) return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    // Fills in the fields that the text does not hold; just the show command and the normal
    // rectangle are replaced below.
    if (!::GetWindowPlacement(m_hWnd, &wp)) return FALSE;
    UINT show = 0;
    CRect normal;
    if (!ParsePlacement(text, show, normal)) return FALSE;
    // The primary screen's size is used if the monitor's work area cannot be had.
    CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (HMONITOR monitor = ::MonitorFromRect(&normal, MONITOR_DEFAULTTONEAREST)) {
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (::GetMonitorInfoW(monitor, &info)) work = info.rcWork;
    }
    // A placement out of reach, for instance from a monitor since removed, is dropped and the
    // dialog stays where it opened.
    if (!PlacementReachesWorkArea(normal, work)) return FALSE;
    wp.showCmd = show;
    wp.rcNormalPosition = normal;
    ::SetWindowPlacement(m_hWnd, &wp);
    ::UpdateWindow(m_hWnd);
    return TRUE;
}
