/*
 * Supplies the character rule and the name completion for an edit whose base class handles the
 * messages. A typed character goes through ValidateText and, if refused, through the replacement
 * that turns a space into an underscore. Lookup fills the name list from the controller when it is
 * first needed and keeps an upper-case copy beside it for matching. SetController empties both
 * lists, so the next lookup asks the new controller.
 */
#include "controls/edits/type_edit.h"

#include <string_view>

#include "controls/edits/name_characters.h"
#include "host/host_services.h"

Qv_CValidateTypeControl::Qv_CValidateTypeControl() : m_pController(nullptr) { SetCheckCompleteText(FALSE); }

Qv_CValidateTypeControl::~Qv_CValidateTypeControl() {
    if (m_pController) {
        m_pController->Release();
    }
}

void Qv_CValidateTypeControl::SetController(JmController* controller) {
    if (controller == m_pController) {
        return;
    }
    // The new reference is taken before the old one is released, so releasing the old controller
    // cannot destroy the new one.
    if (controller) {
        controller->AddRef();
    }
    if (m_pController) {
        m_pController->Release();
    }
    m_pController = controller;
    // The names belong to the controller they were read from.
    m_arrDataTypes.RemoveAll();
    m_upperDataTypes.clear();
}

BOOL Qv_CValidateTypeControl::IsValidCharacter(UINT ch) {
    if (ch == u'[' || ch == u']' || ch == u',') {
        return TRUE;
    }
    // The range check comes first because the cast would cut a larger value down to some other
    // character.
    return ch <= 0xFFFF && JmIsValidCharacter(static_cast<WCHAR>(ch)) ? TRUE : FALSE;
}

BOOL Qv_CValidateTypeControl::ValidateText(LPCWSTR text) {
    if (!text) {
        return FALSE;
    }
    if (!text[0]) {
        return TRUE;
    }
    // Only the first character is judged. That is enough for the one-character strings the base
    // class passes while typing.
    return IsValidCharacter(text[0]);
}

BOOL Qv_CValidateTypeControl::ReplaceInvalidChar(CString& text) {
    qv::detail::CleanNameText(text, [this](WCHAR ch) { return IsValidCharacter(ch) != FALSE; });
    return TRUE;
}

BOOL Qv_CValidateTypeControl::ReplaceInvalidChar(UINT& ch) {
    if (ch != u' ') {
        return FALSE;
    }
    // The base class sends the underscore back as a new WM_CHAR, so typing "a b" gives "a_b".
    ch = u'_';
    return TRUE;
}

long Qv_CValidateTypeControl::GetAllDataTypes(CStringArray& names, JmController* controller) {
    if (!controller) {
        return 1;
    }
    JmDataTypeCollection* collection = nullptr;
    HRESULT result = controller->GetCollection(&collection);
    if (FAILED(result) || !collection) {
        // A success code that comes with a null pointer is still reported as a failure.
        return FAILED(result) ? result : E_POINTER;
    }
    JmDataTypeEnumerator* enumerator = nullptr;
    const HRESULT created = collection->CreateEnumerator(&enumerator);
    if (FAILED(created) || !enumerator) {
        collection->Release();
        return FAILED(created) ? created : E_POINTER;
    }
    JmDataType* type = nullptr;
    while (enumerator->Next(&type) == S_OK && type) {
        CString name;
        // A type whose name cannot be read is not offered.
        if (type->IsSupported() && SUCCEEDED(type->GetName(&name))) {
            names.Add(name);
        }
        type->Release();
        // Cleared so that a call to Next that sets nothing ends the loop instead of reusing the
        // released pointer.
        type = nullptr;
    }
    enumerator->Release();
    collection->Release();
    return created;
}

void Qv_CValidateTypeControl::CacheUpperCaseNames() {
    m_upperDataTypes.clear();
    m_upperDataTypes.reserve(static_cast<std::size_t>(m_arrDataTypes.GetSize()));
    for (INT_PTR i = 0; i < m_arrDataTypes.GetSize(); ++i) {
        CString upper = m_arrDataTypes[i];
        upper.MakeUpper();
        m_upperDataTypes.push_back(upper);
    }
}

BOOL Qv_CValidateTypeControl::Lookup(CString& text) {
    // The result is ignored and the list size decides. While the list stays empty, each lookup
    // asks the controller again.
    if (m_arrDataTypes.GetSize() == 0) {
        GetAllDataTypes(m_arrDataTypes, m_pController);
    }
    if (m_arrDataTypes.GetSize() == 0) {
        return FALSE;
    }
    // Differing sizes show that the upper-case copy is out of date. Both lists must keep the same
    // order, since one index serves both.
    if (static_cast<INT_PTR>(m_upperDataTypes.size()) != m_arrDataTypes.GetSize()) {
        CacheUpperCaseNames();
    }
    CString upper = text;
    upper.MakeUpper();
    const std::u16string_view typed(upper.GetString(), static_cast<std::size_t>(upper.GetLength()));
    for (std::size_t i = 0; i < m_upperDataTypes.size(); ++i) {
        const CString& name = m_upperDataTypes[i];
        const std::u16string_view candidate(name.GetString(), static_cast<std::size_t>(name.GetLength()));
        // An empty text is a prefix of every name and so selects the first one.
        if (candidate.starts_with(typed)) {
            text = m_arrDataTypes[static_cast<INT_PTR>(i)];
            return TRUE;
        }
    }
    return FALSE;
}
