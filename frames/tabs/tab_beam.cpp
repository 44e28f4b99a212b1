// The tab beam's state, resources, window class and the operations that add, remove, relabel
// and select tabs.
#include "frames/tabs/tab_beam.h"

#include <algorithm>

#include "mfc/exceptions.h"
#include "mfc/extension_module.h"
#include "mfc/window_dc.h"
#include "win32/kernel_strings.h"
#include "win32/system_metrics.h"

IMPLEMENT_DYNAMIC(Qv_CTabBeam, CWnd)

BEGIN_MESSAGE_MAP(Qv_CTabBeam, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_HSCROLL()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_MESSAGE(WM_CTLCOLORSCROLLBAR, &Qv_CTabBeam::OnCtlColorScrollbar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_NOTIFY_RANGE(TTN_SHOW, 0, 0xFFFF, &Qv_CTabBeam::OnToolTipShow)
END_MESSAGE_MAP()

CMapPtrToWord Qv_CTabBeam::_qvregmap(10);

namespace {

// The arrow bar's child window id within the beam.
constexpr UINT kArrowBarId = 100;
constexpr LPCWSTR kClassName = u"Qv_CTabBeam";

// The class background. Made when the class is first registered rather than at load time,
// and made again when the platform has dropped it (the tests reset the platform's objects).
HBRUSH ClassBrush() {
    static HBRUSH brush = nullptr;
    if (!brush || !::GetObjectType(brush)) brush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
    return brush;
}

}  // namespace

// Only the tab array exists after construction. Brushes, pens and fonts come from SetupResources,
// and the tooltip and arrow bar need the beam's window, so these pointers stay null until then.
Qv_CTabBeam::Qv_CTabBeam()
    : m_pBoldFont(nullptr),
      m_pNormalFont(nullptr),
      m_crCurrentText(RGB(0, 0, 0)),
      m_crOtherText(RGB(0, 0, 0)),
      m_crOrdinaryFill(RGB(0, 0, 0)),
      m_crSelectedFill(RGB(0, 0, 0)),
      m_crBackground(RGB(0, 0, 0)),
      m_pOrdinaryBrush(nullptr),
      m_pSelectedBrush(nullptr),
      m_pFrameBrush(nullptr),
      m_pShadowPen(nullptr),
      m_pTabs(new CObArray),
      m_nCount(0),
      m_nCurrent(-1),
      m_nFirstVisible(0),
      m_nPrevious(-1),
      m_nSlant(0),
      m_nArrowAreaWidth(0),
      m_nTabHeight(0),
      m_bArrowsShown(FALSE),
      m_eDisplayStyle(eAngledTabs),
      m_pArrowBar(nullptr),
      m_bResizeTabs(FALSE),
      m_bTextsShortened(FALSE),
      m_pNotifyWnd(nullptr),
      m_pTabMoveWnd(nullptr),
      m_bOwnDrag(FALSE),
      m_nDragScrollDirection(0),
      m_nDragScrollTimer(0),
      m_pToolTip(nullptr),
      m_nWidthTotal(0),
      m_nWidthFloor(0),
      m_nFontGeneration(1) {}

// The beam owns its tab records, so they go before the array that points to them. The tooltip and
// arrow bar windows are destroyed while their C++ objects still exist.
Qv_CTabBeam::~Qv_CTabBeam() {
    DestroyFonts();
    if (m_pToolTip) {
        if (m_pToolTip->m_hWnd) m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
    for (int i = 0; i < m_nCount; ++i) delete static_cast<Qv_CTabInfo*>(m_pTabs->GetAt(i));
    if (m_pArrowBar) {
        if (m_pArrowBar->m_hWnd) m_pArrowBar->DestroyWindow();
        delete m_pArrowBar;
    }
    delete m_pTabs;
    delete m_pShadowPen;
    delete m_pOrdinaryBrush;
    delete m_pSelectedBrush;
    delete m_pFrameBrush;
}

// ---- creation ------------------------------------------------------------------------------

BOOL Qv_CTabBeam::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style &= ~static_cast<DWORD>(0x0003);
    return CWnd::PreCreateWindow(cs);
}

// SetupResources must come before the resize and the arrow bar, as it supplies the tab height and
// the arrow area's width. WM_CREATE has already run inside CWnd::Create; OnCreate leaves this
// set-up alone for a beam that is not in _qvregmap.
BOOL Qv_CTabBeam::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD | WS_CLIPSIBLINGS, rect, parent, id)) return FALSE;
    SetupResources();
    // Replaces the height CreateFonts derived from the font: a rounded beam 30 pixels high gets
    // tabs of 28.
    if (m_eDisplayStyle == eRoundedTabs) m_nTabHeight = (rect.bottom - rect.top) - 2;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.right - rect.left, m_nTabHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateArrowBar();
    EnableToolTips(TRUE);
    return TRUE;
}

