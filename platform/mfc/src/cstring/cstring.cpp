// The string's storage, access, concatenation, comparison, extraction and searching.
// Formatting, code-page conversion and resource loading live beside it.
#include "mfc/cstring.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "mfc/exceptions.h"

namespace {

using Traits = std::char_traits<WCHAR>;

int Length(LPCWSTR s) { return s ? static_cast<int>(Traits::length(s)) : 0; }

WCHAR FoldAscii(WCHAR c) { return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c + 32) : c; }
WCHAR UpperAscii(WCHAR c) { return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - 32) : c; }

bool InSet(WCHAR c, LPCWSTR set) {
    for (; set && *set; ++set)
        if (*set == c) return true;
    return false;
}

// The runtime's white space in the C locale.
bool IsSpace(WCHAR c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

// ---- storage ------------------------------------------------------------------------------

CString::Data* CString::NilData() {
    // Shared empty buffer; its count never reaches zero.
    struct Nil {
        Data data;
        WCHAR terminator;
    };
    static Nil nil = {{{1L << 30}, 0, 0}, 0};
    return &nil.data;
}

CString::Data* CString::Allocate(int allocLength) {
    if (allocLength < 0) AfxThrowInvalidArgException();
    // Round up so that appending a unit at a time stays cheap.
    long long grown = allocLength < 32 ? 31 : static_cast<long long>(allocLength) + allocLength / 2;
    int rounded = static_cast<int>(std::min<long long>(grown, INT_MAX));
    std::size_t bytes = sizeof(Data) + (static_cast<std::size_t>(rounded) + 1) * sizeof(WCHAR);
    void* p = std::malloc(bytes);
    if (!p) AfxThrowMemoryException();
    Data* d = new (p) Data;
    d->refs.store(1, std::memory_order_relaxed);
    d->length = 0;
    d->allocLength = rounded;
    d->chars()[0] = 0;
    return d;
}

void CString::Release(Data* d) {
    if (d == NilData()) return;
    if (d->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        d->~Data();
        std::free(d);
    }
}

CString::CString() { Attach(NilData()); }

CString::CString(const CString& other) {
    Data* d = other.GetData();
    if (d->refs.load(std::memory_order_relaxed) < 0) {
        // A locked buffer is never shared.
        Attach(NilData());
        AssignCopy(other.m_pszData, d->length);
        return;
    }
    if (d != NilData()) d->refs.fetch_add(1, std::memory_order_relaxed);
    Attach(d);
}

CString::CString(CString&& other) noexcept : m_pszData(other.m_pszData) { other.Attach(NilData()); }

CString::CString(LPCWSTR text) {
    Attach(NilData());
    AssignCopy(text, Length(text));
}

CString::CString(LPCWSTR text, int length) {
    Attach(NilData());
    if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
    AssignCopy(text, length);
}

CString::CString(WCHAR ch, int repeat) {
    Attach(NilData());
    if (repeat > 0) {
        LPWSTR p = PrepareWrite(repeat);
        for (int i = 0; i < repeat; ++i) p[i] = ch;
        SetLength(repeat);
    }
}

CString::CString(LPCSTR text) {
    Attach(NilData());
    ConvertFromNarrow(text, text ? static_cast<int>(std::strlen(text)) : 0);
}

CString::CString(LPCSTR text, int length) {
    Attach(NilData());
    if (length < 0 || (!text && length > 0)) AfxThrowInvalidArgException();
    ConvertFromNarrow(text, length);
}

CString::~CString() {
    Data* d = GetData();
    if (d->refs.load(std::memory_order_relaxed) < 0) d->refs.store(1, std::memory_order_relaxed);
    Release(d);
}

CString& CString::operator=(const CString& other) {
    if (this == &other) return *this;
    CString copy(other);
    std::swap(m_pszData, copy.m_pszData);
    return *this;
}

CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) std::swap(m_pszData, other.m_pszData);
    return *this;
}

