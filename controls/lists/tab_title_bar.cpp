#include "controls/lists/tab_title_bar.h"

#include "controls/lists/tab_title_rules.h"
#include "mfc/exceptions.h"

namespace {

constexpr int kNoLine = -20;
constexpr int kGrip = 2;       // a separator is hit within one pixel of it
constexpr int kHalfLine = 1;   // the drag line is two pixels wide

}  // namespace

BEGIN_MESSAGE_MAP(AF_CTabTitleBar, CWnd)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

AF_CTabTitleBar::AF_CTabTitleBar()
    : m_nDragStartX(0),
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

AF_CTabTitleBar::~AF_CTabTitleBar() {
    for (INT_PTR i = 0; i < m_Items.GetSize(); ++i) delete m_Items.GetAt(i);
    m_Items.RemoveAll();
}

BOOL AF_CTabTitleBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    BOOL created = CWnd::CreateEx(0, m_strClassName, u" ", style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id);
    if (!m_pSendMsgTo) m_pSendMsgTo = parent;
    if (created && m_pSendMsgTo && m_pSendMsgTo->GetSafeHwnd()) {
        LRESULT font = m_pSendMsgTo->SendMessage(WM_GETFONT);
        SendMessage(WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    }
    return created;
}

void AF_CTabTitleBar::Repaint() {
    if (!GetSafeHwnd()) return;
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    ::UpdateWindow(m_hWnd);
}

int AF_CTabTitleBar::AddItem(CString text, int tabPos) {
    const int index = static_cast<int>(m_Items.Add(new AF_CTabTitleItem(text, tabPos)));
    Repaint();
    return index;
}

int AF_CTabTitleBar::SetItemGrow(CString text, int tabPos, int index) {
    if (index < 0 || index > GetItemCount()) AfxThrowInvalidArgException();
    if (index == GetItemCount()) {
        m_Items.Add(new AF_CTabTitleItem(text, tabPos));
    } else {
        delete m_Items.GetAt(index);
        m_Items.SetAt(index, new AF_CTabTitleItem(text, tabPos));
    }
    Repaint();
    return index;
}

void AF_CTabTitleBar::SetItemText(CString text, int index) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= GetItemCount()) return;
    Item(index)->m_strText = text;
    Repaint();
}

void AF_CTabTitleBar::SetItemTabPos(int tabPos, int index) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= GetItemCount()) return;
    Item(index)->m_nTabPos = tabPos;
    if (!GetSafeHwnd()) return;
    Repaint();
    // A bar attached to no window yet has no one to tell.
    if (m_pSendMsgTo && ::IsWindow(m_pSendMsgTo->GetSafeHwnd()))
        m_pSendMsgTo->SendMessage(WM_COMMAND, MAKEWPARAM(ID_AF_TABTITLE_CHANGED, 0), 0);
}

int AF_CTabTitleBar::GetTabArray(CWordArray* tabs) {
    const int count = GetItemCount();
    if (!tabs) return count;
    for (int k = 0; k < count; ++k) tabs->SetAtGrow(k, static_cast<WORD>(Item(k)->m_nTabPos));
    tabs->SetSize(count);
    return count;
}

void AF_CTabTitleBar::SetTabArray(CWordArray& tabs) {
    if (tabs.GetSize() < GetItemCount()) AfxThrowInvalidArgException();
    for (int k = 0; k < GetItemCount(); ++k) Item(k)->m_nTabPos = tabs.GetAt(k);
}

std::vector<int> AF_CTabTitleBar::Positions() const {
    std::vector<int> positions;
    for (int k = 0; k < GetItemCount(); ++k) positions.push_back(Item(k)->m_nTabPos);
    return positions;
}

BOOL AF_CTabTitleBar::IsPointOverASeperator(CPoint* point, int* index) {
    if (!point) return FALSE;
    const std::vector<int> positions = Positions();
    const int hit = qv::tab_title::SeparatorAt(positions, point->x, kGrip);
    if (hit < 0) return FALSE;
    if (index) *index = hit;
    return TRUE;
}

// ---- painting -------------------------------------------------------------------------------

void AF_CTabTitleBar::OnPaint() {
    CPaintDC dc(this);
    HFONT font = GetParent() ? reinterpret_cast<HFONT>(GetParent()->SendMessage(WM_GETFONT)) : nullptr;
    HGDIOBJ oldFont = font ? dc.SelectObject(static_cast<HGDIOBJ>(font)) : nullptr;
    CRect client;
    GetClientRect(&client);
    DrawMainFrame(&dc, &client);
    DrawFieldText(&dc, &client);
    if (oldFont) dc.SelectObject(oldFont);
}