int Qv_CTabBeam::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) return -1;
    // A beam whose window is made again keeps its tooltip object; the window went with the old one.
    if (!m_pToolTip) m_pToolTip = new AF_CBitmapDisplayToolTip;
    if (!m_pToolTip->m_hWnd && m_pToolTip->Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX)) {
        // Setting a maximum width lets the tip break lines; the large value keeps it from wrapping
        // by itself. The delays below are in milliseconds, so a tip appears after a fifth of a
        // second.
        m_pToolTip->SetMaxTipWidth(32767);
        m_pToolTip->SetDelayTime(TTDT_AUTOPOP, 32767);
        m_pToolTip->SetDelayTime(TTDT_INITIAL, 200);
        m_pToolTip->SetDelayTime(TTDT_RESHOW, 200);
    }
    RegisterAsDropTarget();
    // A beam made through the window class gets at creation what Create gives the others.
    WORD registered = 0;
    // The map holds only beams made by WndProcHook. Those never pass through Create, so their
    // fonts, brushes and arrow bar are made here.
    if (_qvregmap.Lookup(this, registered)) SetUpFromWindow();
    return 0;
}

void Qv_CTabBeam::OnDestroy() {
    // A window made again later registers afresh.
    m_dropTarget.Revoke();
    // The drag-scroll timer belongs to the window that is going away, while the beam object may
    // live on and get another.
    StopDragScroll();
    m_nTipTab = -1;
    CWnd::OnDestroy();
}

// Does the part of Create that follows the window's creation, taking the size from the existing
// window. The rounded height is stored after SetupResources, which would otherwise overwrite it
// with the font's height.
void Qv_CTabBeam::SetUpFromWindow() {
    SetupResources();
    CRect window;
    GetWindowRect(&window);
    int height = m_eDisplayStyle == eRoundedTabs ? window.Height() - 2 : m_nTabHeight;
    if (m_eDisplayStyle == eRoundedTabs) m_nTabHeight = height;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CreateArrowBar();
}

// Can be called again: the object is made once, its window whenever there is none. It starts
// disabled, and UpdateArrowBar enables it once there are tabs.
void Qv_CTabBeam::CreateArrowBar() {
    if (!m_pArrowBar) m_pArrowBar = new CScrollBar;
    if (!m_pArrowBar->m_hWnd) {
        CRect client;
        GetClientRect(&client);
        m_pArrowBar->Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 0, m_nArrowAreaWidth - 1, client.bottom), this,
                            kArrowBarId);
        ::EnableWindow(m_pArrowBar->m_hWnd, FALSE);
    }
}

// May run again for a beam made anew, so each old GDI object is deleted before its replacement.
// The fill colours must be set before CreateBrushes, which reads them, and m_nSlant before the
// width floor is summed.
void Qv_CTabBeam::SetupResources() {
    m_crCurrentText = RGB(0, 0, 0);
    m_crOtherText = RGB(0, 0, 0);
    m_crOrdinaryFill = ::GetSysColor(COLOR_BTNFACE);
    m_crSelectedFill = ::GetSysColor(COLOR_WINDOW);
    m_crBackground = ::GetSysColor(m_eDisplayStyle == eRoundedTabs ? COLOR_BTNSHADOW : COLOR_SCROLLBAR);
    CreateBrushes();
    delete m_pFrameBrush;
    m_pFrameBrush = new CBrush;
    m_pFrameBrush->CreateSolidBrush(RGB(0, 0, 0));
    delete m_pShadowPen;
    m_pShadowPen = new CPen;
    m_pShadowPen->CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    m_nSlant = m_eDisplayStyle == eRoundedTabs ? 0 : 7;
    m_bArrowsShown = TRUE;
    m_nArrowAreaWidth = 2 * ::GetSystemMetrics(SM_CXHSCROLL) + 1;
    CreateFonts();
    // The least width a tab can take depends on the slant.
    m_nWidthFloor = 0;
    // Summed afresh because SetWidth only applies differences, which hold for one slant. With
    // slant 7 a tab counts for at most 17, so widths 60 and 12 give 17 + 12 = 29.
    for (int i = 0; i < m_nCount; ++i) m_nWidthFloor += std::min(GetTab(i)->m_nWidth, 10 + m_nSlant);
}

