// QV_CFixedLineLengthEditControl: a multi-line edit that wraps its text at a maximum line
// length with soft line breaks ("\r\r\n"), re-wraps after every change, counts the breaks
// against its text limit, and hides them from every reader: WM_GETTEXT, copy and cut give
// the text without them. It brings its own context menu.
#pragma once

#include "mfc/afxres.h"
#include "mfc/afxwin.h"

// The arithmetic of the control, free of windows.
namespace fixed_line {

// The edit's own limit for a text limit at a line length: the limit plus three units for
// each break the formula allows (one fewer when the limit is a multiple of the length), or
// more when the wrapped text already holds more breaks, so that wrapping never cuts a real
// character.
int EditLimit(int textLimit, int lineLength, int breaksHeld);
// The soft breaks that start before the index of the text with breaks.
int BreaksBefore(const CString& raw, int index);
int CountBreaks(const CString& raw);
// The units of the text without breaks before the index of the text with them (a position
// inside a break counts as before it).
int PlainFromRaw(const CString& raw, int index);
CString WithoutBreaks(const CString& raw);
// The index in the text with breaks of a position in the text without them: a position at
// a break's place stays before the break.
int RawFromPlain(const CString& raw, int plain);
// The text re-wrapped, with the selection carried through (positions in the text with
// breaks); a caret that would land inside a break is placed before it.
struct Wrapped {
    CString text;
    int start;
    int end;
};
Wrapped Rewrap(const CString& raw, int start, int end, int lineLength, int textLimit);

}  // namespace fixed_line

class QV_CFixedLineLengthEditControl : public CEdit {
    DECLARE_DYNAMIC(QV_CFixedLineLengthEditControl)
public:
    QV_CFixedLineLengthEditControl();
    ~QV_CFixedLineLengthEditControl() override;

    void SetMaxLineLength(int length) { m_nMaxLineLength = length; }
    int GetMaxLineLength() const { return m_nMaxLineLength; }
    void SetLimitTextEx(UINT limit);
    int GetLimitTextEx() const { return m_nTextLimit; }
    void FormatText();
    void SetAlign(UINT align);
    // The text as it stands, soft breaks included.
    CString GetRawText() const;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg LRESULT OnPaste(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCut(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSelectAll();
    afx_msg void OnUpdateSelectAll(CCmdUI* pCmdUI);
    afx_msg void OnEditCopy();
    afx_msg void OnEditCut();
    afx_msg void OnEditPaste();
    afx_msg void OnUpdateEditPaste(CCmdUI* pCmdUI);

protected:
    int GetNumberOfOccurrences(const CString& text, const CString& part, int before);
    bool IsReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }
    bool ClipboardHasText() const;
    // Puts text on the clipboard as CF_UNICODETEXT; the clipboard is open.
    void PutOnClipboard(const CString& text);
    int CurrentLimit() const;

    bool m_bRawText;
    int m_nMaxLineLength;
    int m_nTextLimit;

    DECLARE_MESSAGE_MAP()
};

inline constexpr UINT ID_QV_SELECT_ALL_MAPPED = 3345;
inline constexpr UINT ID_QV_SELECT_ALL_MENU = 3354;
