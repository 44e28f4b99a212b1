// A tab control whose tabs, one by one or all at once, can be shown disabled: their captions
// are drawn embossed. Which tabs are disabled is the host's hook; the control only draws the
// state (a disabled tab can still be selected) and, with all tabs disabled, disables itself.
#pragma once

#include "mfc/afxcmn.h"
#include "mfc/afxwin.h"

class AF_CTabCtrlWithDisable : public CTabCtrl {
    DECLARE_DYNAMIC(AF_CTabCtrlWithDisable)
public:
    AF_CTabCtrlWithDisable();
    ~AF_CTabCtrlWithDisable() override;

    // Subclasses the dialog's tab control and makes it owner-drawn.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    BOOL IsTabEnabled(int tab);
    // Repaints at once; the control is enabled exactly while not all tabs are disabled.
    void DisableAllTabs(BOOL disable);
    BOOL AreAllTabsDisabled() const { return m_bAllTabsDisabled; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    virtual BOOL IsTabEnabled_Hook(int tab);
    virtual void OnDrawText(CDC& dc, CRect rect, CString text, BOOL disabled);

private:
    BOOL m_bAllTabsDisabled = FALSE;
};
