#include "mfc/exceptions.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// Copies a NUL-terminated text into a buffer of maxError units, cut to fit.
BOOL CopyMessage(LPCWSTR text, LPWSTR error, UINT maxError) {
    if (!error || maxError == 0) return FALSE;
    UINT i = 0;
    for (; text && text[i] && i + 1 < maxError; ++i) error[i] = text[i];
    error[i] = 0;
    return text != nullptr;
}

}  // namespace

CException::CException() : m_bAutoDelete(TRUE) {}
CException::CException(BOOL autoDelete) : m_bAutoDelete(autoDelete) {}

void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (error && maxError > 0) error[0] = 0;
    return FALSE;
}

CSimpleException::CSimpleException() : CException(TRUE) {}
CSimpleException::CSimpleException(BOOL autoDelete) : CException(autoDelete) {}

LPCWSTR CSimpleException::Description() const { return nullptr; }

BOOL CSimpleException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    LPCWSTR text = Description();
    if (!text) return CException::GetErrorMessage(error, maxError, nullptr);
    return CopyMessage(text, error, maxError);
}

LPCWSTR CMemoryException::Description() const { return u"Out of memory."; }
LPCWSTR CNotSupportedException::Description() const { return u"An unsupported operation was attempted."; }
LPCWSTR CInvalidArgException::Description() const { return u"Encountered an improper argument."; }
LPCWSTR CResourceException::Description() const { return u"A required resource was unavailable."; }

BOOL COleException::GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    char narrow[64];
    std::snprintf(narrow, sizeof narrow, "OLE error 0x%08X.", static_cast<unsigned>(m_sc));
    WCHAR wide[64];
    int i = 0;
    for (; narrow[i]; ++i) wide[i] = static_cast<WCHAR>(narrow[i]);
    wide[i] = 0;
    return CopyMessage(wide, error, maxError);
}

// The memory exception is shared: throwing it must not need memory.
void AfxThrowMemoryException() {
    static CMemoryException shared(FALSE);
    throw &shared;
}
void AfxThrowNotSupportedException() { throw new CNotSupportedException(); }
void AfxThrowInvalidArgException() { throw new CInvalidArgException(); }
void AfxThrowResourceException() { throw new CResourceException(); }
void AfxThrowUserException() { throw new CUserException(); }
void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }
