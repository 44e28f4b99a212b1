// CArray: the framework's growable array, its non-template instances and CTypedPtrArray.
//
// Storage grows in steps: an explicit grow-by (SetSize's second argument) is the number of
// slots added when the array outgrows its allocation; without one the step is size/8,
// at least 4 and at most 1024. The first allocation is exactly the size asked for, or the
// grow-by if that is larger. Shrinking keeps the allocation (so GetData stays put) until the
// size reaches 0, which frees it; FreeExtra gives back the unused slots.
//
// Indexes and counts outside the array raise the invalid-argument exception; a failed
// allocation raises the memory exception and leaves the array as it was.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "mfc/collection_support.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
    static_assert(std::is_default_constructible_v<TYPE>, "array elements are value-initialised");
    static_assert(mfc::detail::FitsStorageAlignment<TYPE>, "over-aligned elements are not supported");

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    CArray() = default;
    ~CArray() override { DestroyAll(); }

    // ---- size ----
    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1);
    void FreeExtra();
    void RemoveAll() { SetSize(0, -1); }

    // ---- access ----
    const TYPE& GetAt(INT_PTR index) const { return m_pData[CheckedIndex(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_pData[CheckedIndex(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE newElement) { m_pData[CheckedIndex(index)] = newElement; }
    const TYPE& ElementAt(INT_PTR index) const { return m_pData[CheckedIndex(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_pData[CheckedIndex(index)]; }
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }

    // ---- growing ----
    void SetAtGrow(INT_PTR index, ARG_TYPE newElement);
    INT_PTR Add(ARG_TYPE newElement) {
        INT_PTR index = m_nSize;
        SetAtGrow(index, newElement);
        return index;
    }
    // Appends a copy of src (which may be this array); returns the index of the first copy.
    INT_PTR Append(const CArray& src);
    void Copy(const CArray& src);

    // ---- insertion and removal ----
    // Inserting past the end first extends the array with value-initialised elements.
    void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1);
    void InsertAt(INT_PTR startIndex, CArray* newArray);
    void RemoveAt(INT_PTR index, INT_PTR count = 1);

private:
    // The largest size whose byte count fits the address space.
    static constexpr INT_PTR kMaxSize =
        static_cast<INT_PTR>(std::min<std::size_t>(SIZE_MAX / sizeof(TYPE), INTPTR_MAX));

    INT_PTR CheckedIndex(INT_PTR index) const {
        if (index < 0 || index >= m_nSize) AfxThrowInvalidArgException();
        return index;
    }
    // a + b for non-negative a and b, refused when the array could not hold that many.
    static INT_PTR CheckedSum(INT_PTR a, INT_PTR b) {
        if (b > kMaxSize - a) AfxThrowInvalidArgException();
        return a + b;
    }
    // Whether a refers to one of this array's elements, which growing or shifting would move.
    bool Holds(const void* p) const {
        const void* first = m_pData;
        const void* last = m_pData + m_nSize;
        return m_pData && !std::less<const void*>()(p, first) && std::less<const void*>()(p, last);
    }
    template <class V>
    void InsertValue(INT_PTR index, const V& value, INT_PTR count);
    void Reallocate(INT_PTR newMax);
    void DestroyAll() noexcept;
    // Moves count elements into uninitialised storage, leaving the source slots raw.
    static void Relocate(TYPE* dst, TYPE* src, INT_PTR count);

    TYPE* m_pData = nullptr;
    INT_PTR m_nSize = 0;
    INT_PTR m_nMaxSize = 0;
    INT_PTR m_nGrowBy = 0;  // 0: the default step
};

// ---- implementation -------------------------------------------------------------

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Relocate(TYPE* dst, TYPE* src, INT_PTR count) {
    if (count <= 0) return;
    if constexpr (std::is_trivially_copyable_v<TYPE>) {
        std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), static_cast<std::size_t>(count) * sizeof(TYPE));
    } else if constexpr (std::is_nothrow_move_constructible_v<TYPE>) {
        std::uninitialized_move_n(src, count, dst);
        std::destroy_n(src, count);
    } else {
        // A copy that throws undoes the copies made so far; the source is still whole.
        std::uninitialized_copy_n(src, count, dst);
        std::destroy_n(src, count);
    }
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Reallocate(INT_PTR newMax) {
    auto* fresh = static_cast<TYPE*>(mfc::detail::AllocateElements(static_cast<std::size_t>(newMax), sizeof(TYPE)));
    try {
        Relocate(fresh, m_pData, m_nSize);
    } catch (...) {
        mfc::detail::FreeElements(fresh);
        throw;
    }
    mfc::detail::FreeElements(m_pData);
    m_pData = fresh;
    m_nMaxSize = newMax;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::DestroyAll() noexcept {
    if (!m_pData) return;
    std::destroy_n(m_pData, m_nSize);
    mfc::detail::FreeElements(m_pData);
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetSize(INT_PTR newSize, INT_PTR growBy) {
    if (newSize < 0 || newSize > kMaxSize) AfxThrowInvalidArgException();
    if (growBy >= 0) m_nGrowBy = growBy;

    if (newSize == 0) {
        DestroyAll();
        return;
    }
    if (!m_pData) {
        INT_PTR allocSize = std::max(newSize, std::min(m_nGrowBy, kMaxSize));
        auto* fresh = static_cast<TYPE*>(mfc::detail::AllocateElements(static_cast<std::size_t>(allocSize), sizeof(TYPE)));
        try {
            std::uninitialized_value_construct_n(fresh, newSize);
        } catch (...) {
            mfc::detail::FreeElements(fresh);
            throw;
        }
        m_pData = fresh;
        m_nSize = newSize;
        m_nMaxSize = allocSize;
        return;
    }
    if (newSize <= m_nMaxSize) {
        if (newSize > m_nSize)
            std::uninitialized_value_construct_n(m_pData + m_nSize, newSize - m_nSize);
        else
            std::destroy_n(m_pData + newSize, m_nSize - newSize);
        m_nSize = newSize;
        return;
    }

    INT_PTR step = m_nGrowBy;
    if (step == 0) step = std::clamp<INT_PTR>(m_nSize / 8, 4, 1024);
    INT_PTR newMax = newSize;
    if (step <= kMaxSize - m_nMaxSize && newSize < m_nMaxSize + step) newMax = m_nMaxSize + step;
    Reallocate(newMax);
    std::uninitialized_value_construct_n(m_pData + m_nSize, newSize - m_nSize);
    m_nSize = newSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::FreeExtra() {
    if (m_nSize == m_nMaxSize) return;
    if (m_nSize == 0) {
        DestroyAll();
        return;
    }
    Reallocate(m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR index, ARG_TYPE newElement) {
    if (index < 0) AfxThrowInvalidArgException();
    if (index >= m_nSize) {
        INT_PTR newSize = CheckedSum(index, 1);
        if constexpr (std::is_reference_v<ARG_TYPE>) {
            if (Holds(std::addressof(newElement))) {
                TYPE copy(newElement);
                SetSize(newSize, -1);
                m_pData[index] = std::move(copy);
                return;
            }
        }
        SetSize(newSize, -1);
    }
    m_pData[index] = newElement;
}

template <class TYPE, class ARG_TYPE>
INT_PTR CArray<TYPE, ARG_TYPE>::Append(const CArray& src) {
    INT_PTR oldSize = m_nSize;
    INT_PTR count = src.m_nSize;
    SetSize(CheckedSum(oldSize, count), -1);
    // Copying from this array itself reads [0, count), which the growth did not touch.
    std::copy_n(src.m_pData, count, m_pData + oldSize);
    return oldSize;
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::Copy(const CArray& src) {
    if (this == &src) return;
    SetSize(src.m_nSize, -1);
    std::copy_n(src.m_pData, src.m_nSize, m_pData);
}

template <class TYPE, class ARG_TYPE>
template <class V>
void CArray<TYPE, ARG_TYPE>::InsertValue(INT_PTR index, const V& value, INT_PTR count) {
    if (index >= m_nSize) {
        SetSize(CheckedSum(index, count), -1);
    } else {
        INT_PTR oldSize = m_nSize;
        SetSize(CheckedSum(oldSize, count), -1);
        std::move_backward(m_pData + index, m_pData + oldSize, m_pData + oldSize + count);
    }
    std::fill_n(m_pData + index, count, value);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count) {
    if (index < 0 || count <= 0) AfxThrowInvalidArgException();
    if constexpr (std::is_reference_v<ARG_TYPE>) {
        if (Holds(std::addressof(newElement))) {
            const TYPE copy(newElement);
            InsertValue(index, copy, count);
            return;
        }
    }
    InsertValue(index, newElement, count);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::InsertAt(INT_PTR startIndex, CArray* newArray) {
    if (!newArray || startIndex < 0) AfxThrowInvalidArgException();
    if (newArray->m_nSize == 0) return;
    if (newArray == this) {
        CArray copy;
        copy.Copy(*this);
        InsertAt(startIndex, &copy);
        return;
    }
    InsertValue(startIndex, newArray->m_pData[0], newArray->m_nSize);
    std::copy_n(newArray->m_pData + 1, newArray->m_nSize - 1, m_pData + startIndex + 1);
}

template <class TYPE, class ARG_TYPE>
void CArray<TYPE, ARG_TYPE>::RemoveAt(INT_PTR index, INT_PTR count) {
    if (index < 0 || count < 0 || index > m_nSize || count > m_nSize - index) AfxThrowInvalidArgException();
    if (count == 0) return;
    std::move(m_pData + index + count, m_pData + m_nSize, m_pData + index);
    std::destroy_n(m_pData + m_nSize - count, count);
    m_nSize -= count;
}

// ---- non-template arrays ----------------------------------------------------------

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_DYNAMIC(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_DYNAMIC(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

class CStringArray : public CArray<CString, const CString&> {
    DECLARE_DYNAMIC(CStringArray)
public:
    using CArray::Add;
    using CArray::InsertAt;
    using CArray::SetAt;
    using CArray::SetAtGrow;

    INT_PTR Add(LPCWSTR newElement) { return CArray::Add(CString(newElement)); }
    void SetAt(INT_PTR index, LPCWSTR newElement) { ElementAt(index) = newElement; }
    void SetAtGrow(INT_PTR index, LPCWSTR newElement) { CArray::SetAtGrow(index, CString(newElement)); }
    void InsertAt(INT_PTR index, LPCWSTR newElement, INT_PTR count = 1) {
        CArray::InsertAt(index, CString(newElement), count);
    }
};

// ---- typed pointer arrays -----------------------------------------------------------

// An array of TYPE pointers over CPtrArray or CObArray.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    using Base = BASE_CLASS;
    using BaseType = typename BASE_CLASS::BASE_TYPE;
    static_assert(std::is_pointer_v<TYPE> && sizeof(TYPE) == sizeof(BaseType), "TYPE is a pointer type");

public:
    TYPE GetAt(INT_PTR index) const { return mfc::detail::TypedCast<TYPE>(Base::GetAt(index)); }
    TYPE& ElementAt(INT_PTR index) { return reinterpret_cast<TYPE&>(Base::ElementAt(index)); }
    void SetAt(INT_PTR index, TYPE ptr) { Base::SetAt(index, ptr); }
    void SetAtGrow(INT_PTR index, TYPE ptr) { Base::SetAtGrow(index, ptr); }
    INT_PTR Add(TYPE ptr) { return Base::Add(ptr); }
    INT_PTR Append(const CTypedPtrArray& src) { return Base::Append(src); }
    void Copy(const CTypedPtrArray& src) { Base::Copy(src); }
    void InsertAt(INT_PTR index, TYPE ptr, INT_PTR count = 1) { Base::InsertAt(index, ptr, count); }
    void InsertAt(INT_PTR startIndex, CTypedPtrArray* newArray) { Base::InsertAt(startIndex, newArray); }
    TYPE* GetData() { return reinterpret_cast<TYPE*>(Base::GetData()); }
    const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(Base::GetData()); }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
};
