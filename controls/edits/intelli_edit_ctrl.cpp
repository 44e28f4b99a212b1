/*
 * Keeps a parameter tip in step with an edit's text and caret. Changes, keys, clicks, focus and
 * activation lead to UpdateIntelliTip, which asks the parser for a token, its position and an
 * argument index. It finds the token's strings through m_tokenMap, whose values are indexes into
 * m_items, and then creates, moves or destroys m_tip. A parser must be set before the delimiter
 * and skip lists, which are otherwise dropped. Losing the focus or the activation destroys the
 * tip.
 */
#include "controls/edits/intelli_edit_ctrl.h"

#include <algorithm>

#include "controls/combos/drop_down_placement.h"

BEGIN_MESSAGE_MAP(AF_CIntelliEditCtrl, AF_CLookAheadEdit)
ON_CONTROL_REFLECT(EN_CHANGE, &AF_CIntelliEditCtrl::OnChange)
ON_CONTROL_REFLECT(EN_SETFOCUS, &AF_CIntelliEditCtrl::OnSetfocus)
ON_WM_KEYUP()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEACTIVATE()
ON_MESSAGE(WM_NCACTIVATE, &AF_CIntelliEditCtrl::OnNcActivateMessage)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

AF_CIntelliEditCtrl::AF_CIntelliEditCtrl()
    : m_tokenMap(10), m_bPlaceBelow(TRUE), m_pParser(nullptr), m_pDefaultParser(nullptr) {}

AF_CIntelliEditCtrl::~AF_CIntelliEditCtrl() {
    ResetTokenList();
    // m_pParser is not deleted: after SetDefaultTextParser it points to this same object.
    delete m_pDefaultParser;
}

void AF_CIntelliEditCtrl::AddTokenList(const CString& token, CStringArray& strings) {
    auto* item = new CIntelliItem(token, strings);
    INT_PTR index = m_items.Add(item);
    CString key = token;
    key.MakeUpper();
    // A token added twice leads to its newer item. The older one stays in m_items until
    // ResetTokenList, so the stored indexes remain valid.
    m_tokenMap.SetAt(key, static_cast<int>(index));
}

// The list owns its items. The map is emptied along with it because its values are indexes into
// the list.
void AF_CIntelliEditCtrl::ResetTokenList() {
    for (INT_PTR i = m_items.GetSize(); i-- > 0;) delete m_items[i];
    m_items.RemoveAll();
    m_tokenMap.RemoveAll();
}

BOOL AF_CIntelliEditCtrl::IsKeyToken(const CString& text) const {
    int index = 0;
    // The keys are stored in upper case, and the text is looked up as given.
    return m_tokenMap.Lookup(text, index);
}

BOOL AF_CIntelliEditCtrl::IsKeyToken(LPCWSTR text) const { return IsKeyToken(CString(text ? text : u"")); }

void AF_CIntelliEditCtrl::SetDefaultTextParser() {
    if (!m_pDefaultParser) m_pDefaultParser = new CIntelliTextParser(this);
    m_pParser = m_pDefaultParser;
}

void AF_CIntelliEditCtrl::SetTokenDelimiterList(const CString& delimiters) {
    if (m_pParser) m_pParser->SetTokenDelimiterList(delimiters);
    UpdateIntelliTip();
}

void AF_CIntelliEditCtrl::SetSkipTokenList(const CString& skips) {
    if (m_pParser) m_pParser->SetSkipTokenList(skips);
    UpdateIntelliTip();
}

void AF_CIntelliEditCtrl::PlaceIntelliTipBelow(BOOL below) {
    m_bPlaceBelow = below;
    UpdateIntelliTip();
}

void AF_CIntelliEditCtrl::DestroyIntelliTip() {
    if (m_tip.GetSafeHwnd() && ::IsWindow(m_tip.GetSafeHwnd())) m_tip.DestroyWindow();
}

