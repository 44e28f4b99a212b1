// QV_CTreeListBox: a tree shown in an owner-drawn list box. Each row is one shown node (its
// pointer is the row's item data); only nodes whose ancestors are all expanded have rows, in
// pre-order. The control draws expand boxes, grey tree lines, column images, tab-separated
// text columns, bold header rows and separator rows.
#pragma once

#include <unordered_map>
#include <vector>

#include "controls/trees/tree_node.h"
#include "controls/trees/tree_row_layout.h"
#include "foundation/dc_scope.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/image_list.h"
#include "mfc/list_box.h"
#include "mfc/tooltip_ctrl.h"
#include "win32/owner_draw.h"

class QV_CTreeListBox : public CListBox {
public:
    QV_CTreeListBox();
    ~QV_CTreeListBox() override;

    // ---- settings ----
    void SetImageList(CImageList* imageList) { m_pImageList = imageList; }
    void UseTooltipParent() { m_bUseTooltipParent = TRUE; }
    void DrawTreeLines(bool draw) { m_bDrawTreeLines = draw; }
    void DisplayInColumns(bool columns) { m_bDisplayInColumns = columns; }
    void SetLeftGutterSize(int pixels) { m_nLeftGutter = pixels; }
    // Replaces the tab stops (pixel positions of the text columns) and repaints at once.
    void SetTabStops(const CWordArray& tabStops);

    // ---- adding and inserting: the row shown, a child's position when not shown, or -1 ----
    int AddItem(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentHandle, int* newHandle,
                bool expand);
    int AddItem(const CString& text, int image, int expandedImage, DWORD data, int parentHandle, int* newHandle,
                bool expand);
    // Adds the bitmaps to the node image list (mask colour RGB(192, 192, 192)); -1 without one.
    int AddItem(const CString& text, CBitmap* image, CBitmap* expandedImage, DWORD data, int parentHandle,
                int* newHandle, bool expand);
    int AddItemByIndex(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentRow,
                       int* newHandle, bool expand);
    int AddItemByIndex(const CString& text, int image, int expandedImage, DWORD data, int parentRow, int* newHandle,
                       bool expand);
    int InsertItem(const CString& text, const QV_CImageIndexArray& images, DWORD data, int parentHandle, int index,
                   int* newHandle, bool expand);
    int InsertItem(const CString& text, int image, int expandedImage, DWORD data, int parentHandle, int index,
                   int* newHandle, bool expand);
    int InsertItemByIndex(const CString& text, int image, int expandedImage, DWORD data, int parentRow, int index,
                          int* newHandle, bool expand);
    // A bold root row without images or lines; returns its row.
    int AddHeader(const CString& text);
    // A separator root row; returns its row.
    int AddSeparator();

    // ---- removing ----
    BOOL DeleteItemByIndex(int row);
    using CListBox::DeleteItem;
    BOOL DeleteItem(int) { return FALSE; }
    BOOL ResetTreeContents();

    // ---- expanding and collapsing ----
    virtual void Expand(int row);
    virtual void ExpandThisAndParent(CTreeNode* node);
    virtual void Collapse(int row);
    void CollapseAllBranches();
    void ScrollItemIntoView(int row);

    // ---- queries ----
    int GetNodeCount();
    CTreeNode* FindNode(int handle);
    int GetNodeHandle(int row);
    int GetListboxIndex(int handle);
    DWORD GetItemData(int row);
    DWORD GetCurSelItemData();
    int GetItemLevel(int row);
    BOOL IsChildNode(int row);
    BOOL IsChildNodeSelected();
    CString GetDisplayText(int row);
    void SetDisplayText(int row, const CString& text);
    CString GetCurSelDisplayText();
    virtual BOOL IsItemEnabled(int row, LONG itemData);
    virtual BOOL HasFocus();

    // ---- drawing ----
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT measureItem) override;

    // ---- searching and selecting by text or item data ----
    // The row of the first match, or -1; see the .cpp for the rules. With `select` the row
    // found is selected (LB_SETCURSEL), which clears the selection for a node still without one.
    int FindNoCaseChildString(const CString& text, int length, int matchParents, int wholeFirstColumn, int select);
    // -1 lets the default search run for the row; any other value makes the search skip it.
    virtual int FindNoCaseChildStringItem(const CString& prefix, const CString& text, int length, int row, int isLeaf);
    int SelectItemFromItemData(DWORD data, bool notify);
    // The first node whose first column equals the text, ignoring case.
    int SelectItemFromString(const CString& text, bool notify);
    // More rows than fit the client area.
    BOOL IsVerticalScrollbarVisible();

    // ---- in-place tooltips: the full text of a clipped item, laid exactly over it ----
    // The text to show for the point on the row, empty when the text there fits; column
    // receives the text column (-1 for none).
    virtual CString GetTextUnderPoint(const CPoint& point, int row, int& column);
    // The tab-separated column of the text under the point; empty when none.
    virtual CString GetTabbedTextUnderPoint(const CPoint& point, const CString& text, int* column);
    virtual CString GetTooltipDisplayText(CTreeNode* node);
    // Answers the tooltip's text request; FALSE for another tooltip or without a tip row.
    virtual BOOL GetToolTipText(NMTTDISPINFOW* info, LRESULT* result);
    // Watches the mouse for the tooltip; a host loop must call the framework's pre-translation.
    BOOL PreTranslateMessage(MSG* msg) override;

    CTreeNodeArray& GetRoots() { return m_roots; }

    // The control-state XML of the tree: TrkTreeList with one TrkListNode per row.
    AF_GString XmlGetString();

