// Qv_CValidateValueEdit: a validating edit for numeric values that admits, per value kind,
// the characters of that kind's notation. A refused character is never replaced.
#pragma once

#include "controls/edits/validating_edit.h"

class Qv_CValidateValueEdit : public Qv_CValidatingEditControl {
public:
    // The value kinds, named by the notation whose characters each admits.
    enum DATA_TYPE_ENUM : int {
        eFloat = 0,
        eExponential = 1,
        eInteger = 2,
        eHexadecimal = 3,
        eOctal = 4,
        eBinary = 5,
        eUnsigned = 6,
    };

    Qv_CValidateValueEdit();
    ~Qv_CValidateValueEdit() override;

    void SetDataType(DATA_TYPE_ENUM kind) { m_eDataType = kind; }
    DATA_TYPE_ENUM GetDataType() const { return m_eDataType; }

    BOOL ValidateText(LPCWSTR text) override;
    // Removes every character the kind refuses.
    BOOL ReplaceInvalidChar(CString& text) override;
    BOOL ReplaceInvalidChar(UINT& ch) override;
    // Whether the kind admits the character.
    virtual BOOL IsValidateChar(UINT ch);

private:
    DATA_TYPE_ENUM m_eDataType;
};
