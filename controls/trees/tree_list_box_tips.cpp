// In-place tooltips: when the pointer rests on an item whose text is clipped, a tooltip shows
// the full text laid exactly over the item. The control watches the mouse in
// PreTranslateMessage and keeps one tool covering itself, added back only once the pointer
// has rested twice on the same clipped text and removed as soon as that text changes.
#include <algorithm>
#include <vector>

#include "controls/trees/tree_columns.h"
#include "controls/trees/tree_list_box.h"
#include "controls/trees/tree_row_layout.h"
#include "foundation/operand_text.h"
#include "foundation/text_measuring.h"
#include "mfc/window_dc.h"
#include "win32/image_lists.h"
#include "win32/listbox.h"
#include "win32/messages.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"
#include "win32/window_position.h"

namespace {

// Pixels kept free at the right end of the last column when GetTextUnderPoint decides whether its
// text is clipped.
constexpr int kLastColumnMargin = 5;
constexpr int kMaxTipWidth = 32767;
// A tooltip delay is passed as a signed 16-bit number of milliseconds, so this is the longest one
// possible, about 33 seconds.
constexpr int kAutoPopMs = 32767;
constexpr int kInitialMs = 200;
constexpr int kReshowMs = 200;
constexpr int kTipTextUnits = 502;
constexpr int kMaxTipTextLength = 499;
constexpr UINT kKeepPlace = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;

// The mouse messages that decide about the tip; every other message is only relayed.
bool IsWatchedMouseMessage(UINT message) {
    // The button releases are watched as well because moves made while a button is down are only
    // relayed, so the release is the first chance to decide again.
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool AnyMouseButtonDown() {
    // GetKeyState sets the high bit of its SHORT result while a key is down, which makes the value
    // negative.
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

}  // namespace

// ---- the tooltip control and its one tool ------------------------------------------------------

bool QV_CTreeListBox::HasToolTipWindow() const {
    return m_pToolTip && m_pToolTip->m_hWnd && ::IsWindow(m_pToolTip->m_hWnd);
}

// A rectangle tool with id 0 covering the control, so that its requests come to the control
// itself (a window tool would send them to the control's parent).
void QV_CTreeListBox::AddTipTool() {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    // The pair of hwnd and id 0 identifies the tool, so DeleteTipTool must fill in the same two
    // values to find it.
    tool.uId = 0;
    ::GetClientRect(m_hWnd, &tool.rect);
    // With the callback value the tooltip stores no text and asks for it with a notification each
    // time, which GetToolTipText answers.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // The tip lets the mouse through to the item under it.
    if (m_pToolTip->GetToolInfo(&tool)) {
        tool.uFlags |= TTF_TRANSPARENT;
        m_pToolTip->SetToolInfo(&tool);
    }
}

void QV_CTreeListBox::DeleteTipTool() {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = 0;
    m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// With the move, size and z-order flags set, the zeros passed here are ignored: the tip keeps its
// place and size and is not activated.
void QV_CTreeListBox::ResetTipPosition() {
    ::SetWindowPos(m_pToolTip->m_hWnd, nullptr, 0, 0, 0, 0, kKeepPlace | SWP_NOACTIVATE);
}

// If creating the window fails, the CToolTipCtrl object is kept and PreTranslateMessage tries
// again on the next message. The object is allocated only while the pointer is null, so retries
// reuse it.
void QV_CTreeListBox::CreateToolTip() {
    if (!m_hWnd) return;
    if (!m_pToolTip) m_pToolTip = new CToolTipCtrl;
    if (!HasToolTipWindow() && !m_pToolTip->Create(this, TTS_ALWAYSTIP)) return;
    // Setting a maximum width also makes the tooltip honour line breaks in its text.
    m_pToolTip->SetMaxTipWidth(kMaxTipWidth);
    m_pToolTip->SetDelayTime(TTDT_AUTOPOP, kAutoPopMs);
    m_pToolTip->SetDelayTime(TTDT_INITIAL, kInitialMs);
    m_pToolTip->SetDelayTime(TTDT_RESHOW, kReshowMs);
    AddTipTool();
    ResetTipPosition();
}

int QV_CTreeListBox::OnCreate(LPCREATESTRUCT createStruct) {
    // The base class goes first, and its -1 is passed on because that value makes window creation
    // fail. A missing tooltip does not stop the list box from being created.
    if (CListBox::OnCreate(createStruct) == -1) return -1;
    CreateToolTip();
    return 0;
}

// ---- watching the mouse -------------------------------------------------------------------------

int QV_CTreeListBox::TipTextOffset(CTreeNode* node, int column) {
    const bool image = m_pImageList && node->GetImageIndex(column) != -1;
    int width = 0, height = 0;
    if (image) ::ImageList_GetIconSize(m_pImageList->GetSafeHandle(), &width, &height);
    return qv::trees::TipTextOffset(m_nLeftGutter, node->GetLevel(), m_bDrawTreeLines && node->DrawLines(), image,
                                    width);
}

void QV_CTreeListBox::UpdateTipRect(int column) {
    // The rectangle is emptied first, so a row without a node or without an item rectangle leaves
    // width 0, which OnToolTipShow takes as a sign not to place the tip.
    m_tipRect = RECT{};
    CTreeNode* node = NodeAt(m_nTipRow);
    if (!node) return;
    RECT row{};
    if (GetItemRect(m_nTipRow, &row) == LB_ERR) return;
    const int stops = static_cast<int>(m_tabStops.GetSize());
    if (column == 0) {
        row.left += TipTextOffset(node, 0);
    } else if (column > 0 && column < stops) {
        // With stops 0, 100 and 200, column 1 begins at 100 plus the text offset and column 2, the
        // last, at exactly 200. Column -1 matches neither branch and keeps the whole row.
        row.left = m_tabStops[column];
        if (column < stops - 1) row.left += TipTextOffset(node, column);
    }
    m_tipRect = row;
}

BOOL QV_CTreeListBox::PreTranslateMessage(MSG* msg) {
    if (msg && m_hWnd && !HasToolTipWindow()) CreateToolTip();
    if (msg && HasToolTipWindow()) {
        // While a button is held, the remembered text, row and rectangle stay as they were.
        if (!IsWatchedMouseMessage(msg->message) || AnyMouseButtonDown()) {
            m_pToolTip->RelayEvent(msg);
        } else {
            // MSG::pt is in screen coordinates for client and non-client messages alike, so one
            // conversion serves both.
            CPoint point(msg->pt);
            ::ScreenToClient(m_hWnd, &point);
            m_nTipRow = GetItemFromPoint(point);
            int column = -1;
            CString text = m_nTipRow != -1 ? GetTextUnderPoint(point, m_nTipRow, column) : CString();
            // This needs m_nTipRow to be set already, and it comes before any relaying so that the
            // rectangle is current when the tip shows.
            UpdateTipRect(column);
            // GetTextUnderPoint answers with empty text when nothing is clipped, so an item that
            // fits takes the removing branch too.
            if (!text.IsEmpty() && text == m_lastTipText) {
                // The second rest on the same clipped text brings the tool back.
                if (m_nTipRow != -1 && m_pToolTip->GetToolCount() == 0) {
                    AddTipTool();
                    m_pToolTip->Activate(TRUE);
                    ResetTipPosition();
                }
                m_pToolTip->RelayEvent(msg);
            } else {
                // The message is relayed first, while the tool is still registered, and only then
                // is the tip switched off.
                m_pToolTip->RelayEvent(msg);
                m_pToolTip->Activate(FALSE);
                DeleteTipTool();
            }
            // Empty text is stored as well, so leaving an item and coming back starts the two-step
            // count afresh.
            m_lastTipText = text;
        }
    }
    return CListBox::PreTranslateMessage(msg);
}

// ---- the tip's text and place ---------------------------------------------------------------

BOOL QV_CTreeListBox::GetToolTipText(NMTTDISPINFOW* info, LRESULT* result) {
    // Requests from another tooltip, or with no row under the pointer, are reported as not
    // handled.
    if (!info || !HasToolTipWindow() || info->hdr.hwndFrom != m_pToolTip->m_hWnd || m_nTipRow == -1) {
        if (result) *result = 0;
        return FALSE;
    }
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    int column = -1;
    // The pointer position is read afresh, but the row is the one found by the last watched mouse
    // message.
    CString text = GetTextUnderPoint(cursor, m_nTipRow, column);
    const int length = std::min(text.GetLength(), kMaxTipTextLength);
    static_assert(kMaxTipTextLength < kTipTextUnits);
    for (int i = 0; i < length; ++i) m_pTipText[i] = text[i];
    m_pTipText[length] = u'\0';
    // The tooltip reads the text after this handler has returned, so it has to live in a member
    // and not in a local buffer.
    info->lpszText = m_pTipText;
    if (result) *result = 1;
    ResetTipPosition();
    return TRUE;
}

BOOL QV_CTreeListBox::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    return GetToolTipText(reinterpret_cast<NMTTDISPINFOW*>(header), result);
}

// Moves the tip so that its text lies exactly over the item's text.
BOOL QV_CTreeListBox::OnToolTipShow(UINT, NMHDR* header, LRESULT* result) {
    if (header && HasToolTipWindow() && header->hwndFrom == m_pToolTip->m_hWnd && m_nTipRow != -1 &&
        m_tipRect.right - m_tipRect.left != 0) {
        // A copy is converted, because m_tipRect must stay in client coordinates for a later show.
        RECT rect = m_tipRect;
        ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect.left));
        ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect.right));
        const int top = rect.top;
        // AdjustRect grows the text rectangle to the window rectangle around it, moving the left
        // edge out by the tip's margin. The top was saved before, so the height is taken from the
        // item itself.
        m_pToolTip->AdjustRect(&rect, TRUE);
        ::SetWindowPos(m_pToolTip->m_hWnd, nullptr, rect.left, top - 1, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // TRUE tells the tooltip that its position has been set here, otherwise it would use its
        // default place.
        if (result) *result = TRUE;
    }
    return TRUE;
}

