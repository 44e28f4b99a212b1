/*
 * Shows tab-separated strings as columns starting at m_TabStops, with an optional header bar above
 * and a tooltip for cut-off cells. Dragging a header separator sends a command back to the list,
 * which copies the bar's positions into its stops and redraws. Mouse messages pass through
 * PreTranslateMessage, which finds the row and cell under the pointer and leaves them in
 * m_nHitItem and m_rcTip. The tooltip's notifications read these afterwards, first to supply the
 * text and then to place the tip over the cell.
 */
#include "controls/lists/tabbed_list_box.h"

#include <span>
#include <vector>

#include "controls/lists/tabbed_text.h"
#include "foundation/operand_text.h"
#include "foundation/text_measuring.h"
#include "mfc/window_dc.h"
#include "win32/listbox.h"
#include "win32/user.h"
#include "win32/virtual_keys.h"

namespace {

// DT_NOPREFIX draws an ampersand as itself instead of underlining the next character.
constexpr UINT kCellFormat = DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | DT_NOPREFIX;
constexpr int kHeaderAbove = 18;
constexpr int kMaxTipWidth = 32767;
constexpr int kAutoPopMs = 32767;
constexpr int kAutomaticMs = 100;
// Its length is passed as a literal 5 when measuring and drawing, so both calls must change along
// with the text.
const WCHAR kMark[] = u" ... ";

bool IsWatchedMouseMessage(UINT message) {
    return message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE || message == WM_LBUTTONUP ||
           message == WM_RBUTTONUP || message == WM_MBUTTONUP;
}

bool AnyMouseButtonDown() {
    // GetKeyState sets the high bit for a key that is down, which makes the result negative.
    return ::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0;
}

// The span borrows the array's memory and is valid only until the array changes.
std::span<const WORD> StopsOf(const CWordArray& stops) {
    return std::span<const WORD>(stops.GetData(), static_cast<std::size_t>(stops.GetSize()));
}

std::u16string_view ViewOf(const CString& text) {
    return std::u16string_view(static_cast<LPCWSTR>(text), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

BEGIN_MESSAGE_MAP(AF_CTabbedListBox, CListBox)
    ON_WM_CREATE()
    ON_COMMAND(ID_AF_TABTITLE_CHANGED, &AF_CTabbedListBox::OnTabTitleFieldChanged)
    ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &AF_CTabbedListBox::OnToolTipText)
    ON_NOTIFY_EX(TTN_SHOW, 0, &AF_CTabbedListBox::OnToolTipShow)
END_MESSAGE_MAP()

AF_CTabbedListBox::AF_CTabbedListBox()
    : m_pTitleBar(nullptr), m_nHitItem(-1), m_bUseTooltipParent(FALSE), m_pToolTip(nullptr), m_pTipText(nullptr) {
    // With these defaults the first column is painted from the row's left edge to 33 and the
    // second from 33 to the right edge.
    m_TabStops.Add(11);
    m_TabStops.Add(33);
}

AF_CTabbedListBox::~AF_CTabbedListBox() {
    if (m_pToolTip) {
        m_pToolTip->DestroyWindow();
        delete m_pToolTip;
    }
    if (m_pTitleBar) {
        m_pTitleBar->DestroyWindow();
        delete m_pTitleBar;
    }
    // Freed after the tooltip is destroyed, because FillTipText gave the control a pointer to this
    // buffer.
    delete[] m_pTipText;
}

// ---- tab stops and texts ------------------------------------------------------------------------

void AF_CTabbedListBox::SetTabStops(const CWordArray& stops) {
    // Copied before the window test, so stops set before creation take effect at the first paint.
    m_TabStops.Copy(stops);
    if (!m_hWnd) return;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_hWnd);
}

void AF_CTabbedListBox::GetTabStops(CWordArray* stops) const {
    if (!stops) return;
    stops->RemoveAll();
    stops->Copy(m_TabStops);
}

CString AF_CTabbedListBox::GetItemText(int index) const {
    CString text;
    // GetCurSel gives -1 when nothing is selected, which GetCurSelText thus turns into an empty
    // string.
    if (index == -1) return text;
    GetText(index, text);
    return text;
}

CString AF_CTabbedListBox::GetCurSelText() const { return GetItemText(GetCurSel()); }

// ---- the header -------------------------------------------------------------------------------

BOOL AF_CTabbedListBox::CreateHeader(UINT id, const CStringList& titles) {
    // Each title takes the stop of the same index, so more titles than stops would read past the
    // array.
    if (titles.IsEmpty() || titles.GetCount() > m_TabStops.GetSize()) return FALSE;
    CWnd* parent = GetParent();
    CRect rect;
    ::GetWindowRect(m_hWnd, &rect);
    // The header is a sibling of the list, so its rectangle has to be in the parent's coordinates.
    if (parent) parent->ScreenToClient(&rect);
    // A list top at 100 puts the header from 82 to 101, overlapping the list by one pixel row.
    rect = CRect(rect.left, rect.top - kHeaderAbove, rect.right, rect.top + 1);
    auto* bar = new AF_CTabTitleBar;
    if (!bar->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, rect, parent, id)) {
        delete bar;
        return FALSE;
    }
    // The old header goes only once the new one exists, so a failed creation leaves it in place.
    if (m_pTitleBar) {
        m_pTitleBar->DestroyWindow();
        delete m_pTitleBar;
    }
    m_pTitleBar = bar;
    int k = 0;
    for (POSITION pos = titles.GetHeadPosition(); pos;) bar->AddItem(titles.GetNext(pos), m_TabStops[k++]);
    // Create made the parent the notify window; from here on separator changes reach
    // OnTabTitleFieldChanged in this list.
    bar->SetSendMsgTo(this);
    return TRUE;
}

