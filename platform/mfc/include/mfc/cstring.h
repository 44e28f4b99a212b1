// CString: the framework's UTF-16 string.
//
// The object is a single pointer to a shared, atomically reference-counted buffer that is
// copied on the first write (copy-on-write). Copies are cheap and an object may be moved
// bytewise. The text is always NUL-terminated; it may also contain NUL units.
#pragma once

#include <atomic>
#include <cstdarg>

#include "mfc/afx_base.h"

class CString {
public:
    using XCHAR = WCHAR;
    using PCXSTR = LPCWSTR;
    using PXSTR = LPWSTR;

    CString();
    CString(const CString& other);
    CString(CString&& other) noexcept;
    CString(LPCWSTR text);                   // null gives an empty string
    CString(LPCWSTR text, int length);       // exactly length units
    CString(WCHAR ch, int repeat = 1);
    CString(LPCSTR text);                    // converted from the system code page
    CString(LPCSTR text, int length);
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(LPCWSTR text);
    CString& operator=(LPCSTR text);
    CString& operator=(WCHAR ch);

    // ---- size and access ----
    int GetLength() const;
    bool IsEmpty() const;
    void Empty();
    WCHAR GetAt(int index) const;            // invalid-argument exception when out of range
    void SetAt(int index, WCHAR ch);
    WCHAR operator[](int index) const { return GetAt(index); }
    operator LPCWSTR() const { return m_pszData; }
    LPCWSTR GetString() const { return m_pszData; }

    // ---- direct buffer access ----
    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int minBufferLength);
    LPWSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);  // -1: up to the first NUL
    void ReleaseBufferSetLength(int newLength);
    LPWSTR LockBuffer();
    void UnlockBuffer();
    void FreeExtra();
    void Preallocate(int length);
    void Truncate(int newLength);
    int GetAllocLength() const;

    // ---- concatenation ----
    CString& operator+=(const CString& s);
    CString& operator+=(LPCWSTR s);
    CString& operator+=(LPCSTR s);
    CString& operator+=(WCHAR ch);
    void Append(LPCWSTR s);
    void Append(LPCWSTR s, int length);
    void Append(const CString& s);
    void AppendChar(WCHAR ch);
    void SetString(LPCWSTR s);
    void SetString(LPCWSTR s, int length);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCWSTR b);
    friend CString operator+(LPCWSTR a, const CString& b);
    friend CString operator+(const CString& a, WCHAR b);
    friend CString operator+(WCHAR a, const CString& b);

    // ---- comparison ----
    // Compare: by code unit. CompareNoCase: A-Z fold to a-z, other units compare as they are.
    int Compare(LPCWSTR s) const;
    int CompareNoCase(LPCWSTR s) const;
    int Collate(LPCWSTR s) const;
    int CollateNoCase(LPCWSTR s) const;

    // ---- extraction ----
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(LPCWSTR charSet) const;
    CString SpanExcluding(LPCWSTR charSet) const;
    CString Tokenize(LPCWSTR tokens, int& start) const;

    // ---- changes in place ----
    CString& MakeUpper();   // A-Z only, as the runtime's wide functions do in the C locale
    CString& MakeLower();
    CString& MakeReverse();
    int Replace(WCHAR oldCh, WCHAR newCh);
    int Replace(LPCWSTR oldText, LPCWSTR newText);
    int Remove(WCHAR ch);
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR s);
    int Delete(int index, int count = 1);
    CString& Trim();
    CString& Trim(WCHAR target);
    CString& Trim(LPCWSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(WCHAR target);
    CString& TrimLeft(LPCWSTR targets);
    CString& TrimRight();
    CString& TrimRight(WCHAR target);
    CString& TrimRight(LPCWSTR targets);

    // ---- searching ----
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR charSet) const;

    // ---- formatting (printf conversions over UTF-16: %s is a wide string, %S narrow) ----
    void Format(LPCWSTR format, ...);
    void Format(UINT formatId, ...);
    void FormatV(LPCWSTR format, va_list args);
    void AppendFormat(LPCWSTR format, ...);
    void AppendFormatV(LPCWSTR format, va_list args);
    // %1, %2!d! ... inserts, as the system's message formatter does.
    void FormatMessage(LPCWSTR format, ...);
    void FormatMessage(UINT formatId, ...);
    void FormatMessageV(LPCWSTR format, va_list* args);

    // ---- resources ----
    // Loads a string-table text through the framework's resource chain; FALSE when missing.
    BOOL LoadString(UINT id);
    BOOL LoadString(HINSTANCE instance, UINT id);

private:
    struct Data {
        std::atomic<long> refs;
        int length;      // units in use, without the terminator
        int allocLength; // units available, without the terminator
        WCHAR* chars() { return reinterpret_cast<WCHAR*>(this + 1); }
    };

    static Data* NilData();
    static Data* Allocate(int allocLength);
    static void Release(Data* d);
    Data* GetData() const { return reinterpret_cast<Data*>(m_pszData) - 1; }
    void Attach(Data* d) { m_pszData = d->chars(); }
    // Makes the buffer exclusive with room for at least minLength units.
    LPWSTR PrepareWrite(int minLength);
    void SetLength(int length);
    void AssignCopy(LPCWSTR s, int length);
    void ConvertFromNarrow(LPCSTR text, int length);

    LPWSTR m_pszData;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, LPCWSTR b);
bool operator==(LPCWSTR a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, LPCWSTR b);
bool operator!=(LPCWSTR a, const CString& b);
bool operator<(const CString& a, const CString& b);
bool operator<(const CString& a, LPCWSTR b);
bool operator>(const CString& a, const CString& b);
bool operator<=(const CString& a, const CString& b);
bool operator>=(const CString& a, const CString& b);

static_assert(sizeof(CString) == sizeof(void*), "CString is one pointer");
