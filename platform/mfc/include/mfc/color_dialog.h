// CCommonDialog and CColorDialog: the framework's object for the system colour dialog. DoModal
// runs ChooseColorW with m_cc (owned by the parent's top-level window) and answers IDOK or
// IDCANCEL; GetColor is the colour chosen. The custom colours live for the process, shared by
// every colour dialog, as the user expects them to stay between dialogs.
#pragma once

#include "mfc/dialog.h"
#include "win32/common_dialogs.h"

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) { m_pParentWnd = pParentWnd; }
};

class CColorDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CColorDialog)
public:
    // A non-black initial colour is shown as chosen (CC_RGBINIT).
    explicit CColorDialog(COLORREF clrInit = 0, DWORD dwFlags = 0, CWnd* pParentWnd = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    void SetCurrentColor(COLORREF clr) {
        m_cc.rgbResult = clr;
        m_cc.Flags |= CC_RGBINIT;
    }
    static COLORREF* GetSavedCustomColors() { return c_CustColors; }

    CHOOSECOLORW m_cc;

    static COLORREF c_CustColors[16];
};