void AF_CTabbedListBox::OnTabTitleFieldChanged() {
    if (!m_pTitleBar) return;
    CWordArray stops;
    // The array comes back with one entry per header item, so the list then has as many stops as
    // titles.
    m_pTitleBar->GetTabArray(&stops);
    SetTabStops(stops);
}

// ---- drawing ----------------------------------------------------------------------------------

void AF_CTabbedListBox::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (!dis || dis->itemID == static_cast<UINT>(-1)) return;
    CDC* dc = CDC::FromHandle(dis->hDC);
    const bool selected = (dis->itemState & ODS_SELECTED) != 0;
    const bool enabled = IsWindowEnabled() != FALSE;
    // Selection takes precedence over the disabled state, here and for the text colour.
    const COLORREF back = ::GetSysColor(selected ? COLOR_HIGHLIGHT : enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const COLORREF fore = ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    CRect item(dis->rcItem);
    dc->FillSolidRect(&item, back);
    dc->SetTextColor(fore);
    const CString text = GetItemText(static_cast<int>(dis->itemID));
    const std::u16string_view view = ViewOf(text);
    const int stops = static_cast<int>(m_TabStops.GetSize());
    if (text.Find(u'\t') < 0 || stops == 0) {
        dc->DrawText(text, &item, kCellFormat);
    } else {
        const std::vector<qv::tabbed::Token> tokens = qv::tabbed::SplitTokens(view);
        // Tokens beyond the number of stops are not drawn: four tokens with three stops show
        // three.
        const int shown = std::min(static_cast<int>(tokens.size()), stops);
        const CSize mark = dc->GetTextExtent(kMark, 5);
        for (int k = 0; k < shown; ++k) {
            const qv::tabbed::Token& t = tokens[static_cast<std::size_t>(k)];
            const CString cell(view.data() + t.start, static_cast<int>(t.length));
            // With stops 0, 60 and 150, token 1 is drawn from 60 to 150 and token 2 from 150 to
            // the row's right edge.
            const int left = k == 0 ? item.left : m_TabStops[k];
            const int right = k + 1 < stops ? m_TabStops[k + 1] : item.right;
            // Keeps the rectangle from turning inside out when a stop lies left of the one before
            // it or beyond the row.
            CRect area(left, item.top, std::max(left, right), item.bottom);
            dc->FillSolidRect(&area, back);
            dc->DrawText(cell, &area, kCellFormat);
            if (k + 1 >= stops) continue;  // the last stop's column runs to the edge
            // In a column from 60 to 150, a text 90 wide fits and one 91 wide gets the mark.
            if (left + dc->GetTextExtent(cell).cx <= right) continue;
            // " ... " ends exactly at the next stop, over the end of the text.
            CRect end(std::max(left, right - static_cast<int>(mark.cx)), item.top, right, item.bottom);
            TEXTMETRICW tm{};
            ::GetTextMetricsW(dis->hDC, &tm);
            // ExtTextOut does not centre vertically, so the offset is computed: a 20-pixel row
            // with 14-pixel text starts 3 pixels down.
            const int y = item.top + (item.Height() - static_cast<int>(tm.tmHeight)) / 2;
            // ETO_OPAQUE covers the text beneath, and ETO_CLIPPED keeps the mark inside a narrow
            // column: from 60 to 80, a mark 25 wide starts at 55 but shows only from 60.
            dc->ExtTextOut(right - static_cast<int>(mark.cx), y, ETO_OPAQUE | ETO_CLIPPED, &end, kMark, 5, nullptr);
        }
        if (shown < stops) {
            CRect rest(m_TabStops[shown], item.top, item.right, item.bottom);
            if (rest.left < rest.right) dc->FillSolidRect(&rest, back);
        }
    }
    // Drawn last, since the fills above would cover it.
    if (dis->itemState & (ODS_SELECTED | ODS_FOCUS)) dc->DrawFocusRect(&item);
}

