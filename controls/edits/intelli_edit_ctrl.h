// AF_CIntelliEditCtrl: a look-ahead edit for typing instructions with arguments. The host
// registers key tokens, each with its display strings (the token's and one per argument);
// while the caret stands in or after a key token, a parameter tip shows the strings next to
// the token with the current argument's in bold. CIntelliItem is one registered token.
#pragma once

#include "controls/edits/edit_intelli_tip.h"
#include "controls/edits/intelli_text_parser.h"
#include "controls/edits/look_ahead_edit.h"
#include "mfc/array.h"
#include "mfc/map.h"

class CIntelliItem {
public:
    CIntelliItem(const CString& token, const CStringArray& strings) : m_strToken(token) { m_strings.Copy(strings); }
    CString m_strToken;
    CStringArray m_strings;
};

class AF_CIntelliEditCtrl : public AF_CLookAheadEdit {
public:
    AF_CIntelliEditCtrl();
    ~AF_CIntelliEditCtrl() override;

    void AddTokenList(const CString& token, CStringArray& strings);
    void ResetTokenList();
    // Exact keys of the map: only upper-case texts match.
    BOOL IsKeyToken(const CString& text) const;
    BOOL IsKeyToken(LPCWSTR text) const;

    void SetDefaultTextParser();
    void SetTextParser(CIntelliTextParser* parser) { m_pParser = parser; }
    CIntelliTextParser* GetTextParser() const { return m_pParser; }
    void SetTokenDelimiterList(const CString& delimiters);
    void SetSkipTokenList(const CString& skips);
    void PlaceIntelliTipBelow(BOOL below);

    AF_CEditIntelliTip& GetIntelliTip() { return m_tip; }
    INT_PTR GetItemCount() const { return m_items.GetSize(); }

    afx_msg void OnChange();
    afx_msg void OnSetfocus();
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnNcActivateMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

protected:
    virtual void UpdateIntelliTip();
    BOOL CreateIntelliTip(int tokenPos);
    BOOL MoveIntelliTip(int tokenPos);
    void DestroyIntelliTip();
    // Where the tip goes for a token starting at tokenPos, with the size it has or will have.
    CPoint IntelliTipPosition(int tokenPos, bool creating);

    AF_CEditIntelliTip m_tip;
    CTypedPtrArray<CPtrArray, CIntelliItem*> m_items;
    CMap<CString, LPCWSTR, int, int> m_tokenMap;
    BOOL m_bPlaceBelow;
    CIntelliTextParser* m_pParser;
    CIntelliTextParser* m_pDefaultParser;

    DECLARE_MESSAGE_MAP()
};
