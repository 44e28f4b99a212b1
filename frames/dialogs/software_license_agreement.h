// The software licence agreement: a modal Yes/No dialog that shows the agreement document of
// the library's resources and can be enlarged by its grip. DoModal gives IDOK for Yes,
// IDCANCEL for No or closing, and 0 when the dialog could not initialise.
#pragma once

#include "frames/browser/html_ctrl.h"
#include "sizable_dlg.h"

class AF_CSoftwareLicenseAgreement : public AF_CSizableDlg {
public:
    explicit AF_CSoftwareLicenseAgreement(CWnd* pParent = nullptr);
    ~AF_CSoftwareLicenseAgreement() override;

    AF_CSoftwareLicenseAgreement(const AF_CSoftwareLicenseAgreement&) = delete;
    AF_CSoftwareLicenseAgreement& operator=(const AF_CSoftwareLicenseAgreement&) = delete;

protected:
    BOOL OnInitDialog() override;
    AF_CControlLayout* GetControlLayoutTable() override;

    AF_CHtmlCtrl m_htmlCtrl;
    HICON m_hIcon = nullptr;
};