// ---- hit tests ----------------------------------------------------------------------------------

int AF_CTabbedListBox::GetItemFromPoint(const CPoint& point) {
    if (GetCount() <= 0) return -1;
    CRect first;
    GetItemRect(0, &first);
    const int height = first.Height();
    // With top index 5 and rows of 16, y 40 gives item 7. Below the last row the result can reach
    // or exceed the count, which GetTextUnderPoint checks.
    return GetTopIndex() + (height > 0 ? point.y / height : 0);
}

int AF_CTabbedListBox::ItemFromPoint(CPoint& point) {
    if (GetCount() == 0) return -1;
    CRect first;
    GetItemRect(0, &first);
    const int height = first.Height();
    return GetTopIndex() + (height > 0 ? point.y / height : 0);
}

CString AF_CTabbedListBox::GetTabbedTextUnderPoint(const CPoint& point, const CString& text, int& column) {
    const std::u16string_view token = qv::tabbed::TokenAt(ViewOf(text), StopsOf(m_TabStops), point.x, column);
    return CString(token.data(), static_cast<int>(token.size()));
}

CString AF_CTabbedListBox::GetTextUnderPoint(const CPoint& point, int item, int& column) {
    // Stays -1 when the text does not come from the tab-stop lookup; the tooltip code then
    // measures no cell and uses the whole row's rectangle.
    column = -1;
    if (item < 0 || item >= GetCount()) return CString();
    CString text = GetItemText(item);
    if (text.IsEmpty()) return CString();
    // A row that begins with a tab is looked up by the character under the point rather than by
    // the stops.
    if (text[0] == u'\t') {
        POINT at = point;
        const int index = QvGetCharIndexFromPoint(this, &at, &text);
        if (index >= 0) return QvGetToken(index, text, CString(u"\t"));
        return text;
    }
    if (m_TabStops.GetSize() > 0) return GetTabbedTextUnderPoint(point, text, column);
    return text;
}

// ---- the tooltip --------------------------------------------------------------------------------