void AF_CIntelliEditCtrl::UpdateIntelliTip() {
    if (!m_pParser || !GetSafeHwnd()) return;
    CString token;
    int tokenPos = 0;
    int argIndex = -1;
    if (!m_pParser->ParseForKeyToken(token, tokenPos, argIndex)) {
        DestroyIntelliTip();
        return;
    }
    token.MakeUpper();
    int index = 0;
    if (!m_tokenMap.Lookup(token, index)) {
        DestroyIntelliTip();
        return;
    }
    CIntelliItem* item = m_items[index];
    m_tip.SetDisplayStrings(item->m_strings);
    // With three strings the indexes 0 to 2 highlight one and 3 removes the tip; -1 passes and
    // leaves all of them regular.
    if (argIndex >= item->m_strings.GetSize()) {
        DestroyIntelliTip();  // past the last argument
        return;
    }
    // Set before the tip is placed, because the bold string affects the measured width. A tip
    // already shown is also resized by this call, so MoveIntelliTip only has to change its
    // position.
    m_tip.SetHightlightTextIndex(argIndex);
    if (m_tip.GetSafeHwnd() && ::IsWindow(m_tip.GetSafeHwnd()))
        MoveIntelliTip(tokenPos);
    else
        CreateIntelliTip(tokenPos);
}

CPoint AF_CIntelliEditCtrl::IntelliTipPosition(int tokenPos, bool creating) {
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // The low word is read as signed, since a character scrolled out to the left has a negative
    // position.
    auto at = static_cast<short>(LOWORD(SendMessage(EM_POSFROMCHAR, static_cast<WPARAM>(tokenPos))));
    int x = window.left + at + ::GetSystemMetrics(SM_CXBORDER) + 1;
    // The size the tip has, or will have once shown: a new tip is still 0 wide.
    CSize size = m_tip.MeasureIntelliTip();
    int y = window.bottom;
    if (!m_bPlaceBelow) {
        if (creating) {
            CClientDC dc(&m_tip);
            HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), m_tip.m_hFont);
            SIZE w{};
            ::GetTextExtentPoint32W(dc.GetSafeHdc(), u"W", 1, &w);
            ::SelectObject(dc.GetSafeHdc(), old);
            // The new tip has no final height yet, so one text line stands in for it: a top of
            // 200, a border of 1 and a text height of 13 give 186.
            y = window.top - (::GetSystemMetrics(SM_CYBORDER) + w.cy);
        } else {
            RECT tip{};
            ::GetWindowRect(m_tip.GetSafeHwnd(), &tip);
            y = window.top - (tip.bottom - tip.top);
        }
    }
    // Within the work area of the monitor nearest the edit, on both sides.
    const RECT work = qv::combos::WorkAreaNear(m_hWnd);
    // The left edge is applied last, so a tip wider than the work area still shows its beginning.
    // With a work area from 0 to 1000, a tip 300 wide at 900 moves to 700.
    x = std::min<int>(x, work.right - size.cx);
    x = std::max<int>(x, work.left);
    return CPoint(x, y);
}

BOOL AF_CIntelliEditCtrl::CreateIntelliTip(int tokenPos) {
    // The window must exist before the position is worked out, as MeasureIntelliTip gives 0 by 0
    // without it.
    if (!m_tip.Create(GetParent())) return TRUE;
    CPoint p = IntelliTipPosition(tokenPos, true);
    m_tip.ShowIntelliTip(p);
    return TRUE;
}

BOOL AF_CIntelliEditCtrl::MoveIntelliTip(int tokenPos) {
    CPoint p = IntelliTipPosition(tokenPos, false);
    ::SetWindowPos(m_tip.GetSafeHwnd(), nullptr, p.x, p.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void AF_CIntelliEditCtrl::OnChange() { UpdateIntelliTip(); }
void AF_CIntelliEditCtrl::OnSetfocus() { UpdateIntelliTip(); }

void AF_CIntelliEditCtrl::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    AF_CLookAheadEdit::OnKeyUp(nChar, nRepCnt, nFlags);
    // Arrow keys move the caret without an EN_CHANGE, so the argument is found again here.
    UpdateIntelliTip();
}

void AF_CIntelliEditCtrl::OnLButtonDown(UINT, CPoint) {
    // The edit handles the click first, so that the parser meets the new caret position.
    Default();
    UpdateIntelliTip();
}

int AF_CIntelliEditCtrl::OnMouseActivate(CWnd*, UINT, UINT) {
    auto result = static_cast<int>(Default());
    UpdateIntelliTip();
    return result;
}

LRESULT AF_CIntelliEditCtrl::OnNcActivateMessage(WPARAM wParam, LPARAM) {
    LRESULT result = Default();
    // A wParam of zero means the window is being deactivated.
    if (!wParam)
        DestroyIntelliTip();
    else
        UpdateIntelliTip();
    return result;
}

void AF_CIntelliEditCtrl::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    UpdateIntelliTip();
}

void AF_CIntelliEditCtrl::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    DestroyIntelliTip();
}
