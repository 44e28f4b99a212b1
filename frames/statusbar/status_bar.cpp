/*
 * Runs a status bar whose panes are mirrored by an array of pane items. SetIndicators fills both,
 * then stores each pane's rectangle in its item and builds the tooltip's tools; a change of size
 * or pane width refreshes both, since items draw and hit-test by the stored rectangles. Draw
 * requests go to the pane's item, messages are offered to the items before the tooltip, and the
 * tooltip asks for its texts through OnToolTipText. A timer writes the clock text and steps
 * animated images each second.
 */
#include "frames/statusbar/status_bar.h"

#include <algorithm>
#include <ctime>

#include "foundation/library.h"
#include "mfc/exceptions.h"
#include "win32/code_pages.h"
#include "win32/kernel_time.h"
#include "win32/wide_time.h"

namespace {
constexpr UINT kProgressId = 34;
// Tip answers hold at most this many characters and their terminating zero.
constexpr int kTipChars = 99;
// The terminating zero lands at index 99 at the latest, which is inside this size.
constexpr int kTipBufferSize = 102;
}  // namespace

// Both tip notifications, wide and narrow, share one handler that tells them apart by the
// notification code.
BEGIN_MESSAGE_MAP(AF_CStatusBar, CStatusBar)
    ON_WM_DESTROY()
    ON_UPDATE_COMMAND_UI(ID_INDICATOR_TIME, &AF_CStatusBar::OnUpdateIndicatorTime)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &AF_CStatusBar::OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, &AF_CStatusBar::OnToolTipText)
END_MESSAGE_MAP()

AF_CStatusBar::AF_CStatusBar() : m_strClockFormat(u"%I:%M %p") {}

AF_CStatusBar::~AF_CStatusBar() {
    // The tooltip window goes with the bar's; the object must not outlive its window handle.
    if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
}

BOOL AF_CStatusBar::CreateEx(CWnd* parent, DWORD ctrlStyle, DWORD style, UINT id) {
    return CStatusBar::CreateEx(parent, ctrlStyle | SBARS_SIZEGRIP, style, id);
}

int AF_CStatusBar::OnCreate(LPCREATESTRUCT) {
    // Default lets the control finish its own creation first; -1 makes the window's creation fail
    // before the timer and the progress control are set up.
    if (Default() == -1) return -1;
    ::SetTimer(m_hWnd, AF_STATUSBAR_CLOCK_TIMER, 1000, nullptr);
    // Created empty and without WS_VISIBLE; InitForProgressBar places and shows it.
    m_progress.Create(WS_CHILD | PBS_SMOOTH, CRect(0, 0, 0, 0), this, kProgressId);
    return 0;
}

void AF_CStatusBar::OnDestroy() {
    ::KillTimer(m_hWnd, AF_STATUSBAR_CLOCK_TIMER);
    CStatusBar::OnDestroy();
}

BOOL AF_CStatusBar::SetIndicators(const UINT* ids, int count) {
    m_paneItems.SetIndicators(ids, count);
    const BOOL ok = CStatusBar::SetIndicators(ids, count);
    if (ok) {
        // Rectangles can be asked for only once the control has its panes. The tooltip is made
        // anew because the number of panes may have changed.
        m_paneItems.SetAllPaneItemRectangles(*this);
        SetupOrUpdateToolTipsToolTip(TRUE);
    }
    return ok;
}

BOOL AF_CStatusBar::SetIndicators(AF_CPaneItemArray& items) {
    // Assignment clones, so the caller keeps its own items. Passing the bar's own array, as
    // GetPaneItemArray gives it, is harmless because self-assignment returns early.
    m_paneItems = items;
    std::unique_ptr<UINT[]> ids(m_paneItems.GetIndicatorArray());
    const BOOL ok = CStatusBar::SetIndicators(ids.get(), static_cast<int>(m_paneItems.GetSize()));
    if (!ok) return ok;
    DWORD major = 0, minor = 0;
    QvGetComCtlVersion(major, minor);
    for (int i = 0; i < GetCount(); ++i) {
        if (major >= 5) {
            UINT id = 0, style = 0;
            int width = 0;
            // Id, style and width are read back so that only the owner-draw bit is added. That bit
            // makes the control ask DrawItem for the pane.
            GetPaneInfo(i, id, style, width);
            SetPaneInfo(i, id, style | SBT_OWNERDRAW, width);
        } else {
            // The older control is told directly; pane 0 draws without borders.
            SendMessage(SB_SETTEXTW, i == 0 ? 0x1100 : (static_cast<WPARAM>(i) | 0x1000), 0);
        }
    }
    m_paneItems.SetAllPaneItemRectangles(*this);
    SetupOrUpdateToolTipsToolTip(TRUE);
    return ok;
}