CString& CString::operator=(LPCWSTR text) {
    SetString(text);
    return *this;
}

CString& CString::operator=(LPCSTR text) {
    CString converted(text);
    return *this = std::move(converted);
}

CString& CString::operator=(WCHAR ch) {
    SetString(&ch, 1);
    return *this;
}

LPWSTR CString::PrepareWrite(int minLength) {
    Data* d = GetData();
    bool shared = d == NilData() || d->refs.load(std::memory_order_acquire) > 1;
    if (!shared && d->allocLength >= minLength) return m_pszData;
    int keep = std::min(d->length, minLength);
    Data* fresh = Allocate(std::max(minLength, d->length));
    Traits::copy(fresh->chars(), m_pszData, static_cast<std::size_t>(d->length));
    fresh->chars()[d->length] = 0;
    fresh->length = d->length;
    (void)keep;
    if (d->refs.load(std::memory_order_relaxed) < 0) d->refs.store(1, std::memory_order_relaxed);
    Release(d);
    Attach(fresh);
    return m_pszData;
}

void CString::SetLength(int length) {
    Data* d = GetData();
    if (d == NilData()) return;  // only the empty string lives there
    d->length = length;
    m_pszData[length] = 0;
}

void CString::AssignCopy(LPCWSTR s, int length) {
    if (length == 0) {
        Empty();
        return;
    }
    // The source may lie inside our own buffer.
    std::u16string temp(s, static_cast<std::size_t>(length));
    LPWSTR p = PrepareWrite(length);
    Traits::copy(p, temp.data(), temp.size());
    SetLength(length);
}

// ---- size and access ----------------------------------------------------------------------

int CString::GetLength() const { return GetData()->length; }
bool CString::IsEmpty() const { return GetData()->length == 0; }

void CString::Empty() {
    Data* d = GetData();
    if (d == NilData()) return;
    if (d->refs.load(std::memory_order_relaxed) < 0) {
        SetLength(0);
        return;
    }
    Release(d);
    Attach(NilData());
}

WCHAR CString::GetAt(int index) const {
    if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
    return m_pszData[index];
}

void CString::SetAt(int index, WCHAR ch) {
    if (index < 0 || index >= GetLength()) AfxThrowInvalidArgException();
    PrepareWrite(GetLength())[index] = ch;
}

// ---- direct buffer access -------------------------------------------------------------------

LPWSTR CString::GetBuffer() { return PrepareWrite(GetLength()); }

LPWSTR CString::GetBuffer(int minBufferLength) {
    if (minBufferLength < 0) AfxThrowInvalidArgException();
    return PrepareWrite(std::max(minBufferLength, GetLength()));
}

LPWSTR CString::GetBufferSetLength(int length) {
    if (length < 0) AfxThrowInvalidArgException();
    LPWSTR p = PrepareWrite(length);
    if (length > 0 || GetData() != NilData()) SetLength(length);
    return p;
}

void CString::ReleaseBuffer(int newLength) {
    Data* d = GetData();
    if (d == NilData()) return;
    if (newLength < 0) {
        // Up to the first NUL within the buffer.
        newLength = 0;
        while (newLength < d->allocLength && m_pszData[newLength] != 0) ++newLength;
    }
    if (newLength > d->allocLength) AfxThrowInvalidArgException();
    SetLength(newLength);
}

void CString::ReleaseBufferSetLength(int newLength) {
    if (newLength < 0) AfxThrowInvalidArgException();
    ReleaseBuffer(newLength);
}

LPWSTR CString::LockBuffer() {
    LPWSTR p = PrepareWrite(std::max(GetLength(), 1));
    GetData()->refs.store(-1, std::memory_order_relaxed);
    return p;
}

void CString::UnlockBuffer() {
    Data* d = GetData();
    if (d->refs.load(std::memory_order_relaxed) < 0) d->refs.store(1, std::memory_order_relaxed);
}

