// Statics that show their text shortened to their own width and the full text as a tooltip,
// shortening again when they are resized. AF_CTruncPathStaticCtrl shortens a path as the
// truncating path combo box does; AF_CTruncStaticCtrl shortens any text with "..." after its
// beginning or before its end, and can put a label on its tip.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/cstring.h"
#include "mfc/static.h"
#include "mfc/tooltip_ctrl.h"

class AF_CTruncPathStaticCtrl : public CStatic {
public:
    AF_CTruncPathStaticCtrl();
    ~AF_CTruncPathStaticCtrl() override;

    AF_CTruncPathStaticCtrl(const AF_CTruncPathStaticCtrl&) = delete;
    AF_CTruncPathStaticCtrl& operator=(const AF_CTruncPathStaticCtrl&) = delete;

    // Turns on SS_NOTIFY (the static must see the mouse) and makes the tooltip; once.
    void Initialize();
    void SetWindowTextW(LPCWSTR text);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    BOOL IsTextTruncated() const { return !m_strTruncatedText.IsEmpty(); }
    BOOL IsInitialized() const { return m_pToolTip != nullptr; }
    BOOL ShowTip() const { return !m_strTruncatedText.IsEmpty(); }

    void UpdateTipText();
    BOOL TruncatePath(CString& path);
    BOOL TruncateDriveLetterPath(CString& path);
    BOOL TruncateUNCPath(CString& path);
    BOOL TruncateToFitWindow(CWnd* window, CString& path, const CString& prefix);

    CString m_strFullText;
    CString m_strTruncatedText;
    CToolTipCtrl* m_pToolTip;

    DECLARE_MESSAGE_MAP()
};

class AF_CTruncStaticCtrl : public CStatic {
public:
    AF_CTruncStaticCtrl();
    ~AF_CTruncStaticCtrl() override;

    AF_CTruncStaticCtrl(const AF_CTruncStaticCtrl&) = delete;
    AF_CTruncStaticCtrl& operator=(const AF_CTruncStaticCtrl&) = delete;

    // keepLeft: TRUE keeps the text's beginning ("abc..."), FALSE its end ("...xyz"). May be
    // called again to change it; the tooltip is made anew.
    void Initialize(int keepLeft);
    void SetToolTipLabel(LPCWSTR label);
    void SetWindowTextW(LPCWSTR text);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);

private:
    BOOL IsTextTruncated() const { return !m_strTruncatedText.IsEmpty(); }
    BOOL IsInitialized() const { return m_pToolTip != nullptr; }
    BOOL ShowTip() const { return !m_strTruncatedText.IsEmpty() || !m_strToolTipLabel.IsEmpty(); }

    // The label; then, while the text is shortened, ":\n" (after a label) and the full text.
    void UpdateTipText();

    BOOL m_bKeepLeft;
    CString m_strFullText;
    CString m_strTruncatedText;
    CString m_strToolTipLabel;
    CToolTipCtrl* m_pToolTip;

    DECLARE_MESSAGE_MAP()
};
