// CMap: the framework's hash map, its non-template instances and CTypedPtrMap.
//
// A key's bucket is HashKey(key) modulo the table size (17 unless InitHashTable chose
// another); the table is allocated on the first insertion. A new association goes to the
// front of its bucket's chain. Iteration (GetStartPosition/GetNextAssoc) visits the buckets
// in ascending order and each chain from its front, so within a bucket the most recently
// added key comes first; callers may depend on this order, as they could on the original.
// Associations are carved out of blocks of nBlockSize (10 by default), released together
// once the map is empty.
#pragma once

#include <memory>
#include <new>
#include <type_traits>

#include "mfc/collection_support.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

// ---- hashing ------------------------------------------------------------------------

// The default hash of integers, enumerations and pointers: the value (its low 32 bits)
// shifted right by 4. Other key types specialise HashKey for their ARG_KEY.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
    using K = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<DWORD_PTR>(key)) >> 4;
    } else {
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>, "specialise HashKey for this key type");
        return static_cast<UINT>(key) >> 4;
    }
}

// Strings: hash = hash * 33 + unit over the text up to its terminator.
template <>
UINT HashKey<LPCWSTR>(LPCWSTR key);
template <>
UINT HashKey<LPCSTR>(LPCSTR key);
template <>
inline UINT HashKey<const CString&>(const CString& key) {
    return HashKey<LPCWSTR>(key.GetString());
}
template <>
inline UINT HashKey<CString>(CString key) {
    return HashKey<LPCWSTR>(key.GetString());
}

// ---- CMap ---------------------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    using BASE_KEY = KEY;
    using BASE_ARG_KEY = ARG_KEY;
    using BASE_VALUE = VALUE;
    using BASE_ARG_VALUE = ARG_VALUE;

    struct CPair {
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyValue) : key(keyValue), value() {}
    };

protected:
    struct CAssoc : CPair {
        explicit CAssoc(ARG_KEY keyValue) : CPair(keyValue) {}
        CAssoc* pNext = nullptr;
        UINT nHashValue = 0;
    };
    static_assert(mfc::detail::FitsStorageAlignment<CAssoc>, "over-aligned keys or values are not supported");

public:
    explicit CMap(INT_PTR blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    ~CMap() override { RemoveAll(); }

    // ---- count and table ----
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }
    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets (best chosen prime); existing associations are rehashed.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE);

    // ---- lookup and change ----
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const;
    const CPair* PLookup(ARG_KEY key) const { return Find(key); }
    CPair* PLookup(ARG_KEY key) { return Find(key); }
    // The value of key, added value-initialised when the key is new.
    VALUE& operator[](ARG_KEY key);
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // ---- iteration ----
    POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return First(); }
    CPair* PGetFirstAssoc() { return First(); }
    const CPair* PGetNextAssoc(const CPair* pair) const { return Next(AssocOf(pair)); }
    CPair* PGetNextAssoc(const CPair* pair) { return Next(AssocOf(pair)); }

private:
    struct FreeSlot {
        FreeSlot* next;
    };
    static_assert(sizeof(CAssoc) >= sizeof(FreeSlot));

    static CAssoc* AssocOf(const CPair* pair) {
        if (!pair) AfxThrowInvalidArgException();
        return static_cast<CAssoc*>(const_cast<CPair*>(pair));
    }
    CAssoc* Find(ARG_KEY key) const {
        UINT bucket = 0;
        UINT hash = 0;
        return GetAssocAt(key, bucket, hash);
    }
    CAssoc* GetAssocAt(ARG_KEY key, UINT& bucket, UINT& hash) const;
    CAssoc* First() const { return FirstFrom(0); }
    CAssoc* FirstFrom(UINT bucket) const;
    CAssoc* Next(const CAssoc* assoc) const {
        return assoc->pNext ? assoc->pNext : FirstFrom(assoc->nHashValue % m_nHashTableSize + 1);
    }
    CAssoc** NewTable(UINT size) const;
    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* assoc) noexcept;

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    FreeSlot* m_pFreeList = nullptr;
    mfc::detail::PlexBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

