// The translation viewer: a translucent popup above an edit that shows the documented
// object's description in another language and pastes it into the edit. It opens when the
// control gains the focus, is clicked or gets a key other than Tab, follows the control, turns
// opaque under the mouse and closes when the control loses the focus to another window.
#pragma once

#include "controls/buttons/theme_windows_button.h"
#include "foundation/fading_window.h"
#include "frames/translation/doc_lang_selector.h"
#include "frames/translation/help_edit.h"
#include "frames/translation/translation_viewer_button.h"
#include "host/host_services.h"
#include "mfc/afxwin.h"
#include "mfc/image_list.h"

class AF_CTranslationViewer;

// Listens to the monitored control for the viewer.
class AF_CTranslationViewerParentSubclass : public QV_CMessageFilter {
public:
    AF_CTranslationViewerParentSubclass() = default;
    ~AF_CTranslationViewerParentSubclass() = default;
    void SubclassParent(CWnd* control, AF_CTranslationViewer* viewer);
    void Unsubclass() { StopListening(); }
    CWnd* GetSubclassedWindow() const;

protected:
    LRESULT AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    AF_CTranslationViewer* m_pViewer = nullptr;
};

// Passes a popup child's mouse moves and clicks on to the popup.
class AF_CTranslationVieweMouseWatcher final : public QV_CMessageFilter {
public:
    explicit AF_CTranslationVieweMouseWatcher(HWND child) { ListenTo(child); }
    ~AF_CTranslationVieweMouseWatcher() { StopListening(); }
    AF_CTranslationVieweMouseWatcher(const AF_CTranslationVieweMouseWatcher&) = delete;
    AF_CTranslationVieweMouseWatcher& operator=(const AF_CTranslationVieweMouseWatcher&) = delete;

protected:
    LRESULT AfterMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class AF_CTranslationViewer : public CWnd, public AF_BFadingWindow {
public:
    enum WindowAlignment { AlignWidth = 0, AlignCentre = 1, AlignCursor = 2, AlignCaret = 3 };

    static constexpr UINT_PTR kFadeInTimer = 200;
    static constexpr int kMinimumAlpha = 40;
    static constexpr COLORREF kEditColour = RGB(231, 234, 241);
    static constexpr COLORREF kPopupColour = RGB(245, 245, 245);

    explicit AF_CTranslationViewer(WindowAlignment alignment = AlignCentre);
    ~AF_CTranslationViewer() override;

    using CWnd::Create;
    virtual BOOL Create(CWnd* control);
    virtual void OnRepositionViewer(CWnd* control);
    virtual void GetDocumentation(const JmLocale& locale, CString& text);
    virtual void GetLocales(CArray<JmLocale>& locales);
    virtual void HandlePositionChange(WINDOWPOS* pos);
    // x, y, width and height in left, top, right and bottom.
    virtual CRect GetNewWindowRect(CWnd* control, CRect& current);

    void Initialize(CWnd* control, JmObject* object, WindowAlignment alignment, int show);
    void SetObject(JmObject* object);
    void SetController(JmController* controller);
    void SetAlignment(WindowAlignment alignment) { m_alignment = alignment; }
    void SetCommentQualifier(CString qualifier) { m_qualifier = qualifier; }
    void DisableClear(bool disable);
    void ShowViewer(BOOL show);
    void SetFocusToParent();
    bool IgnoreKillFocus() const { return m_bIgnoreKillFocus; }
    bool RestoreText() const { return m_bRestoreText; }
    bool OkToCreate() const { return m_pObject != nullptr; }
    void MonitorChild(HWND child);
    bool InitializeLangCombo(bool allowClear);
    void InitializeEdit();
    bool UseDefault(CString* text);

    CWnd* GetMonitoredControl() const { return m_pControl; }
    int GetAlpha() const { return m_nAlpha; }
    bool IsLive() const { return !m_bNotLive; }
    INT_PTR GetWatcherCount() const { return m_watchers.GetSize(); }
    QV_CDocLangSelector& Selector() { return m_selector; }
    AF_CTranslationViewerButton& PasteButton() { return m_pasteButton; }
    QV_CHelpEdit& DocumentationEdit() { return m_docEdit; }

    afx_msg void OnPasteTranslation();
    afx_msg void OnOK();
    afx_msg void OnHelp();
    afx_msg void OnSelchangeCombo();

protected:
    bool IsMessageAStopFadingMessage(UINT message) override;
    bool IsInPopup(HWND hwnd) const;
    void ReAlignControls(const CRect& r);
    void SetControlFocus();

    afx_msg LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnWindowPosChanging(WINDOWPOS* pos);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

    friend class AF_CTranslationViewerParentSubclass;

    CFont m_font;
    bool m_bRestoreText = true;
    QV_CDocLangSelector m_selector;
    CImageList m_images;
    CBitmap m_imageBitmap;
    AF_CTranslationViewerButton m_pasteButton;
    AF_CThemeWindowsButton m_closeButton;
    AF_CThemeWindowsButton m_helpButton;
    QV_CHelpEdit m_docEdit;
    CArray<AF_CTranslationVieweMouseWatcher*, AF_CTranslationVieweMouseWatcher*> m_watchers;
    CBrush m_editBrush;
    CBrush m_popupBrush;
    UINT_PTR m_nFadeInTimer = 0;
    AF_CTranslationViewerParentSubclass m_controlFilter;
    WindowAlignment m_alignment;
    JmController* m_pController = nullptr;
    JmObject* m_pObject = nullptr;
    CWnd* m_pControl = nullptr;
    CString m_savedText;
    // What the viewer left in the control when it filled the popup: the saved text comes back
    // only while the control still holds it.
    CString m_leftText;
    BOOL m_bShow = TRUE;
    bool m_bClearAllowed = true;
    bool m_bNotLive = true;
    CString m_qualifier;
    bool m_bActivationAnnounced = false;
    bool m_bIgnoreKillFocus = false;

    DECLARE_MESSAGE_MAP()
};