void CString::FreeExtra() {
    Data* d = GetData();
    if (d == NilData() || d->length == d->allocLength) return;
    CString copy(m_pszData, d->length);
    *this = std::move(copy);
}

void CString::Preallocate(int length) { PrepareWrite(std::max(length, GetLength())); }

void CString::Truncate(int newLength) {
    if (newLength < 0 || newLength > GetLength()) AfxThrowInvalidArgException();
    if (newLength == GetLength()) return;
    PrepareWrite(GetLength());
    SetLength(newLength);
}

int CString::GetAllocLength() const { return GetData()->allocLength; }

// ---- concatenation --------------------------------------------------------------------------

void CString::Append(LPCWSTR s, int length) {
    if (length < 0 || (!s && length > 0)) AfxThrowInvalidArgException();
    if (length == 0) return;
    int old = GetLength();
    if (length > INT_MAX - old) AfxThrowMemoryException();
    std::u16string temp(s, static_cast<std::size_t>(length));
    LPWSTR p = PrepareWrite(old + length);
    Traits::copy(p + old, temp.data(), temp.size());
    SetLength(old + length);
}

void CString::Append(LPCWSTR s) { Append(s, Length(s)); }
void CString::Append(const CString& s) { Append(s.m_pszData, s.GetLength()); }
void CString::AppendChar(WCHAR ch) { Append(&ch, 1); }
void CString::SetString(LPCWSTR s) { AssignCopy(s, Length(s)); }
void CString::SetString(LPCWSTR s, int length) {
    if (length < 0 || (!s && length > 0)) AfxThrowInvalidArgException();
    AssignCopy(s, length);
}

CString& CString::operator+=(const CString& s) {
    Append(s);
    return *this;
}
CString& CString::operator+=(LPCWSTR s) {
    Append(s);
    return *this;
}
CString& CString::operator+=(LPCSTR s) {
    Append(CString(s));
    return *this;
}
CString& CString::operator+=(WCHAR ch) {
    AppendChar(ch);
    return *this;
}

CString operator+(const CString& a, const CString& b) {
    CString r(a);
    r.Append(b);
    return r;
}
CString operator+(const CString& a, LPCWSTR b) {
    CString r(a);
    r.Append(b);
    return r;
}
CString operator+(LPCWSTR a, const CString& b) {
    CString r(a);
    r.Append(b);
    return r;
}
CString operator+(const CString& a, WCHAR b) {
    CString r(a);
    r.AppendChar(b);
    return r;
}
CString operator+(WCHAR a, const CString& b) {
    CString r(a, 1);
    r.Append(b);
    return r;
}

// ---- comparison -----------------------------------------------------------------------------

int CString::Compare(LPCWSTR s) const {
    if (!s) AfxThrowInvalidArgException();
    LPCWSTR a = m_pszData;
    for (; *a && *a == *s; ++a, ++s) {
    }
    return *a < *s ? -1 : (*a > *s ? 1 : 0);
}

int CString::CompareNoCase(LPCWSTR s) const {
    if (!s) AfxThrowInvalidArgException();
    LPCWSTR a = m_pszData;
    for (; *a && FoldAscii(*a) == FoldAscii(*s); ++a, ++s) {
    }
    WCHAR x = FoldAscii(*a), y = FoldAscii(*s);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CString::Collate(LPCWSTR s) const { return Compare(s); }
int CString::CollateNoCase(LPCWSTR s) const { return CompareNoCase(s); }

bool operator==(const CString& a, const CString& b) {
    return a.GetLength() == b.GetLength() &&
           Traits::compare(a.GetString(), b.GetString(), static_cast<std::size_t>(a.GetLength())) == 0;
}
bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b ? b : u"") == 0; }
bool operator==(LPCWSTR a, const CString& b) { return b == a; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, LPCWSTR b) { return !(a == b); }
bool operator!=(LPCWSTR a, const CString& b) { return !(b == a); }
bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
bool operator<(const CString& a, LPCWSTR b) { return a.Compare(b) < 0; }
bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// ---- extraction -----------------------------------------------------------------------------