// ---- the text under the pointer ---------------------------------------------------------------

CString QV_CTreeListBox::GetTooltipDisplayText(CTreeNode* node) { return node ? node->GetDisplayText() : CString(); }

BOOL QV_CTreeListBox::DoesTextFitWithinRect(const CString& text, int left, int right) {
    // A fresh context with its default font, as the original measures (not the control's font).
    CClientDC dc(this);
    // An exact fit counts as fitting: text 80 wide fits between 20 and 100, but not between 20 and
    // 99.
    return dc.GetTextExtent(text).cx <= right - left;
}

CString QV_CTreeListBox::GetTabbedTextUnderPoint(const CPoint& point, const CString& text, int* column) {
    const int stops = static_cast<int>(m_tabStops.GetSize());
    int i = 0;
    int x = 0;
    for (const CString& part : qv::detail::SplitAtTabs(text, false)) {
        bool under = false;
        if (m_bDisplayInColumns) {
            // Both comparisons are strict, so a point exactly on a stop belongs to no column.
            if (i + 1 < stops)
                under = m_tabStops[i] < point.x && point.x < m_tabStops[i + 1];
            else if (i == stops - 1)
                under = point.x > m_tabStops[i];
        } else {
            CClientDC dc(this);
            const int width = dc.GetTextExtent(part).cx;
            under = x < point.x && point.x < x + width;
            x += width;
        }
        if (under) {
            // The column is written only on a hit; otherwise the caller's value stands.
            if (column) *column = i;
            return part;
        }
        // The index stops at the last tab stop: with three stops, five parts get the columns 0, 1,
        // 2, 2, 2.
        if (i + 1 < stops) ++i;
    }
    return CString();
}

