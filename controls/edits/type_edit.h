// Qv_CValidateTypeControl: a validating edit for data-type names. It admits the name
// characters and the brackets and comma of array dimensions, and completes what is typed
// from the data types the controller supports.
#pragma once

#include <vector>

#include "controls/edits/validating_edit.h"
#include "mfc/array.h"

class JmController;

class Qv_CValidateTypeControl : public Qv_CValidatingEditControl {
public:
    Qv_CValidateTypeControl();
    ~Qv_CValidateTypeControl() override;

    // Holds a reference on the controller. Another controller's data types are read afresh.
    void SetController(JmController* controller);
    JmController* GetController() const { return m_pController; }

    BOOL ValidateText(LPCWSTR text) override;
    BOOL ReplaceInvalidChar(CString& text) override;
    BOOL ReplaceInvalidChar(UINT& ch) override;

    using Qv_CValidatingEditControl::Lookup;
    // The first supported data type, in the controller's order, whose name begins with the
    // text in any letter case replaces it.
    BOOL Lookup(CString& text) override;

protected:
    // "[", "]" and "," of array dimensions, else the host's name rule.
    BOOL IsValidCharacter(UINT ch);
    // Adds the names of the controller's supported data types; 1 without a controller, a
    // negative result when the host fails, else the enumerator's creation result.
    long GetAllDataTypes(CStringArray& names, JmController* controller);

    CStringArray m_arrDataTypes;

private:
    void CacheUpperCaseNames();

    JmController* m_pController;
    // The names upper-cased once, in the order of m_arrDataTypes.
    std::vector<CString> m_upperDataTypes;
};