protected:
    virtual CTreeNode* CreateTreeNode(const CString& text, const QV_CImageIndexArray& images, DWORD data, int handle,
                                      CTreeNode* parent);
    int InsertItem(CTreeNode* node, int parentHandle, int index, int* newHandle, bool expand);
    CTreeNode* FindNodeFromItemData(DWORD data);
    int GetListboxIndex(CTreeNode* node);
    int GetNormalImageIndex(int handle);
    BOOL IsHorizontalChildrenLineToBeDrawn(int row, int level);
    // The row under a client point; -1 outside the client area or below the last row.
    int GetItemFromPoint(const CPoint& point);
    BOOL IsPointOnScrollbar(const CPoint& point);
    BOOL IsPointOnDropDown(const CPoint& point);
    // Measured in a fresh client context with its default font, not the control's.
    BOOL DoesTextFitWithinRect(const CString& text, int left, int right);
    // The row's node; null for a row out of range. Read from the rows' mirror, without a message.
    CTreeNode* NodeAt(int row);
    int RowCount();
    // Keeps the rows' mirror in step with every change of the list's rows.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PreSubclassWindow() override;

    CImageList* m_pImageList;
    CImageList m_expandBoxes;
    CTreeNodeArray m_roots;
    CWordArray m_tabStops;
    WCHAR* m_pTipText;
    CString m_lastTipText;
    int m_nTipRow;
    BOOL m_bUseTooltipParent;
    CToolTipCtrl* m_pToolTip;
    int m_nLeftGutter;
    bool m_bDrawTreeLines;
    bool m_bPositionTipsInPlace;
    RECT m_tipRect;
    bool m_bDisplayInColumns;
    int m_nNextHandle;

    // ---- input and list-box messages ----
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnSetFocus(CWnd* oldFocus);
    afx_msg void OnKillFocus(CWnd* newFocus);
    afx_msg LRESULT OnGetText(WPARAM row, LPARAM buffer);
    afx_msg LRESULT OnGetTextLength(WPARAM row, LPARAM);
    afx_msg LRESULT OnFindString(WPARAM start, LPARAM text);
    afx_msg LRESULT OnSelectString(WPARAM start, LPARAM text);
    afx_msg LRESULT OnFindStringExact(WPARAM start, LPARAM text);
    afx_msg int OnCreate(LPCREATESTRUCT createStruct);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    afx_msg BOOL OnToolTipShow(UINT id, NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // Places a made node into the tree and the rows (the shared steps of adding and inserting).
    int PlaceNode(CTreeNode* node, CTreeNode* parent, int index);
    int ShowRoot(int rootIndex, CTreeNode* node);
    int ShowChild(CTreeNode* parent, int childIndex, CTreeNode* node);
    int ParentHandleOfRow(int parentRow, bool& valid);
    void Index(CTreeNode* node);
    void Unindex(CTreeNode* node);
    void SetRedraw(bool redraw);
    void RepaintNow(bool update);
    void DrawLine(HDC dc, int x1, int y1, int x2, int y2);
    void DrawBoxAndLines(HDC dc, const RECT& row, int rowIndex, CTreeNode* node, const qv::trees::TreeRowLayout& layout);
    void DrawRowText(HDC dc, const RECT& row, CTreeNode* node, int x, COLORREF background, int& focusLeft);
    // WM_COMMAND with the code and this control's id to the parent window.
    void NotifyParent(WORD code);
    // The control's font made bold for header rows, made again only when the control's font changes.
    HFONT HeaderFont();
    // Selects the node's row, opening its ancestors when it has none; -1 for no node.
    int SelectNode(CTreeNode* node, bool notify);
    // The row's node is a header or a separator.
    bool IsSkippedRow(int row);
    void StepOverSkippedRows(int from, int step);
    bool HasToolTipWindow() const;
    void CreateToolTip();
    void AddTipTool();
    void DeleteTipTool();
    void ResetTipPosition();
    // Where the text of the node's column starts, as the tooltip sees it.
    int TipTextOffset(CTreeNode* node, int column);
    void UpdateTipRect(int column);

    // Handles of the nodes made here, for finding a node without walking the trees.
    std::unordered_map<int, CTreeNode*> m_nodesByHandle;

    // ---- the rows' mirror: the node of every row, in row order ----
    // The mirror, brought in step first when the window changed or a change could not be followed.
    std::vector<CTreeNode*>& Rows();
    void ResyncRows();
    void MirrorRowChange(UINT message, WPARAM wParam, LPARAM lParam, LRESULT result);
    // Shows the nodes as rows from `row` on, and hides the `count` rows from `first` on, with
    // one change of the mirror for all of them.
    void InsertRows(int row, const std::vector<CTreeNode*>& nodes);
    void DeleteRows(int first, int count);
    // The row of a node found in the subtree shown from `row`; -1 when it has no row.
    int RowInSubtree(int row, CTreeNode* node);

    std::vector<CTreeNode*> m_rowNodes;
    HWND m_rowsWindow = nullptr;
    bool m_bRowsInStep = false;
    // Above 0 while InsertRows or DeleteRows change the rows themselves.
    int m_nRowBatch = 0;
    // The row changes being handled by WindowProc, one inside another.
    int m_nRowMessageDepth = 0;

    qv::GdiObject<HFONT> m_headerFont;
    LOGFONTW m_headerFontSource{};
};
