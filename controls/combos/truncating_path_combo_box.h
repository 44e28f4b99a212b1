// AF_CTruncatingPathComboBox: a combo box whose rows are file paths shown shortened to the
// control's width ("C:\...\dir\file.ext", "\\server\...\file.ext"). The full paths are kept
// beside the rows; the tooltip shows the full path of the row last selected with SetCurSel.
// The shortening itself is plain arithmetic over a width measure (QvTruncatePathToWidth), so
// it can be driven without a window.
#pragma once

#include <functional>

#include "mfc/afxwin.h"
#include "mfc/array.h"
#include "mfc/combo_box.h"
#include "mfc/cstring.h"
#include "mfc/tooltip_ctrl.h"

// The drawn width of a text.
using QvTextWidthMeasure = std::function<int(const CString&)>;

// The prefix a shortened path keeps: the drive part ("C:\") or the server part ("\\server\")
// followed by "..."; just "..." for a network path with no backslash after the server name.
// FALSE for an empty path or one of neither form, which is never shortened.
BOOL QvPathTruncationPrefix(const CString& path, CString& prefix);

// Shortens path in place to prefix + as much of its end as fits in room, cut back to a
// backslash (so the prefix alone when the kept end holds none). The path is left alone (FALSE)
// when it fits. The result fits the room unless the prefix alone does not.
BOOL QvTruncatePathToWidth(CString& path, const CString& prefix, int room, const QvTextWidthMeasure& width);

// The whole rule for a window: the prefix from the path's form, the room the window's client
// width less a scroll bar and 3, measured in its client DC with its font. TRUE when shortened.
BOOL QvTruncatePathToFitWindow(CWnd* window, CString& path, const CString& prefix);
BOOL QvTruncatePathForWindow(CWnd* window, CString& path);

// Sets up a tooltip for the whole of a control, its text given later (UpdateTipText).
CToolTipCtrl* QvCreateControlToolTip(CWnd* control);
// Relays a mouse message to the tooltip and keeps the tip on top of the z-order.
void QvRelayControlToolTip(CToolTipCtrl* tip, MSG* msg);

class AF_CTruncatingPathComboBox : public CComboBox {
public:
    AF_CTruncatingPathComboBox();
    ~AF_CTruncatingPathComboBox() override;

    AF_CTruncatingPathComboBox(const AF_CTruncatingPathComboBox&) = delete;
    AF_CTruncatingPathComboBox& operator=(const AF_CTruncatingPathComboBox&) = delete;

    // Makes the tooltip; once, after the window exists.
    void Initialize();

    // The row's text is the shortened path; the full path is kept only when the list took the
    // row, at the row it answered (under CBS_SORT that is the sorted place).
    int AddString(LPCWSTR path);
    int InsertString(int index, LPCWSTR path);
    // The full path goes only when the row did.
    int DeleteString(UINT index);
    // Compares with the full paths ignoring case, from row start (-1: row 0) to the last row,
    // without wrapping; -1 when none is equal.
    int FindStringExact(int start, LPCWSTR text) const;
    // Throws the invalid-argument exception for an index that names no kept path.
    CString GetFullPath(int index) const;
    // The only place the tip text is set: the full path of the row then selected.
    int SetCurSel(int index);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);

protected:
    BOOL IsInitialized() const { return m_pToolTip != nullptr; }
    BOOL ShowTip() const { return m_pToolTip != nullptr; }

    BOOL TruncatePath(CString& path);
    BOOL TruncateDriveLetterPath(CString& path);
    BOOL TruncateUNCPath(CString& path);
    BOOL TruncateToFitWindow(CWnd* window, CString& path, const CString& prefix);

    CStringArray m_FullPaths;
    CToolTipCtrl* m_pToolTip;

    DECLARE_MESSAGE_MAP()
};
