// AF_CTreeComboBoxEx: a combo box whose drop-down list is a tree. It takes over the combo
// box's own drop-down list window with a QV_CTreeComboBoxListBox, so that the user opens and
// closes branches inside the drop-down and picks a leaf; UseTree(FALSE) makes it a plain
// image combo box again. Its edit, when it has one, searches the tree as the user types.
// With nothing selected it paints a title text as a hint, and it reports its state as
// control-state XML (TrkComboBox).
#pragma once

#include <unordered_map>

#include "controls/combos/combo_box_ex.h"
#include "controls/combos/tree_combo_box_parts.h"
#include "foundation/dc_scope.h"
#include "foundation/gstring.h"

class AF_CTreeComboBoxEx : public AF_CComboBoxEx {
public:
    AF_CTreeComboBoxEx();
    ~AF_CTreeComboBoxEx() override;

    // ---- construction and modes ----
    using AF_CComboBoxEx::Create;
    // No edit is attached here: the edit is made at its first colour request.
    BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    void UseTree(BOOL use);
    BOOL IsUsingTree() const { return m_bUseTree; }
    // The tree list with its window (dropping and closing the list once to make it); null
    // when the list cannot be made.
    QV_CTreeComboBoxListBox* GetListBox();
    void SetImageList(CImageList* imageList) { m_treeList.SetImageList(imageList); }
    void DrawTreeLines(bool draw) { m_treeList.DrawTreeLines(draw); }
    void DisplayInColumns(bool columns) { m_treeList.DisplayInColumns(columns); }
    void SetTitleText(const CString& text) { m_titleText = text; }
    const CString& GetTitleText() const { return m_titleText; }
    const CString& GetInitialText() const { return m_initialText; }
    void ResetComboBoxContents();
    void Expand(int row);
    void Collapse(int row);

    // ---- items (parents by row index) ----
    int AddItem(CString& text, QV_CImageIndexArray& images, DWORD data, int parent);
    int AddItem(CString& text, int image, int selectedImage, DWORD data, int parent);
    int InsertItem(CString& text, int image, int selectedImage, DWORD data, int parent, int index);
    CTreeNode* FindNode(int handle);
    int GetItemCount();
    DWORD GetIndexItemData(int row);
    DWORD GetCurSelItemData();
    int GetLBItemText(int row, CString& text);

    // ---- selection and text ----
    int SelectItemFromItemData(DWORD data, bool notify);
    int SelectItemFromString(const CString& text, bool notify);
    int SelectItemFromIndex(int row, bool notify);
    CString GetCurSelDisplayText();
    void SetEditText(const CString& text);
    int FindStringEx(int start, LPCWSTR text) const override;
    int FindNoCaseChildString(CString& text, int length, int wholeFirstColumn, int select);
    virtual int FindNoCaseChildStringItem(CString& prefix, CString& text, int length, int row, int isLeaf);
    virtual bool IsItemAllowedToBeSelected(int row);
    virtual void HandleOnCloseUp();
    // The edit's factory.
    virtual QV_CTreeComboBoxEditControl* GetEditControl();
    QV_CTreeComboBoxEditControl* GetTreeEdit() const { return m_pTreeEdit; }
    int GetLastAllowedTreeSelection() const { return m_nLastAllowedTreeSel; }

    // The TrkComboBox document: the edit fragment and the tree fragment.
    AF_GString XmlGetString();

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;
    int CompareItem(LPCOMPAREITEMSTRUCT compareItem) override;

    // Sizes the drop-down for its rows; also after each expand or collapse.
    void SetupHorzScrollExtent(HWND list) override;

    // WM_COMMAND with the code, this control's id and window to the parent window; posted
    // when `post`, else sent.
    void NotifyParent(UINT code, bool post = false);

protected:
    HICON GetItemIcon(int row);

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnCtlColorListBox(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetLBText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetLBTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectString(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFindStringExact(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnDropDown();
    afx_msg BOOL OnCloseUp();
    afx_msg LRESULT OnGetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGetTextLength(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg void OnSetFocus(CWnd* oldWnd);
    afx_msg void OnKillFocus(CWnd* newWnd);
    afx_msg void OnDestroy();

    QV_CTreeComboBoxListBox m_treeList;
    QV_CTreeComboBoxEditControl* m_pTreeEdit;
    BOOL m_bUseTree;
    int m_nLastAllowedTreeSel;
    CString m_initialText;
    CString m_titleText;

    DECLARE_MESSAGE_MAP()

private:
    bool TreeMode() const { return m_bUseTree && m_treeList.m_hWnd; }
    bool MakeListWindow();
    void AttachList(HWND list);
    void AttachEdit(HWND edit);
    // The drop-down tree's caret (LB_SETCARETINDEX), when the tree has its window.
    void MoveTreeCaret(int row);
    int MeasureRows(HWND list, int count, int& average);
    // The title's italic font, made once for the context's resolution.
    HFONT TitleFont(HDC dc);
    // The row's text width, measured once per node until the tree's nodes change.
    int NodeTextWidth(HDC dc, CTreeNode* node);
    // The widest shown row, walking the shown nodes in row order.
    int WidestRow(HDC dc, CTreeNodeArray& nodes);

    std::unordered_map<CTreeNode*, int> m_nodeWidths;
    long long m_widthStamp;
    HFONT m_widthFont;
    // The widest row as last computed, and what it was computed for.
    int m_widestRow;
    long long m_widestLayout;
    int m_widestRows;
    int m_widestAverage;
    qv::GdiObject<HFONT> m_titleFont;
    int m_titleFontDpi = 0;
};
