// A usage display for the host's dialogs: a bar filling from the bottom with the used share
// of a total, a green/yellow/red guide, quarter ticks, an arrow at the highest use so far, a
// title, and five read-only value fields in bytes. The host subclasses a static control of
// the wanted size; the layout is made once, at that moment.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/edit.h"
#include "mfc/static.h"

class QV_CBarGraphCtrl : public CStatic {
public:
    QV_CBarGraphCtrl();
    ~QV_CBarGraphCtrl() override;

    void SetWindowTitle(CString title) { m_strTitle = title; }
    // Word counts shown in bytes (4 a word, without overflow), or a text of the host's that
    // counts as 0 in the picture.
    void SetTotalValue(DWORD words);
    void SetTotalValue(CString text);
    void SetLargestBlockFreeValue(DWORD words);
    void SetLargestBlockFreeValue(CString text);
    void SetFreeValue(DWORD words);
    void SetFreeValue(CString text);
    void SetUsedValue(DWORD words);
    void SetUsedValue(CString text);
    void SetMaxUsedValue(DWORD words);
    void SetMaxUsedValue(CString text);

    // The byte count of a word count with "," between groups of three digits.
    static CString FormatByteCount(ULONGLONG bytes);

protected:
    CString GetWindowTitle() const { return m_strTitle; }

    void SetControlTitleRect();
    void SetLargestBlockFreeLabelRect();
    void SetLargestBlockFreeBytesRect();
    void SetLargestBlockFreeValueRect();
    void SetMeasurementLinesRect();
    void SetColorRangeGuideRect();
    void SetBarGraphRect();
    void SetMaxArrowRect();
    void SetTotalLabelRect();
    void SetTotalBytesRect();
    void SetTotalValueRect();
    void SetFreeColorBoxRect();
    void SetFreeLabelRect();
    void SetFreeBytesRect();
    void SetFreeValueRect();
    void SetUsedColorBoxRect();
    void SetUsedLabelRect();
    void SetUsedBytesRect();
    void SetUsedValueRect();
    void SetMaxUsedColorBoxRect();
    void SetMaxUsedLabelRect();
    void SetMaxUsedBytesRect();
    void SetMaxUsedValueRect();

    void DrawControlTitle(CDC* dc);
    void DrawMeasurmentLines(CDC* dc);
    void DrawColorRangeGuide(CDC* dc);
    void DrawBarGraph(CDC* dc);
    virtual void DrawMaxUsedArrow(CDC* dc);
    void DrawTotalLabels(CDC* dc);
    void DrawLargestBlockFreeLabels(CDC* dc);
    void DrawFreeLabels(CDC* dc);
    void DrawUsedLabels(CDC* dc);
    virtual void DrawMaxUsedLabels(CDC* dc);

    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    void PreSubclassWindow() override;

    // Text sizes in the control's font.
    CSize TextSize(const CString& text) const;
    static CString Text(UINT id);
    void MakeRow(CStatic& label, CEdit& value, UINT textId, const CRect& labelRect, const CRect& valueRect);
    static void SetField(CEdit& field, double& value, ULONGLONG bytes);
    static void SetField(CEdit& field, double& value, const CString& text);

    CRect m_rcClient;
    CRect m_rcTitle;
    CRect m_rcMeasurementLines;
    CRect m_rcColorRangeGuide;
    CRect m_rcBarGraph;
    CRect m_rcMaxArrow;
    CRect m_rcTotalLabel, m_rcTotalValue, m_rcTotalBytes;
    CRect m_rcLargestBlockFreeLabel, m_rcLargestBlockFreeValue, m_rcLargestBlockFreeBytes;
    CRect m_rcFreeColorBox, m_rcFreeLabel, m_rcFreeValue, m_rcFreeBytes;
    CRect m_rcUsedColorBox, m_rcUsedLabel, m_rcUsedValue, m_rcUsedBytes;
    CRect m_rcMaxUsedLabel, m_rcMaxUsedColorBox, m_rcMaxUsedValue, m_rcMaxUsedBytes;
    CEdit m_editTotal, m_editFree, m_editUsed, m_editMaxUsed, m_editLargestBlockFree;
    CStatic m_labelTotal, m_labelFree, m_labelUsed, m_labelMaxUsed, m_labelLargestBlockFree;
    double m_dTotal, m_dLargestBlockFree, m_dFree, m_dUsed, m_dMaxUsed;
    CString m_strTitle;

    DECLARE_MESSAGE_MAP()
};