void AF_CStatusBar::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis) return;
    const int index = static_cast<int>(dis->itemID);
    // For a status bar itemID is the pane's index. A pane without an item cannot be drawn and
    // raises the exception.
    if (index < 0 || index >= m_paneItems.GetSize() || !m_paneItems[index]) AfxThrowInvalidArgException();
    m_paneItems[index]->Draw(*this, dis);
}

void AF_CStatusBar::SetPaneWidth(int index, int width) {
    if (index < 0 || index >= m_paneItems.GetSize() || index >= GetCount()) AfxThrowInvalidArgException();
    UINT id = 0, style = 0;
    int old = 0;
    GetPaneInfo(index, id, style, old);
    SetPaneInfo(index, id, style, width);
    // A new width shifts the panes after it, so all rectangles are fetched again; FALSE keeps the
    // tooltip control and just moves its tools.
    m_paneItems.SetAllPaneItemRectangles(*this);
    SetupOrUpdateToolTipsToolTip(FALSE);
}

void AF_CStatusBar::ShowDefaultTipAlways(int index, bool always) {
    if (index < 0) {
        for (INT_PTR i = 0; i < m_paneItems.GetSize(); ++i)
            if (m_paneItems[i]) m_paneItems[i]->ShowDefaultTipAlways(always);
        return;
    }
    // A single index must name an existing item, whereas the loop above passes over null entries.
    if (index >= m_paneItems.GetSize() || !m_paneItems[index]) AfxThrowInvalidArgException();
    m_paneItems[index]->ShowDefaultTipAlways(always);
}

void AF_CStatusBar::InitForProgressBar(int lower, int upper, int step) {
    CRect r;
    // The progress control takes the rectangle pane 0 has at this moment.
    GetItemRect(0, &r);
    m_progress.SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The whole range: a 16-bit message would cut ends above 65535.
    m_progress.SetRange32(lower, upper);
    m_progress.SetStep(step);
    m_progress.ShowWindow(SW_SHOW);
}

void AF_CStatusBar::SetProgressPos(int pos) { m_progress.SetPos(pos); }

// Erases and repaints the whole bar at once, so the pane that was covered shows again.
void AF_CStatusBar::HideProgresss() {
    m_progress.ShowWindow(SW_HIDE);
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

// Passes FALSE whatever the caller asked, so panes without an update handler are not disabled.
void AF_CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL) { CStatusBar::OnUpdateCmdUI(target, FALSE); }

BOOL AF_CStatusBar::PreTranslateMessage(MSG* msg) {
    // The first item to take a message ends its way: later items, the tooltip and the base class
    // do not see it.
    for (INT_PTR i = 0; i < m_paneItems.GetSize(); ++i)
        if (m_paneItems[i] && m_paneItems[i]->HandleMessage(*this, static_cast<int>(i), msg)) return TRUE;
    // The tooltip learns of mouse movement over the bar only from messages relayed to it.
    if (m_pToolTip && m_pToolTip->m_hWnd) m_pToolTip->RelayEvent(msg);
    return CStatusBar::PreTranslateMessage(msg);
}