CString QV_CTreeListBox::GetTextUnderPoint(const CPoint& point, int row, int& column) {
    column = point.x < 1 ? -1 : 0;
    CTreeNode* node = NodeAt(row);
    if (!node) return CString();
    CString text = GetTooltipDisplayText(node);
    const int level = node->GetLevel();
    const bool lines = m_bDrawTreeLines && node->DrawLines();
    RECT client{};
    ::GetClientRect(m_hWnd, &client);

    if (text.Find(u'\t') < 0) {
        column = 0;
        // The pointer's distance from the text start, with no image counted. With gutter 2, level
        // 1 and tree lines the offset is 41, so a pointer at 100 gives 59.
        const int x = point.x - qv::trees::TipTextOffset(m_nLeftGutter, level, lines, false, 0);
        if (x < 0) {
            column = -1;
            return CString();
        }
        POINT at{x, point.y};
        int index = QvGetCharIndexFromPoint(this, &at, &text);
        if (index != -1) text = QvGetToken(index, text, CString(u"\t"));
        if (DoesTextFitWithinRect(text, x, client.right)) {
            column = -1;
            return CString();
        }
        return text;
    }

    const int stops = static_cast<int>(m_tabStops.GetSize());
    if (stops > 1 && point.x > m_tabStops[1]) {
        text = GetTabbedTextUnderPoint(point, text, &column);
    } else {
        // The text is known to hold a tab here, since text without one has returned above.
        text = text.Left(text.Find(u'\t'));
        column = 0;
    }
    const int left = qv::trees::TabbedTipTextLeft(m_nLeftGutter, level, lines);
    int roomLeft = left;
    int roomRight = client.right;
    // With stops 0, 100 and 200, gutter 2 and a client width of 300, column 1 has room from 100 to
    // 200 and column 2 from 200 to 293.
    if (column > 0 && column < stops - 1) {
        roomLeft = m_tabStops[column];
        roomRight = m_tabStops[column + 1];
    } else if (column > 0) {
        roomLeft = m_tabStops[std::min(column, stops - 1)];
        roomRight = client.right - m_nLeftGutter - kLastColumnMargin;
    } else if (column == 0) {
        // Without a second stop nothing bounds the first column, so its text is returned
        // unmeasured.
        if (stops <= 1) return text;
        roomRight = m_tabStops[1];
    }
    if (DoesTextFitWithinRect(text, roomLeft, roomRight)) {
        column = -1;
        return CString();
    }
    return text;
}