// ---- implementation -------------------------------------------------------------

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc** CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewTable(UINT size) const {
    auto** table = static_cast<CAssoc**>(mfc::detail::AllocateElements(size, sizeof(CAssoc*)));
    std::uninitialized_fill_n(table, size, nullptr);
    return table;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::InitHashTable(UINT hashSize, BOOL allocNow) {
    if (hashSize == 0) AfxThrowInvalidArgException();
    if (m_nCount == 0) {
        CAssoc** table = allocNow ? NewTable(hashSize) : nullptr;
        mfc::detail::FreeElements(m_pHashTable);
        m_pHashTable = table;
        m_nHashTableSize = hashSize;
        return;
    }
    CAssoc** table = NewTable(hashSize);
    for (UINT b = 0; b < m_nHashTableSize; ++b) {
        for (CAssoc* assoc = m_pHashTable[b]; assoc;) {
            CAssoc* next = assoc->pNext;
            UINT bucket = assoc->nHashValue % hashSize;
            assoc->pNext = table[bucket];
            table[bucket] = assoc;
            assoc = next;
        }
    }
    mfc::detail::FreeElements(m_pHashTable);
    m_pHashTable = table;
    m_nHashTableSize = hashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetAssocAt(
    ARG_KEY key, UINT& bucket, UINT& hash) const {
    hash = ::HashKey<ARG_KEY>(key);
    bucket = hash % m_nHashTableSize;
    if (!m_pHashTable) return nullptr;
    for (CAssoc* assoc = m_pHashTable[bucket]; assoc; assoc = assoc->pNext) {
        if (assoc->nHashValue == hash && CompareElements(&assoc->key, std::addressof(key))) return assoc;
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FirstFrom(
    UINT bucket) const {
    if (!m_pHashTable) return nullptr;
    for (; bucket < m_nHashTableSize; ++bucket) {
        if (m_pHashTable[bucket]) return m_pHashTable[bucket];
    }
    return nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
typename CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::CAssoc* CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::NewAssoc(ARG_KEY key) {
    if (!m_pFreeList) {
        auto count = static_cast<std::size_t>(m_nBlockSize);
        auto* block = mfc::detail::PlexBlock::Create(m_pBlocks, count, sizeof(CAssoc));
        auto* slots = static_cast<CAssoc*>(block->data());
        for (std::size_t i = count; i-- > 0;) m_pFreeList = ::new (static_cast<void*>(slots + i)) FreeSlot{m_pFreeList};
    }
    FreeSlot* slot = m_pFreeList;
    FreeSlot* rest = slot->next;
    auto* assoc = ::new (static_cast<void*>(slot)) CAssoc(key);
    m_pFreeList = rest;
    ++m_nCount;
    return assoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::FreeAssoc(CAssoc* assoc) noexcept {
    std::destroy_at(assoc);
    m_pFreeList = ::new (static_cast<void*>(assoc)) FreeSlot{m_pFreeList};
    if (--m_nCount == 0) RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Lookup(ARG_KEY key, VALUE& rValue) const {
    const CAssoc* assoc = Find(key);
    if (!assoc) return FALSE;
    rValue = assoc->value;
    return TRUE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
VALUE& CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::operator[](ARG_KEY key) {
    UINT bucket = 0;
    UINT hash = 0;
    CAssoc* assoc = GetAssocAt(key, bucket, hash);
    if (assoc) return assoc->value;
    if (!m_pHashTable) m_pHashTable = NewTable(m_nHashTableSize);
    assoc = NewAssoc(key);
    assoc->nHashValue = hash;
    assoc->pNext = m_pHashTable[bucket];
    m_pHashTable[bucket] = assoc;
    return assoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
BOOL CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveKey(ARG_KEY key) {
    if (!m_pHashTable) return FALSE;
    UINT hash = ::HashKey<ARG_KEY>(key);
    for (CAssoc** link = &m_pHashTable[hash % m_nHashTableSize]; *link; link = &(*link)->pNext) {
        CAssoc* assoc = *link;
        if (assoc->nHashValue == hash && CompareElements(&assoc->key, std::addressof(key))) {
            *link = assoc->pNext;
            FreeAssoc(assoc);
            return TRUE;
        }
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::RemoveAll() {
    if (m_pHashTable) {
        for (UINT b = 0; b < m_nHashTableSize; ++b) {
            for (CAssoc* assoc = m_pHashTable[b]; assoc;) {
                CAssoc* next = assoc->pNext;
                std::destroy_at(assoc);
                assoc = next;
            }
        }
        mfc::detail::FreeElements(m_pHashTable);
        m_pHashTable = nullptr;
    }
    m_nCount = 0;
    m_pFreeList = nullptr;
    if (m_pBlocks) m_pBlocks->FreeChain();
    m_pBlocks = nullptr;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (!rNextPosition) AfxThrowInvalidArgException();
    const CAssoc* assoc =
        rNextPosition == BEFORE_START_POSITION ? First() : reinterpret_cast<const CAssoc*>(rNextPosition);
    if (!assoc) AfxThrowInvalidArgException();
    rNextPosition = reinterpret_cast<POSITION>(Next(assoc));
    rKey = assoc->key;
    rValue = assoc->value;
}

// ---- non-template maps ---------------------------------------------------------------

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
    UINT HashKey(LPCWSTR key) const { return ::HashKey<LPCWSTR>(key); }
};

class CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
    DECLARE_DYNAMIC(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR blockSize = 10) : CMap(blockSize) {}
    UINT HashKey(LPCWSTR key) const { return ::HashKey<LPCWSTR>(key); }
};

class CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
    DECLARE_DYNAMIC(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR blockSize = 10) : CMap(blockSize) {}
    UINT HashKey(LPCWSTR key) const { return ::HashKey<LPCWSTR>(key); }
};

// ---- typed pointer maps ---------------------------------------------------------------

// A map with typed keys and values over one of the pointer maps above.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
    using Base = BASE_CLASS;
    using BaseKey = typename BASE_CLASS::BASE_KEY;
    using BaseArgKey = typename BASE_CLASS::BASE_ARG_KEY;
    using BaseValue = typename BASE_CLASS::BASE_VALUE;
    static_assert(sizeof(VALUE) == sizeof(BaseValue), "VALUE has the representation of the base's values");

public:
    explicit CTypedPtrMap(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}

    BOOL Lookup(BaseArgKey key, VALUE& rValue) const {
        BaseValue value{};
        if (!Base::Lookup(key, value)) return FALSE;
        rValue = mfc::detail::TypedCast<VALUE>(value);
        return TRUE;
    }
    VALUE& operator[](BaseArgKey key) { return reinterpret_cast<VALUE&>(Base::operator[](key)); }
    void SetAt(KEY key, VALUE newValue) { Base::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return Base::RemoveKey(key); }
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
        BaseKey key{};
        BaseValue value{};
        Base::GetNextAssoc(rPosition, key, value);
        rKey = mfc::detail::TypedCast<KEY>(key);
        rValue = mfc::detail::TypedCast<VALUE>(value);
    }
};
