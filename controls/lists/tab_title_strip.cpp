/*
 * Runs a header strip in which each item's tab position is both the start of its field and the
 * place of its separator. A press on a separator records its index and limits and captures the
 * mouse; moves then shift an inverted line, and the release writes the line's position to the
 * item, repaints and notifies. Losing the capture removes the line and leaves the items as they
 * were. The drag members carry this state from one mouse message to the next.
 */
#include "controls/lists/tab_title_strip.h"

#include "controls/lists/tab_title_rules.h"
#include "mfc/exceptions.h"

namespace qv {

namespace {

// Marks that no drag line is drawn. It lies left of the window, so inverting a narrow line there
// changes nothing on screen.
constexpr int kNoLine = -20;

}  // namespace

BEGIN_MESSAGE_MAP(TabTitleStrip, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

TabTitleStrip::TabTitleStrip(const TabTitleMetrics& metrics)
    : m_metrics(metrics),
      m_nDragStartX(0),
      m_pSendMsgTo(nullptr),
      m_strClassName(AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, nullptr, nullptr, nullptr)),
      m_penHighlight(PS_SOLID, 0, ::GetSysColor(COLOR_3DHILIGHT)),
      m_penShadow(PS_SOLID, 0, ::GetSysColor(COLOR_3DSHADOW)),
      m_brFace(::GetSysColor(COLOR_3DFACE)),
      m_bDragging(FALSE),
      m_nDragIndex(-1),
      m_nLeftLimit(0),
      m_nRightLimit(0),
      m_hSizeCursor(::LoadCursorW(nullptr, IDC_SIZEWE)),
      m_hArrowCursor(::LoadCursorW(nullptr, IDC_ARROW)),
      m_nLastLineX(kNoLine),
      m_nLastLineY(kNoLine) {}

TabTitleStrip::~TabTitleStrip() {
    // The array holds bare pointers, so the items have to be deleted one by one.
    for (INT_PTR i = 0; i < m_Items.GetSize(); ++i) delete m_Items.GetAt(i);
    m_Items.RemoveAll();
}

BOOL TabTitleStrip::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    BOOL created = CWnd::CreateEx(0, m_strClassName, u" ", style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id);
    // A notify window set before creation is kept; otherwise the parent takes that role. Its font
    // is then passed to the strip.
    if (!m_pSendMsgTo) m_pSendMsgTo = parent;
    if (created && m_pSendMsgTo && m_pSendMsgTo->GetSafeHwnd()) {
        LRESULT font = m_pSendMsgTo->SendMessage(WM_GETFONT);
        SendMessage(WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    }
    return created;
}

void TabTitleStrip::Repaint() {
    // Items can be added or changed before the window exists; the first paint then shows them.
    if (!GetSafeHwnd()) return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

int TabTitleStrip::AddItem(CString text, int tabPos) {
    const int index = static_cast<int>(m_Items.Add(NewItem(text, tabPos)));
    Repaint();
    return index;
}

int TabTitleStrip::SetItemGrow(CString text, int tabPos, int index) {
    if (index < 0 || index > GetItemCount()) AfxThrowInvalidArgException();
    if (index == GetItemCount()) {
        m_Items.Add(NewItem(text, tabPos));
    } else {
        // The slot owns its item, so the old one is deleted before its pointer is overwritten.
        delete m_Items.GetAt(index);
        m_Items.SetAt(index, NewItem(text, tabPos));
    }
    Repaint();
    return index;
}

void TabTitleStrip::SetItemText(CString text, int index) {
    if (index < 0) AfxThrowInvalidArgException();
    // An index past the end is ignored, whereas a negative one throws.
    if (index >= GetItemCount()) return;
    Item(index)->m_strText = text;
    Repaint();
}

void TabTitleStrip::SetItemTabPos(int tabPos, int index) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= GetItemCount()) return;
    Item(index)->m_nTabPos = tabPos;
    // Without a window the new position is stored, but nothing is painted or sent.
    if (!GetSafeHwnd()) return;
    Repaint();
    // A bar attached to no window yet has no one to tell.
    if (m_pSendMsgTo && ::IsWindow(m_pSendMsgTo->GetSafeHwnd()))
        m_pSendMsgTo->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AF_TABTITLE_CHANGED, 0), 0);
}

int TabTitleStrip::GetTabArray(CWordArray* tabs) {
    const int count = GetItemCount();
    // A null array asks for the count alone.
    if (!tabs) return count;
    for (int k = 0; k < count; ++k) tabs->SetAtGrow(k, static_cast<WORD>(Item(k)->m_nTabPos));
    // Cuts off entries left over from a longer array.
    tabs->SetSize(count);
    return count;
}

std::vector<int> TabTitleStrip::Positions() const {
    std::vector<int> positions;
    for (int k = 0; k < GetItemCount(); ++k) positions.push_back(Item(k)->m_nTabPos);
    return positions;
}

BOOL TabTitleStrip::IsPointOverASeperator(CPoint* point, int* index) {
    if (!point) return FALSE;
    const std::vector<int> positions = Positions();
    const int hit = tab_title::SeparatorAt(positions, point->x, m_metrics.grip);
    // On a miss the caller's index keeps its value.
    if (hit < 0) return FALSE;
    if (index) *index = hit;
    return TRUE;
}

// ---- painting -------------------------------------------------------------------------------

void TabTitleStrip::OnPaint() {
    CPaintDC dc(this);
    // The parent is asked at each paint, so a changed parent font shows at the next one.
    HFONT font = GetParent() ? reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT)) : nullptr;
    HGDIOBJ oldFont = font ? dc.SelectObject(static_cast<HGDIOBJ>(font)) : nullptr;
    CRect client;
    GetClientRect(&client);
    // The frame fills the whole client area and so must come before the captions.
    DrawMainFrame(&dc, &client);
    DrawFieldText(&dc, &client);
    if (oldFont) dc.SelectObject(oldFont);
}