void Qv_CTabBeam::CreateBrushes() {
    delete m_pOrdinaryBrush;
    delete m_pSelectedBrush;
    m_pOrdinaryBrush = new CBrush;
    m_pOrdinaryBrush->CreateSolidBrush(m_crOrdinaryFill);
    m_pSelectedBrush = new CBrush;
    m_pSelectedBrush->CreateSolidBrush(m_crSelectedFill);
}

// Makes the 8-point fonts and takes the tab height from the normal one. The height overwrites
// m_nTabHeight, so callers with rounded tabs set theirs afterwards.
void Qv_CTabBeam::CreateFonts() {
    DestroyFonts();
    int dpi = 96;
    if (m_hWnd) {
        CClientDC dc(this);
        dpi = dc.GetDeviceCaps(LOGPIXELSY);
    }
    // A negative height asks for character height without internal leading. At 96 dpi, 8 * 96 / 72
    // = 10.67 rounds to 11, giving -11; without a window 96 dpi is assumed.
    int height = -::MulDiv(8, dpi, 72);
    m_pNormalFont = new CFont;
    m_pNormalFont->CreateFont(height, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0x12, 0, 0x20, u"Arial");
    m_pBoldFont = new CFont;
    m_pBoldFont->CreateFont(height, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0x12, 0, 0x20, u"Arial");
    TEXTMETRICW metrics{};
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, m_pNormalFont->m_hObject);
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    m_nTabHeight = metrics.tmHeight + 2;
    // Widths measured in the old fonts no longer count.
    ++m_nFontGeneration;
    // Each tab has to be measured again, since a new font can change its width even when its text
    // stays the same.
    for (int i = 0; i < m_nCount; ++i) MarkDirty(*GetTab(i));
}

void Qv_CTabBeam::DestroyFonts() {
    delete m_pBoldFont;
    delete m_pNormalFont;
    // Cleared as well as deleted, because MeasureTab tests the font pointers and CreateFonts calls
    // this before making new ones.
    m_pBoldFont = nullptr;
    m_pNormalFont = nullptr;
}

LRESULT Qv_CTabBeam::OnCtlColorScrollbar(WPARAM, LPARAM lParam) {
    // Only the beam's own arrow bar gets the selected-tab brush. The brush stays the beam's, so
    // the receiver must not delete it.
    if (m_pArrowBar && m_pSelectedBrush && reinterpret_cast<HWND>(lParam) == m_pArrowBar->m_hWnd)
        return reinterpret_cast<LRESULT>(m_pSelectedBrush->m_hObject);
    return Default();
}

BOOL Qv_CTabBeam::OnEraseBkgnd(CDC* dc) { return CWnd::OnEraseBkgnd(dc); }

// ---- the window class ----------------------------------------------------------------------

LPCWSTR Qv_CTabBeam::RegisterClassW() {
    WNDCLASSW wc{};
    HINSTANCE instance = AfxGetInstanceHandle();
    // A class that is already registered is left as it is, so this can be called before each
    // window is made.
    if (::GetClassInfoW(instance, kClassName, &wc)) return kClassName;
    // Without this style Windows sends no double-click messages and the beam's WM_LBUTTONDBLCLK
    // handler would not run.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Qv_CTabBeam::WndProcHook;
    wc.hInstance = instance;
    wc.hbrBackground = ClassBrush();
    wc.lpszClassName = kClassName;
    if (!::RegisterClassW(&wc)) AfxThrowResourceException();
    return kClassName;
}

// Fails while a window of the class still exists. Windows frees the class brush along with the
// class, which is why ClassBrush checks its handle before using it again.
void Qv_CTabBeam::UnregisterClassW() { ::UnregisterClassW(kClassName, AfxGetInstanceHandle()); }

LRESULT Qv_CTabBeam::WndProcHook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The first message of a window of the class: from here on its beam handles it.
    auto* beam = new Qv_CTabBeam;
    // Attach comes before the message is passed on, so that MFC finds this beam for the handle.
    // The map entry must also be there before WM_CREATE, as OnCreate looks for it.
    beam->Attach(hwnd);
    _qvregmap.SetAt(beam, 1);
    ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxGetAfxWndProc()));
    // The message that brought the window here is handled too, not lost; later ones go straight to
    // MFC's procedure, so one window gets one beam.
    return AfxWndProc(hwnd, msg, wParam, lParam);
}