CString CString::Mid(int first) const { return Mid(first, INT_MAX); }

CString CString::Mid(int first, int count) const {
    // Out-of-range arguments are clamped, as the framework does.
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    int len = GetLength();
    if (first > len) first = len;
    if (count > len - first) count = len - first;
    if (first == 0 && count == len) return *this;
    return CString(m_pszData + first, count);
}

CString CString::Left(int count) const {
    if (count < 0) count = 0;
    if (count >= GetLength()) return *this;
    return CString(m_pszData, count);
}

CString CString::Right(int count) const {
    if (count < 0) count = 0;
    int len = GetLength();
    if (count >= len) return *this;
    return CString(m_pszData + len - count, count);
}

CString CString::SpanIncluding(LPCWSTR charSet) const {
    int n = 0;
    while (n < GetLength() && m_pszData[n] && InSet(m_pszData[n], charSet)) ++n;
    return Left(n);
}

CString CString::SpanExcluding(LPCWSTR charSet) const {
    int n = 0;
    while (n < GetLength() && m_pszData[n] && !InSet(m_pszData[n], charSet)) ++n;
    return Left(n);
}

CString CString::Tokenize(LPCWSTR tokens, int& start) const {
    int len = GetLength();
    if (start < 0) AfxThrowInvalidArgException();
    if (!tokens || !*tokens) {
        if (start < len) return Mid(start);
        start = -1;
        return CString();
    }
    int i = start;
    while (i < len && InSet(m_pszData[i], tokens)) ++i;
    if (i >= len) {
        start = -1;
        return CString();
    }
    int end = i;
    while (end < len && !InSet(m_pszData[end], tokens)) ++end;
    start = end + 1;
    return Mid(i, end - i);
}

// ---- changes in place -----------------------------------------------------------------------

CString& CString::MakeUpper() {
    int len = GetLength();
    if (len == 0) return *this;
    LPWSTR p = PrepareWrite(len);
    for (int i = 0; i < len; ++i) p[i] = UpperAscii(p[i]);
    return *this;
}

CString& CString::MakeLower() {
    int len = GetLength();
    if (len == 0) return *this;
    LPWSTR p = PrepareWrite(len);
    for (int i = 0; i < len; ++i) p[i] = FoldAscii(p[i]);
    return *this;
}

CString& CString::MakeReverse() {
    int len = GetLength();
    if (len == 0) return *this;
    LPWSTR p = PrepareWrite(len);
    std::reverse(p, p + len);
    return *this;
}

int CString::Replace(WCHAR oldCh, WCHAR newCh) {
    if (oldCh == newCh) return 0;
    int count = 0;
    int len = GetLength();
    for (int i = 0; i < len; ++i) count += m_pszData[i] == oldCh ? 1 : 0;
    if (count == 0) return 0;
    LPWSTR p = PrepareWrite(len);
    for (int i = 0; i < len; ++i)
        if (p[i] == oldCh) p[i] = newCh;
    return count;
}

int CString::Replace(LPCWSTR oldText, LPCWSTR newText) {
    int oldLen = Length(oldText);
    if (oldLen == 0) return 0;
    std::u16string_view src(m_pszData, static_cast<std::size_t>(GetLength()));
    std::u16string_view from(oldText, static_cast<std::size_t>(oldLen));
    std::u16string out;
    int count = 0;
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = src.find(from, pos);
        if (hit == std::u16string_view::npos) break;
        out.append(src.substr(pos, hit - pos));
        if (newText) out.append(newText);
        pos = hit + from.size();
        ++count;
    }
    if (count == 0) return 0;
    out.append(src.substr(pos));
    if (out.size() > static_cast<std::size_t>(INT_MAX)) AfxThrowMemoryException();
    AssignCopy(out.data(), static_cast<int>(out.size()));
    return count;
}

