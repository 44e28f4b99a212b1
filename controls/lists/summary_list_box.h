// QV_CSummaryListBox: a summary of header rows and indented detail rows that reads as formatted
// text: headers bold at the left, details in the list's font further in, no selection and no
// focus drawn. The list is owner-drawn with fixed rows and without strings; each item's data
// is its row (CSummaryNode), which the list owns. Rows stay until the list goes, also when the
// host deletes list items.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/cstring.h"
#include "mfc/list_box.h"

class CSummaryNode {
public:
    CSummaryNode(CString& text, bool header) : m_strText(text), m_bHeader(header) {}
    CSummaryNode(const CSummaryNode& other) = default;
    CSummaryNode& operator=(const CSummaryNode& other) = default;
    virtual ~CSummaryNode() = default;

    void SetDisplayText(CString& text) { m_strText = text; }
    virtual CString GetDisplayText() { return m_strText; }
    void SetHeader(bool header) { m_bHeader = header; }
    bool IsHeader() { return m_bHeader; }

private:
    CString m_strText;
    bool m_bHeader;
};

class QV_CSummaryListBox : public CListBox {
public:
    QV_CSummaryListBox() = default;
    ~QV_CSummaryListBox() override;

    QV_CSummaryListBox(const QV_CSummaryListBox&) = delete;
    QV_CSummaryListBox& operator=(const QV_CSummaryListBox&) = delete;

    int AddItem(CString& text, bool header);
    CString GetDisplayText(int index);
    void SetDisplayText(int index, const CString& text);
    CString GetCurSelDisplayText();
    BOOL IsVerticalScrollbarVisible();

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    virtual CSummaryNode* CreateSummaryNode(CString& text, bool header);
    CSummaryNode* RowAt(int index);

    CArray<CSummaryNode*, CSummaryNode*> m_Rows;

    DECLARE_MESSAGE_MAP()
};
