/*
 * Two statics keep the full text in m_strFullText and display a version cut to the window's width.
 * A non-empty m_strTruncatedText is the mark that the text is cut, and it decides what the tooltip
 * says and whether mouse messages reach it. Setting the text measures, displays and then updates
 * the tip; a resize repeats this from the full text, but only once Initialize has made the
 * tooltip. Initialize needs an existing window, since it changes the window's style.
 */
#include "controls/combos/trunc_static_ctrl.h"

#include "controls/combos/truncating_path_combo_box.h"
#include "foundation/text_measuring.h"
#include "win32/static_control.h"

namespace {

void AddNotifyStyle(CWnd* window) {
    const LONG style = ::GetWindowLongW(window->m_hWnd, GWL_STYLE);
    if (!(style & SS_NOTIFY)) ::SetWindowLongW(window->m_hWnd, GWL_STYLE, style | SS_NOTIFY);
}

// Takes the pointer by reference so the caller's member becomes null and a second call does
// nothing. The window goes before the object that wraps it.
void DeleteToolTip(CToolTipCtrl*& tip) {
    if (!tip) return;
    if (tip->m_hWnd) tip->DestroyWindow();
    delete tip;
    tip = nullptr;
}

}  // namespace

// ---- the path static --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTruncPathStaticCtrl, CStatic)
    ON_WM_SIZE()
END_MESSAGE_MAP()

AF_CTruncPathStaticCtrl::AF_CTruncPathStaticCtrl() : m_pToolTip(nullptr) {}

AF_CTruncPathStaticCtrl::~AF_CTruncPathStaticCtrl() { DeleteToolTip(m_pToolTip); }

void AF_CTruncPathStaticCtrl::Initialize() {
    if (m_pToolTip) return;
    AddNotifyStyle(this);
    m_pToolTip = QvCreateControlToolTip(this);
}

void AF_CTruncPathStaticCtrl::SetWindowTextW(LPCWSTR text) {
    m_strFullText = text;
    m_strTruncatedText = m_strFullText;
    if (TruncatePath(m_strTruncatedText)) {
        CStatic::SetWindowText(m_strTruncatedText);
    } else {
        CStatic::SetWindowText(m_strFullText);
        // Emptied because IsTextTruncated and ShowTip read any remaining text as a sign that the
        // display is shortened.
        m_strTruncatedText.Empty();
    }
    UpdateTipText();
}

BOOL AF_CTruncPathStaticCtrl::PreTranslateMessage(MSG* pMsg) {
    if (m_pToolTip && IsTextTruncated()) QvRelayControlToolTip(m_pToolTip, pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void AF_CTruncPathStaticCtrl::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    if (m_pToolTip) {
        // A copy, because SetWindowTextW assigns to m_strFullText while still holding its
        // argument.
        const CString full = m_strFullText;
        SetWindowTextW(full);
    }
}

void AF_CTruncPathStaticCtrl::UpdateTipText() {
    if (m_pToolTip) m_pToolTip->UpdateTipText(ShowTip() ? m_strFullText.GetString() : u"", this, 0);
}

// Only drive paths ("C:...") and UNC paths ("\\...") are shortened. Anything else returns FALSE
// and is displayed in full, even when it is too wide.
BOOL AF_CTruncPathStaticCtrl::TruncatePath(CString& path) {
    if (path.IsEmpty()) return FALSE;
    if (path.GetLength() >= 2 && path.GetAt(1) == u':') return TruncateDriveLetterPath(path);
    if (path.GetLength() >= 2 && path.GetAt(0) == u'\\' && path.GetAt(1) == u'\\') return TruncateUNCPath(path);
    return FALSE;
}

BOOL AF_CTruncPathStaticCtrl::TruncateDriveLetterPath(CString& path) {
    CString prefix;
    QvPathTruncationPrefix(path, prefix);
    return TruncateToFitWindow(this, path, prefix);
}

BOOL AF_CTruncPathStaticCtrl::TruncateUNCPath(CString& path) {
    CString prefix;
    QvPathTruncationPrefix(path, prefix);
    return TruncateToFitWindow(this, path, prefix);
}

BOOL AF_CTruncPathStaticCtrl::TruncateToFitWindow(CWnd* window, CString& path, const CString& prefix) {
    return QvTruncatePathToFitWindow(window, path, prefix);
}

// ---- the text static --------------------------------------------------------------------

BEGIN_MESSAGE_MAP(AF_CTruncStaticCtrl, CStatic)
    ON_WM_SIZE()
END_MESSAGE_MAP()

AF_CTruncStaticCtrl::AF_CTruncStaticCtrl() : m_bKeepLeft(TRUE), m_pToolTip(nullptr) {}

AF_CTruncStaticCtrl::~AF_CTruncStaticCtrl() { DeleteToolTip(m_pToolTip); }

void AF_CTruncStaticCtrl::Initialize(int keepLeft) {
    AddNotifyStyle(this);
    m_bKeepLeft = keepLeft;
    // The old tip must go first, or its pointer would be lost when the new one is stored.
    DeleteToolTip(m_pToolTip);
    m_pToolTip = QvCreateControlToolTip(this);
    // The new tip starts without the label and full text, which may have been set before this
    // call.
    UpdateTipText();
}

void AF_CTruncStaticCtrl::SetToolTipLabel(LPCWSTR label) {
    m_strToolTipLabel = label;
    UpdateTipText();
}

void AF_CTruncStaticCtrl::SetWindowTextW(LPCWSTR text) {
    m_strFullText = text;
    m_strTruncatedText = m_strFullText;
    if (QvTruncateToFitWindow(this, &m_strTruncatedText, m_bKeepLeft)) {
        CStatic::SetWindowText(m_strTruncatedText);
    } else {
        CStatic::SetWindowText(m_strFullText);
        m_strTruncatedText.Empty();
    }
    UpdateTipText();
}

BOOL AF_CTruncStaticCtrl::PreTranslateMessage(MSG* pMsg) {
    // A label alone is enough to show the tip, so it can appear over text that fits.
    if (m_pToolTip && ShowTip()) QvRelayControlToolTip(m_pToolTip, pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

void AF_CTruncStaticCtrl::OnSize(UINT nType, int cx, int cy) {
    CStatic::OnSize(nType, cx, cy);
    if (m_pToolTip) {
        const CString full = m_strFullText;
        SetWindowTextW(full);
    }
}

// With the label "Folder" and the shortened text "abcdef", the tip reads "Folder:", a line break,
// then "abcdef"; when the text fits, it reads just "Folder".
void AF_CTruncStaticCtrl::UpdateTipText() {
    CString tip = m_strToolTipLabel;
    if (IsTextTruncated()) {
        if (!tip.IsEmpty()) tip += u":\n";
        tip += m_strFullText;
    }
    if (m_pToolTip) m_pToolTip->UpdateTipText(tip, this, 0);
}
