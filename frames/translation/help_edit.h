// The translation viewer's documentation edit: F1 sends the focus back to the control the
// viewer belongs to.
#pragma once

#include "mfc/afxwin.h"

class QV_CHelpEdit : public CEdit {
public:
    QV_CHelpEdit();
    ~QV_CHelpEdit() override;
    BOOL PreTranslateMessage(MSG* msg) override;
};