// With recreate the old control is destroyed first. After that a missing control is created, and
// the tool count decides: with 3 panes and 3 tools, tools 1 to 3 only get new rectangles, while a
// fresh control has 0 tools and gets one for each pane.
void AF_CStatusBar::SetupOrUpdateToolTipsToolTip(BOOL recreate) {
    if (!m_hWnd) return;
    if (recreate && m_pToolTip) {
        if (m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
        m_pToolTip.reset();
    }
    if (!m_pToolTip) {
        // The buffers are made once and outlive a recreated tooltip, whose text pointers refer to
        // them.
        if (!m_pTipBuffer) m_pTipBuffer = std::make_unique<WCHAR[]>(kTipBufferSize);
        if (!m_pNarrowTipBuffer) m_pNarrowTipBuffer = std::make_unique<char[]>(kTipBufferSize);
        m_pToolTip = std::make_unique<CToolTipCtrl>();
        if (!m_pToolTip->Create(this, 0)) {
            m_pToolTip.reset();
            return;
        }
    }
    const int panes = GetCount();
    if (m_pToolTip->GetToolCount() == panes && panes > 0) {
        for (int i = 0; i < panes; ++i) {
            CRect r;
            GetItemRect(i, &r);
            m_pToolTip->SetToolRect(this, static_cast<UINT_PTR>(i) + 1, &r);
        }
        return;
    }
    for (int i = 0; i < panes; ++i) {
        CRect r;
        GetItemRect(i, &r);
        // The callback value makes the control ask for the text when it needs it, so a tip follows
        // the pane's current text. Ids start at 1: pane 0 is tool 1, and OnToolTipText subtracts
        // the 1 again.
        m_pToolTip->AddTool(this, LPSTR_TEXTCALLBACKW, &r, static_cast<UINT_PTR>(i) + 1);
    }
}

BOOL AF_CStatusBar::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    if (result) *result = 0;
    if (!header) return TRUE;
    const bool narrow = header->code == TTN_NEEDTEXTA;
    CString tip;
    // Tools are keyed by pane index, since pane ids may repeat.
    const INT_PTR index = static_cast<INT_PTR>(header->idFrom) - 1;
    // Another tooltip's notification can arrive here too, and its idFrom would not be a pane
    // number, so the sender is compared first. Otherwise the tip stays empty.
    if (m_pToolTip && header->hwndFrom == m_pToolTip->m_hWnd && index >= 0 && index < m_paneItems.GetSize() &&
        index < GetCount() && m_paneItems[index])
        tip = m_paneItems[index]->GetTooltipText(*this, static_cast<int>(index));
    if (narrow) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
        info->lpszText = nullptr;
        if (tip.IsEmpty() || !m_pNarrowTipBuffer) return TRUE;
        const int units = std::min(tip.GetLength(), kTipChars);
        int bytes = ::WideCharToMultiByte(CP_ACP, 0, tip, units, m_pNarrowTipBuffer.get(), kTipChars, nullptr,
                                          nullptr);
        // The conversion gives 0 on failure; the clamp keeps the terminator's index within 0 to
        // 99.
        bytes = std::clamp(bytes, 0, kTipChars);
        m_pNarrowTipBuffer[bytes] = '\0';
        info->lpszText = m_pNarrowTipBuffer.get();
        return TRUE;
    }
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    info->lpszText = nullptr;
    if (tip.IsEmpty() || !m_pTipBuffer) return TRUE;
    const int units = std::min(tip.GetLength(), kTipChars);
    // The text is copied because tip dies on return, while the tooltip reads the pointer
    // afterwards.
    std::copy_n(static_cast<LPCWSTR>(tip), units, m_pTipBuffer.get());
    m_pTipBuffer[units] = u'\0';
    info->lpszText = m_pTipBuffer.get();
    return TRUE;
}

CString AF_CStatusBar::FormattedTime() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    std::tm tm{};
    // A tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. Weekdays
    // start with Sunday as 0 in both structures.
    tm.tm_year = now.wYear - 1900;
    tm.tm_mon = now.wMonth - 1;
    tm.tm_mday = now.wDay;
    tm.tm_hour = now.wHour;
    tm.tm_min = now.wMinute;
    tm.tm_sec = now.wSecond;
    tm.tm_wday = now.wDayOfWeek;
    WCHAR text[128];
    // wcsftime gives 0 when the result does not fit, and the buffer's content is then undefined,
    // so it is cleared.
    if (wcsftime(text, 128, m_strClockFormat, &tm) == 0) text[0] = u'\0';
    return CString(text);
}

void AF_CStatusBar::OnTimer(UINT_PTR) {
    // Negative when the bar has no clock pane; animated images are stepped all the same.
    const int clock = CommandToIndex(ID_INDICATOR_TIME);
    if (clock >= 0) SetPaneText(clock, FormattedTime(), TRUE);
    m_paneItems.UpdateAnyAutoAnimatedPaneItems(*this);
}

void AF_CStatusBar::OnUpdateIndicatorTime(CCmdUI* ui) {
    if (!ui) return;
    // Enabling clears the pane's disabled style, which Draw would show as grey text. The text
    // comes from the same function as the timer's.
    ui->Enable(TRUE);
    ui->SetText(FormattedTime());
}

void AF_CStatusBar::OnSize(UINT type, int cx, int cy) {
    // The base goes first, so that the control has laid out its panes before their rectangles are
    // read.
    CStatusBar::OnSize(type, cx, cy);
    m_paneItems.SetAllPaneItemRectangles(*this);
    // A size message can arrive before a tooltip exists; this test leaves its creation to
    // SetIndicators.
    if (m_paneItems.GetSize() > 0 && m_pToolTip) SetupOrUpdateToolTipsToolTip(FALSE);
}

void AF_CStatusBar::OnPaint() {
    // With no update region there is nothing to draw; otherwise the control's own painting runs
    // and asks for the owner-drawn panes.
    if (::GetUpdateRect(m_hWnd, nullptr, FALSE)) Default();
}