void AF_CTabbedListBox::AddTool() {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_hWnd;
    tool.uId = 0;
    ::GetClientRect(m_hWnd, &tool.rect);
    // Makes the control ask for the text by notification each time, so one tool serves every cell.
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (m_pToolTip->GetToolInfo(&tool)) {
        // The tip lies over the cell, so mouse messages that hit it have to pass through to the
        // list.
        tool.uFlags |= TTF_TRANSPARENT;
        m_pToolTip->SendMessage(TTM_SETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void AF_CTabbedListBox::DeleteTool() {
    TOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // The window and id identify the tool and must match those given in AddTool.
    tool.hwnd = m_hWnd;
    tool.uId = 0;
    m_pToolTip->SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void AF_CTabbedListBox::CreateToolTip() {
    if (m_pToolTip || !m_hWnd) return;
    m_pToolTip = new CToolTipCtrl;
    if (!m_pToolTip->Create(this, TTS_ALWAYSTIP)) {
        delete m_pToolTip;
        // Left null so that the next message through PreTranslateMessage tries again.
        m_pToolTip = nullptr;
        return;
    }
    AddTool();
    m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, kAutomaticMs);
    m_pToolTip->SendMessage(TTM_SETDELAYTIME, TTDT_AUTOPOP, kAutoPopMs);
    // Setting a maximum width also lets the tip show several lines.
    m_pToolTip->SetMaxTipWidth(kMaxTipWidth);
}

int AF_CTabbedListBox::OnCreate(LPCREATESTRUCT createStruct) {
    if (CListBox::OnCreate(createStruct) == -1) return -1;
    CreateToolTip();
    return 0;
}

BOOL AF_CTabbedListBox::PreTranslateMessage(MSG* msg) {
    if (!msg) return CListBox::PreTranslateMessage(msg);
    // A list attached to an existing window never gets WM_CREATE through this class, so its
    // tooltip is created here at the first message.
    if (!m_pToolTip) {
        CreateToolTip();
        return CListBox::PreTranslateMessage(msg);
    }
    if (IsWatchedMouseMessage(msg->message) && !AnyMouseButtonDown()) {
        CPoint point(msg->pt);
        ::ScreenToClient(m_hWnd, &point);
        m_nHitItem = GetItemFromPoint(point);
        int column = -1;
        CString text = GetTextUnderPoint(point, m_nHitItem, column);
        m_rcTip.SetRectEmpty();
        if (m_nHitItem != -1) GetItemRect(m_nHitItem, &m_rcTip);
        if (column >= 0) {
            CClientDC dc(this);
            // A new client DC starts with the system font, so the list's font is selected to
            // measure the text as it is drawn.
            HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
            HGDIOBJ old = font ? dc.SelectObject(font) : nullptr;
            const int width = dc.GetTextExtent(text).cx;
            if (old) dc.SelectObject(old);
            CRect client;
            GetClientRect(&client);
            const int room = qv::tabbed::CellRoom(StopsOf(m_TabStops), column, client.Width());
            // A cell narrower than its room is readable as it stands. Emptying the text leads to
            // the branch below that removes the tool; in a room of 80, width 79 gives no tip and
            // 80 does.
            if (width < room)
                text.Empty();
            else
                m_rcTip.left = m_TabStops[column];
        }
        // A tip needs the same text at two successive checks. The first move into a different cell
        // takes the other branch, which drops the old tip and tool; the next move there adds the
        // tool again and lets the delay start.
        if (!text.IsEmpty() && text == m_strLastCellText && m_nHitItem != -1) {
            if (m_pToolTip->GetToolCount() == 0) {
                AddTool();
                m_pToolTip->Activate(TRUE);
            }
            m_pToolTip->RelayEvent(msg);
        } else {
            m_rcTip.SetRectEmpty();
            m_pToolTip->RelayEvent(msg);
            m_pToolTip->Activate(FALSE);
            DeleteTool();
        }
        // Stored after the comparison above, which needs the text of the previous check.
        m_strLastCellText = text;
    } else {
        // Other messages, and moves with a button held, go to the control without changing the hit
        // item or the rectangle.
        m_pToolTip->RelayEvent(msg);
    }
    return CListBox::PreTranslateMessage(msg);
}

bool AF_CTabbedListBox::OwnsTip(const NMHDR* header) const {
    return header && m_pToolTip && header->hwndFrom == m_pToolTip->m_hWnd;
}

void AF_CTabbedListBox::FillTipText(NMTTDISPINFOW* info) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    int column = -1;
    // The column comes from the cursor's present position, but the row is the one found by the
    // last mouse check.
    const CString text = GetTextUnderPoint(cursor, m_nHitItem, column);
    // The control uses the pointer after the handler returns, so each buffer lives until the next
    // text replaces it or the list is destroyed.
    delete[] m_pTipText;
    const int length = text.GetLength();
    m_pTipText = new WCHAR[static_cast<std::size_t>(length) + 2];
    for (int i = 0; i < length; ++i) m_pTipText[i] = text[i];
    m_pTipText[length] = u'\0';
    info->lpszText = m_pTipText;
}

BOOL AF_CTabbedListBox::OnToolTipText(UINT, NMHDR* header, LRESULT* result) {
    if (OwnsTip(header) && m_nHitItem != -1) {
        FillTipText(reinterpret_cast<NMTTDISPINFOW*>(header));
        // The tip is a popup: its parent is its owner.
        if (m_bUseTooltipParent && GetParent())
            ::SetWindowLongPtrW(m_pToolTip->m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(GetParent()->m_hWnd));
    }
    // Reported as handled in either case; with no hit item the structure is left untouched.
    if (result) *result = 1;
    return TRUE;
}

BOOL AF_CTabbedListBox::GetToolTipText(NMTTDISPINFOW* info, LRESULT* result) {
    // Unlike OnToolTipText, this reports FALSE when the request is not for this tip or no item is
    // hit.
    if (!info || !OwnsTip(&info->hdr) || m_nHitItem == -1) {
        if (result) *result = 0;
        return FALSE;
    }
    FillTipText(info);
    if (result) *result = 1;
    return TRUE;
}

BOOL AF_CTabbedListBox::OnToolTipShow(UINT, NMHDR* header, LRESULT* result) {
    // With an empty rectangle the control's own placement stands.
    if (OwnsTip(header) && m_nHitItem != -1 && !m_rcTip.IsRectEmpty()) {
        CRect rect = m_rcTip;
        ClientToScreen(&rect);
        // Saved before AdjustRect grows the rectangle by the tip's margins. The widened left edge
        // lines the tip's text up with the cell, while the height follows the cell itself.
        const int top = rect.top;
        m_pToolTip->AdjustRect(&rect, TRUE);
        ::SetWindowPos(m_pToolTip->m_hWnd, nullptr, rect.left, top - 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Tells the control that the tip has been positioned, so it does not move it again.
        if (result) *result = TRUE;
    }
    return TRUE;
}
