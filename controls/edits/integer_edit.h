// QV_CIntegerEdit: an edit that lets through only characters that can belong to a whole
// number: it swallows every ASCII letter and printable punctuation but "?".
#pragma once

#include "mfc/edit.h"

class QV_CIntegerEdit : public CEdit {
public:
    QV_CIntegerEdit() = default;
    ~QV_CIntegerEdit() override = default;

    // Whether the character is one of the 83 the edit swallows.
    static bool IsRefused(UINT ch);

    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    DECLARE_MESSAGE_MAP()
};