// A beam made by WndProcHook has no other owner and deletes itself with its window; one made by a
// caller stays the caller's. The key goes first, since a later beam could be allocated at the same
// address. Nothing may touch the object after the delete.
void Qv_CTabBeam::PostNcDestroy() {
    WORD registered = 0;
    if (_qvregmap.Lookup(this, registered)) {
        _qvregmap.RemoveKey(this);
        delete this;
    }
}

// ---- tabs ----------------------------------------------------------------------------------

Qv_CTabInfo* Qv_CTabBeam::GetTab(int index) const {
    // The lookups by index rely on this check. A -1 from FindTab ends here too, so an unknown data
    // object raises the exception rather than reading outside the array.
    if (index < 0 || index >= m_pTabs->GetSize()) AfxThrowInvalidArgException();
    return static_cast<Qv_CTabInfo*>(m_pTabs->GetAt(index));
}

// Compares pointers and gives the first match, so a null argument finds the first tab without
// data.
int Qv_CTabBeam::FindTab(CObject* data) const {
    for (int i = 0; i < m_nCount; ++i)
        if (GetTab(i)->m_pData == data) return i;
    return -1;
}

// Tab widths must change through here, or the two running sums drift from the tabs. With slant 7,
// going from 60 to 12 takes 48 off the total and 5 off the floor, since the floor share falls from
// 17 to 12.
void Qv_CTabBeam::SetWidth(Qv_CTabInfo& tab, int width) {
    m_nWidthTotal += static_cast<long long>(width) - tab.m_nWidth;
    m_nWidthFloor += static_cast<long long>(std::min(width, 10 + m_nSlant)) - std::min(tab.m_nWidth, 10 + m_nSlant);
    tab.m_nWidth = width;
}

// m_dirty holds bare pointers, so a tab must be erased from it before it is deleted, as DeleteTab
// does. Marking twice is harmless if the set already has the tab.
void Qv_CTabBeam::MarkDirty(Qv_CTabInfo& tab) {
    tab.m_bDirty = true;
    m_dirty.insert(&tab);
}

// Both the tab that loses the selection and the one that gains it are marked, because the bold
// font of the current tab changes its width. The range checks allow -1 for no current tab.
void Qv_CTabBeam::SetCurrent(int index) {
    if (index == m_nCurrent) return;
    if (m_nCurrent >= 0 && m_nCurrent < m_nCount) MarkDirty(*GetTab(m_nCurrent));
    m_nCurrent = index;
    if (m_nCurrent >= 0 && m_nCurrent < m_nCount) MarkDirty(*GetTab(m_nCurrent));
}

// Adds up text, padding, bitmap and slant: in an angled beam, text of 43 pixels with a 16-pixel
// bitmap gives 43 + 10 + 16 + 7 = 76. Rounded tabs take the wider of their two lines.
int Qv_CTabBeam::MeasureTab(CDC& dc, Qv_CTabInfo& tab, bool bold) {
    // Full lines are measured once per font generation; shortened ones at every step.
    bool full = tab.m_bLinesFromFull;
    Qv_CTabInfo::Measured& m = tab.m_measured;
    if (m.generation != m_nFontGeneration) m = Qv_CTabInfo::Measured{m_nFontGeneration};
    auto extent = [&](const CString& text, CFont* font) {
        CFont* old = font ? dc.SelectObject(font) : nullptr;
        int cx = dc.GetTextExtent(text).cx;
        if (old) dc.SelectObject(old);
        return cx;
    };
    int first;
    if (full) {
        // Bold and normal widths are kept apart, so moving the selection back and forth needs no
        // new measuring. A negative value means not measured yet.
        int& cached = bold ? m.firstBold : m.firstNormal;
        if (cached < 0) cached = extent(tab.m_strFirstLine, bold ? m_pBoldFont : m_pNormalFont);
        first = cached;
    } else {
        first = extent(tab.m_strFirstLine, bold ? m_pBoldFont : m_pNormalFont);
    }
    int measured = first;
    if (m_eDisplayStyle == eRoundedTabs) {
        int second;
        if (full) {
            // The second line is measured in the normal font even for the current tab, so one
            // cached width is enough.
            if (m.second < 0) m.second = extent(tab.m_strSecondLine, m_pNormalFont);
            second = m.second;
        } else {
            second = extent(tab.m_strSecondLine, m_pNormalFont);
        }
        measured = std::max(measured, second);
    }
    int bitmap = 0;
    if (tab.m_bitmap.m_hObject) {
        BITMAP bm{};
        if (tab.m_bitmap.GetBitmap(&bm)) bitmap = bm.bmWidth;
    }
    return measured + 10 + bitmap + m_nSlant;
}

