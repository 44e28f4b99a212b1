// The framework's HTML view used as an ordinary child control of a dialog: it takes the place
// of a static placeholder, shows documents of the library's own resources, and turns links
// "app:" + command into calls of OnAppCmd instead of navigations.
#pragma once

#include "mfc/afxwin.h"
#include "mfc/html_view.h"

class AF_CHtmlCtrl : public CHtmlView {
    DECLARE_DYNAMIC(AF_CHtmlCtrl)
public:
    AF_CHtmlCtrl() = default;
    ~AF_CHtmlCtrl() override = default;

    BOOL CreateFromStatic(UINT nID, CWnd* pParent);
    BOOL LoadAndReplaceFromResource(UINT nID);
    bool ReplaceTag(bool) { return true; }

    void OnBeforeNavigate2(LPCWSTR lpszURL, DWORD nFlags, LPCWSTR lpszTargetFrameName, CByteArray& baPostedData,
                           LPCWSTR lpszHeaders, BOOL* pbCancel) override;
    // A command of an "app:" link; nothing here.
    virtual void OnAppCmd(LPCWSTR lpszWhere);

protected:
    afx_msg void OnDestroy();
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    // The object is not deleted with its window: its owner keeps it.
    void PostNcDestroy() override {}

    DECLARE_MESSAGE_MAP()
};
