// The framework's exception classes and the functions that throw them.
//
// As in the original framework, exceptions are thrown as pointers and the catcher calls
// Delete():   try { ... } catch (CException* e) { e->Delete(); }
#pragma once

#include "mfc/object.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL autoDelete);
    ~CException() override = default;

    // Frees the exception unless it is a shared (static) one.
    void Delete();

    // Writes a description of the error into the buffer; FALSE when there is none.
    virtual BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const;

    BOOL m_bAutoDelete;
};

// Exceptions that carry no data and describe themselves with one text.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException();
    explicit CSimpleException(BOOL autoDelete);
    BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const override;

protected:
    virtual LPCWSTR Description() const;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    using CSimpleException::CSimpleException;
protected:
    LPCWSTR Description() const override;
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    using CSimpleException::CSimpleException;
protected:
    LPCWSTR Description() const override;
};

class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    using CSimpleException::CSimpleException;
protected:
    LPCWSTR Description() const override;
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    using CSimpleException::CSimpleException;
protected:
    LPCWSTR Description() const override;
};

class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    using CSimpleException::CSimpleException;
};

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    COleException() = default;
    explicit COleException(SCODE sc) : m_sc(sc) {}
    BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const override;
    SCODE m_sc = 0;
};

[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();
[[noreturn]] void AfxThrowResourceException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowOleException(SCODE sc);