void AF_CTabTitleBar::DrawMainFrame(CPaintDC* dc, CRect* client) {
    dc->FillRect(client, &m_brFace);
    CPen* old = dc->SelectObject(&m_penHighlight);
    dc->MoveTo(client->right, client->top);
    dc->LineTo(client->left, client->top);
    dc->LineTo(client->left, client->bottom);
    dc->SelectObject(&m_penShadow);
    dc->MoveTo(client->right - 1, client->top + 1);
    dc->LineTo(client->right - 1, client->bottom - 1);
    dc->LineTo(client->left + 1, client->bottom - 1);
    dc->SelectObject(old);
}

void AF_CTabTitleBar::DrawFieldText(CPaintDC* dc, CRect* client) {
    const int count = GetItemCount();
    for (int k = 0; k < count; ++k) {
        if (k + 1 < count && Item(k)->m_nTabPos >= Item(k + 1)->m_nTabPos) continue;
        DrawField(dc, client, k);
    }
}

void AF_CTabTitleBar::DrawField(CPaintDC* dc, CRect* client, int index) {
    const int left = index == 0 ? client->left : Item(index)->m_nTabPos;
    const int right = index + 1 < GetItemCount() ? Item(index + 1)->m_nTabPos : client->right;
    dc->SetBkMode(TRANSPARENT);
    CRect text(left + 2, client->top, right - 2, client->bottom);
    dc->DrawText(Item(index)->m_strText, &text, DT_SINGLELINE | DT_VCENTER);
    if (index < 1) return;
    CPen* old = dc->SelectObject(&m_penShadow);
    dc->MoveTo(left - 1, client->top + 1);
    dc->LineTo(left - 1, client->bottom - 1);
    dc->SelectObject(&m_penHighlight);
    dc->MoveTo(left + 1, client->top);
    dc->LineTo(left + 1, client->bottom - 2);
    dc->SelectObject(old);
}

// ---- dragging -------------------------------------------------------------------------------

void AF_CTabTitleBar::InvertLine(CDC& dc, int x) {
    CRect client;
    GetClientRect(&client);
    dc.PatBlt(x - kHalfLine, client.top, 2 * kHalfLine, client.Height(), DSTINVERT);
}

void AF_CTabTitleBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging) {
        ::SetCursor(IsPointOverASeperator(&point, nullptr) ? m_hSizeCursor : m_hArrowCursor);
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    ::SetCursor(m_hSizeCursor);
    CRect client;
    GetClientRect(&client);
    const std::vector<int> positions = Positions();
    qv::tab_title::DragRange drag{m_nDragIndex, m_nLeftLimit, m_nRightLimit};
    drag = qv::tab_title::PassDrag(positions, drag, point.x - m_nDragStartX, client.right);
    m_nDragIndex = drag.index;
    m_nLeftLimit = drag.left;
    m_nRightLimit = drag.right;
    if (!drag.Contains(point.x)) return;
    CWindowDC dc(this);
    InvertLine(dc, m_nLastLineX);
    InvertLine(dc, point.x);
    m_nLastLineX = point.x;
    m_nLastLineY = point.y;
    CWnd::OnMouseMove(nFlags, point);
}

void AF_CTabTitleBar::OnLButtonDown(UINT nFlags, CPoint point) {
    int index = -1;
    if (IsPointOverASeperator(&point, &index)) {
        CRect client;
        GetClientRect(&client);
        m_nDragStartX = point.x;
        const qv::tab_title::DragRange drag = qv::tab_title::RangeOf(Positions(), index, client.right);
        m_nDragIndex = index;
        m_nLeftLimit = drag.left;
        m_nRightLimit = drag.right;
        ::SetCapture(m_hWnd);
        m_bDragging = TRUE;
    }
    m_nLastLineX = kNoLine;
    m_nLastLineY = kNoLine;
    CWnd::OnLButtonDown(nFlags, point);
}

void AF_CTabTitleBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bDragging) {
        m_bDragging = FALSE;  // before the release, whose WM_CAPTURECHANGED must not cancel
        ::ReleaseCapture();
        if (m_nLastLineX != kNoLine) SetItemTabPos(m_nLastLineX, m_nDragIndex);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void AF_CTabTitleBar::CancelDrag() {
    m_bDragging = FALSE;
    if (m_nLastLineX != kNoLine) {
        CWindowDC dc(this);
        InvertLine(dc, m_nLastLineX);
    }
    m_nLastLineX = kNoLine;
    m_nLastLineY = kNoLine;
}

// Another window took the mouse in the middle of a drag: the drag ends, its line goes and
// nothing moves.
void AF_CTabTitleBar::OnCaptureChanged(CWnd* pWnd) {
    if (m_bDragging && pWnd != this) CancelDrag();
    CWnd::OnCaptureChanged(pWnd);
}