void TabTitleStrip::DrawMainFrame(CPaintDC* dc, CRect* client) {
    dc->FillRect(client, &m_brFace);
    CPen* old = dc->SelectObject(&m_penHighlight);
    // Light along the top and left, and shadow along the right and bottom, make the strip look
    // raised.
    dc->MoveTo(client->right, client->top);
    dc->LineTo(client->left, client->top);
    dc->LineTo(client->left, client->bottom);
    dc->SelectObject(&m_penShadow);
    dc->MoveTo(client->right - 1, client->top + 1);
    dc->LineTo(client->right - 1, client->bottom - 1);
    dc->LineTo(client->left + 1, client->bottom - 1);
    dc->SelectObject(old);
}

void TabTitleStrip::DrawFieldText(CPaintDC* dc, CRect* client) {
    const int count = GetItemCount();
    for (int k = 0; k < count; ++k) {
        // A field whose successor starts at or before its own position has no width. With
        // positions 0, 40, 40, field 1 is skipped and field 2 draws the one visible separator.
        if (k + 1 < count && Item(k)->m_nTabPos >= Item(k + 1)->m_nTabPos) continue;
        DrawField(dc, client, k);
    }
}

void TabTitleStrip::DrawField(CPaintDC* dc, CRect* client, int index) {
    // The first field starts at the client edge whatever its stored position.
    const int left = index == 0 ? client->left : Item(index)->m_nTabPos;
    const int right = index + 1 < GetItemCount() ? Item(index + 1)->m_nTabPos : client->right;
    dc->SetBkMode(TRANSPARENT);
    CRect text(left + m_metrics.textInset, client->top, right - m_metrics.textInset, client->bottom);
    dc->DrawText(Item(index)->m_strText, &text, DT_SINGLELINE | DT_VCENTER);
    if (index < 1) return;
    CPen* old = dc->SelectObject(&m_penShadow);
    // Shadow one pixel before the position and highlight one pixel after it form a groove around
    // the separator.
    dc->MoveTo(left - 1, client->top + 1);
    dc->LineTo(left - 1, client->bottom - 1);
    dc->SelectObject(&m_penHighlight);
    dc->MoveTo(left + 1, client->top);
    dc->LineTo(left + 1, client->bottom - 2);
    dc->SelectObject(old);
}

// ---- dragging -------------------------------------------------------------------------------

void TabTitleStrip::InvertLine(CDC& dc, int x) {
    CRect client;
    GetClientRect(&client);
    // Inverting the same strip twice restores its pixels, so one call both draws and erases. With
    // halfLine 1 and x 50 it covers columns 49 and 50.
    dc.PatBlt(x - m_metrics.halfLine, client.top, 2 * m_metrics.halfLine, client.Height(), DSTINVERT);
}

void TabTitleStrip::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        ::SetCursor(IsPointOverASeperator(&point, nullptr) ? m_hSizeCursor : m_hArrowCursor);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    ::SetCursor(m_hSizeCursor);
    CRect client;
    GetClientRect(&client);
    // Must run before the limits are read, as an override may switch the drag to another
    // separator.
    FollowDrag(point, client);
    const tab_title::DragRange drag{m_nDragIndex, m_nLeftLimit, m_nRightLimit};
    // Outside the limits the line stays at its last allowed place, which is also where a release
    // puts the separator.
    if (!drag.Contains(point.x)) return;
    CWindowDC dc(this);
    // Erases the previous line. On the first move that is kNoLine, so only the new line appears.
    InvertLine(dc, m_nLastLineX);
    InvertLine(dc, point.x);
    m_nLastLineX = point.x;
    m_nLastLineY = point.y;
    CWnd::OnMouseMove(nFlags, point);
}

void TabTitleStrip::OnLButtonDown(UINT nFlags, CPoint point) {
    int index = -1;
    if (IsPointOverASeperator(&point, &index)) {
        CRect client;
        GetClientRect(&client);
        m_nDragStartX = point.x;
        const tab_title::DragRange drag = tab_title::RangeOf(Positions(), index, client.right);
        m_nDragIndex = index;
        m_nLeftLimit = drag.left;
        m_nRightLimit = drag.right;
        ::SetCapture(m_hWnd);
        m_bDragging = TRUE;
    }
    // Until a move draws a line, kNoLine tells the release that there is nothing to store, so a
    // plain click moves no separator.
    m_nLastLineX = kNoLine;
    m_nLastLineY = kNoLine;
    CWnd::OnLButtonDown(nFlags, point);
}

void TabTitleStrip::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        m_bDragging = FALSE;  // before the release, whose WM_CAPTURECHANGED must not cancel
        ::ReleaseCapture();
        // Uses the line's position, not the release point, which may lie beyond the limits.
        if (m_nLastLineX != kNoLine) SetItemTabPos(m_nLastLineX, m_nDragIndex);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void TabTitleStrip::CancelDrag() {
    m_bDragging = FALSE;
    if (m_nLastLineX != kNoLine) {
        CWindowDC dc(this);
        // The second inversion removes the line; no item has been changed yet.
        InvertLine(dc, m_nLastLineX);
    }
    m_nLastLineX = kNoLine;
    m_nLastLineY = kNoLine;
}

// Another window took the mouse in the middle of a drag: the drag ends, its line goes and
// nothing moves.
void TabTitleStrip::OnCaptureChanged(CWnd* pWnd) {
    if (m_bDragging && pWnd != this) CancelDrag();
    CWnd::OnCaptureChanged(pWnd);
}

}  // namespace qv