// Measures in bold when the tab is current, so m_nCurrent must be up to date before the call.
void Qv_CTabBeam::AdjustTabSize(int index) {
    Qv_CTabInfo* tab = GetTab(index);
    CClientDC dc(this);
    SetWidth(*tab, MeasureTab(dc, *tab, index == m_nCurrent));
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void Qv_CTabBeam::UpdateArrowBar() {
    if (!m_pArrowBar || !m_pArrowBar->m_hWnd) return;
    // The range follows the tab count, so this has to run after each insertion or removal; an
    // empty beam gets a disabled bar.
    m_pArrowBar->SetScrollRange(0, m_nCount);
    ::EnableWindow(m_pArrowBar->m_hWnd, m_nCount != 0);
}

// Appends the tab, or puts it at the current index, where it becomes the current tab because
// m_nCurrent stays put. A negative width asks for the width to be measured. A given bitmap handle
// passes to the tab, so the caller must not delete it.
void Qv_CTabBeam::InsertTab(BOOL atCurrent, LPCWSTR text, CObject* data, BOOL ownsData, int width, HMENU menu,
                            HBITMAP bitmap) {
    auto* tab = new Qv_CTabInfo;
    tab->SetText(CString(text));
    tab->m_pData = data;
    tab->m_bOwnsData = ownsData;
    tab->m_nWidth = 0;
    tab->m_hMenu = menu;
    if (bitmap) tab->m_bitmap.Attach(bitmap);
    // Starts from width 0, so the full value enters the sums. A width of -1 is counted for the
    // moment and cancelled later: a measured 60 then adds 61, leaving 60.
    SetWidth(*tab, width);
    MarkDirty(*tab);
    bool wasCurrent = m_nCurrent >= 0;
    int index;
    if (wasCurrent && atCurrent) {
        index = m_nCurrent;
        m_pTabs->InsertAt(index, tab);
    } else {
        index = static_cast<int>(m_pTabs->Add(tab));
    }
    ++m_nCount;
    if (wasCurrent && atCurrent) MarkDirty(*GetTab(m_nCurrent + 1));  // the old current tab, one to the right
    if (!wasCurrent) {
        // The count is already raised here; otherwise SetCurrent would find the new index out of
        // range and not mark the tab.
        SetCurrent(m_nCount - 1);
        m_nPrevious = m_nCurrent;
    }
    // Measured once it is known whether it is current: the current tab is drawn in bold.
    if (width < 0) AdjustTabSize(index);
    if (m_bResizeTabs) {
        RestoreTabsToOriginal();
        DetermineTextForTabs();
    }
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateArrowBar();
}

// Removes the tab from the array, the dirty set and the width sums before freeing it, then moves
// the stored indices so that they still refer to the same tabs.
void Qv_CTabBeam::DeleteTab(int index) {
    // Checked first, so that a bad index leaves current, first visible and previous alone.
    Qv_CTabInfo* tab = GetTab(index);
    if (index == m_nCurrent) {
        // Deleting tab 1 of three selects the former tab 2, now at index 1; deleting the last one,
        // index 2, goes back to tab 0.
        int next = index + 1 < m_nCount ? index : 0;  // the follower takes index i after the removal
        m_dirty.erase(tab);
        // Set to -1 before SetCurrent: the follower often gets the same index, and SetCurrent
        // would return early without marking it for measuring in bold.
        m_nCurrent = -1;
        m_pTabs->RemoveAt(index);
        --m_nCount;
        if (m_nCount > 0) SetCurrent(next);
        m_nFirstVisible = m_nCount > 0 ? next : 0;
    } else {
        // The same tab stays current and only its index moves, so SetCurrent, which would mark
        // tabs, is not used.
        if (index < m_nCurrent) --m_nCurrent;
        m_dirty.erase(tab);
        m_pTabs->RemoveAt(index);
        --m_nCount;
    }
    if (m_nCurrent >= 0 && m_nCurrent < m_nFirstVisible) --m_nFirstVisible;
    m_nFirstVisible = std::clamp(m_nFirstVisible, 0, std::max(m_nCount - 1, 0));
    // The tab has left the array but its width is still in both sums; setting it to 0 takes it
    // out.
    SetWidth(*tab, 0);
    delete tab;
    if (m_bResizeTabs && m_nCount > 0) {
        RestoreTabsToOriginal();
        DetermineTextForTabs();
    }
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
    UpdateArrowBar();
    // Keeps the previous tab in step: with current 2 and previous 3, deleting tab 1 gives current
    // 1 and previous 2. When the previous tab itself goes, the current one stands in for it.
    if (m_nPrevious == index)
        m_nPrevious = m_nCurrent;
    else if (m_nPrevious > index)
        --m_nPrevious;
    if (m_nPrevious >= m_nCount) m_nPrevious = 0;
    if (m_nCount == 0) {
        m_nCurrent = -1;
        m_nPrevious = -1;
    }
}

void Qv_CTabBeam::SetCurSel(int index) {
    // Checked before anything changes: an index beyond the tabs is ignored, a negative one
    // raises the invalid-argument exception.
    if (index >= m_nCount) return;
    Qv_CTabInfo* tab = GetTab(index);
    int old = m_nCurrent;
    m_nPrevious = m_nCurrent;
    SetCurrent(index);
    // Selecting an unmarked tab clears the other marks, while selecting one that is already marked
    // keeps the whole marked group.
    if (!tab->m_bMarked)
        for (int i = 0; i < m_nCount; ++i) GetTab(i)->m_bMarked = FALSE;
    tab->m_bMarked = TRUE;
    // Scrolls only when needed: a tab left of the view becomes the first visible one, and one at
    // or past the last visible tab gets a newly computed first. Selecting the current tab again
    // without scrolling skips the layout and repaint.
    if (m_nCurrent < m_nFirstVisible)
        m_nFirstVisible = m_nCurrent;
    else if (m_nCurrent >= CalcLastVisibleTab())
        m_nFirstVisible = CalcFirstVisibleTab(m_nCurrent);
    else if (index == old)
        return;
    RestoreTabsToOriginal();
    DetermineTextForTabs();
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

void Qv_CTabBeam::SetTabText(int index, CString text) {
    Qv_CTabInfo* tab = GetTab(index);
    // Unchanged text costs no measuring or repaint. The comparison uses the full text, as the
    // lines on display may be shortened.
    if (tab->m_strFullText.Compare(text) == 0) return;
    tab->SetText(text);
    MarkDirty(*tab);
    AdjustTabSize(index);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Unlike the form by index, this measures and repaints even when the text is the same. Data that
// no tab has raises the invalid-argument exception through GetTab.
void Qv_CTabBeam::SetTabText(CObject* data, CString text) {
    int index = FindTab(data);
    Qv_CTabInfo* tab = GetTab(index);
    tab->SetText(text);
    MarkDirty(*tab);
    AdjustTabSize(index);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// Gives the full text even while the tab shows a shortened one.
CString Qv_CTabBeam::GetTabText(int index) const { return GetTab(index)->m_strFullText; }

CString Qv_CTabBeam::GetTabText(CObject* data) const { return GetTab(FindTab(data))->m_strFullText; }

void Qv_CTabBeam::SetTabBitmap(int index, HBITMAP bitmap) {
    Qv_CTabInfo* tab = GetTab(index);
    // Must come before DeleteObject: for the handle already in use, the next line would destroy
    // the bitmap about to be attached.
    if (tab->m_bitmap.m_hObject == bitmap) return;
    // The tab owns its bitmap, so handles fetched earlier with GetTabBitmap are invalid from here
    // on. A null argument just removes the image, and the tab gets narrower by its width.
    tab->m_bitmap.DeleteObject();
    if (bitmap) tab->m_bitmap.Attach(bitmap);
    MarkDirty(*tab);
    AdjustTabSize(index);
    if (m_hWnd) ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// The tab keeps ownership: the caller must not delete the handle or hold it past the next
// SetTabBitmap or the tab's removal.
HBITMAP Qv_CTabBeam::GetTabBitmap(int index) const { return static_cast<HBITMAP>(GetTab(index)->m_bitmap.m_hObject); }