int CString::Remove(WCHAR ch) {
    int len = GetLength();
    int count = 0;
    for (int i = 0; i < len; ++i) count += m_pszData[i] == ch ? 1 : 0;
    if (count == 0) return 0;
    LPWSTR p = PrepareWrite(len);
    int j = 0;
    for (int i = 0; i < len; ++i)
        if (p[i] != ch) p[j++] = p[i];
    SetLength(j);
    return count;
}

int CString::Insert(int index, WCHAR ch) { return Insert(index, CString(ch, 1)); }

int CString::Insert(int index, LPCWSTR s) {
    int len = GetLength();
    if (index < 0) index = 0;
    if (index > len) index = len;
    int n = Length(s);
    if (n == 0) return len;
    std::u16string temp(s, static_cast<std::size_t>(n));
    LPWSTR p = PrepareWrite(len + n);
    Traits::move(p + index + n, p + index, static_cast<std::size_t>(len - index));
    Traits::copy(p + index, temp.data(), temp.size());
    SetLength(len + n);
    return len + n;
}

int CString::Delete(int index, int count) {
    int len = GetLength();
    if (index < 0) index = 0;
    if (count <= 0 || index >= len) return len;
    if (count > len - index) count = len - index;
    LPWSTR p = PrepareWrite(len);
    Traits::move(p + index, p + index + count, static_cast<std::size_t>(len - index - count));
    SetLength(len - count);
    return len - count;
}

CString& CString::TrimRight() {
    int end = GetLength();
    while (end > 0 && IsSpace(m_pszData[end - 1])) --end;
    if (end != GetLength()) Truncate(end);
    return *this;
}
CString& CString::TrimRight(WCHAR target) {
    WCHAR set[2] = {target, 0};
    return TrimRight(set);
}
CString& CString::TrimRight(LPCWSTR targets) {
    int end = GetLength();
    while (end > 0 && InSet(m_pszData[end - 1], targets)) --end;
    if (end != GetLength()) Truncate(end);
    return *this;
}
CString& CString::TrimLeft() {
    int n = 0;
    while (n < GetLength() && IsSpace(m_pszData[n])) ++n;
    if (n) Delete(0, n);
    return *this;
}
CString& CString::TrimLeft(WCHAR target) {
    WCHAR set[2] = {target, 0};
    return TrimLeft(set);
}
CString& CString::TrimLeft(LPCWSTR targets) {
    int n = 0;
    while (n < GetLength() && InSet(m_pszData[n], targets)) ++n;
    if (n) Delete(0, n);
    return *this;
}
CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(WCHAR target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(LPCWSTR targets) { return TrimRight(targets).TrimLeft(targets); }

// ---- searching ------------------------------------------------------------------------------

int CString::Find(WCHAR ch, int start) const {
    int len = GetLength();
    if (start < 0 || start >= len) return -1;
    for (int i = start; i < len; ++i)
        if (m_pszData[i] == ch) return i;
    return -1;
}

int CString::Find(LPCWSTR sub, int start) const {
    if (!sub) return -1;
    int len = GetLength();
    if (start < 0 || start > len) return -1;
    std::u16string_view src(m_pszData, static_cast<std::size_t>(len));
    std::size_t hit = src.find(std::u16string_view(sub), static_cast<std::size_t>(start));
    return hit == std::u16string_view::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(WCHAR ch) const {
    for (int i = GetLength() - 1; i >= 0; --i)
        if (m_pszData[i] == ch) return i;
    return -1;
}

int CString::FindOneOf(LPCWSTR charSet) const {
    for (int i = 0; i < GetLength(); ++i)
        if (InSet(m_pszData[i], charSet)) return i;
    return -1;
}
