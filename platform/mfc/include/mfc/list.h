// CList: the framework's doubly linked list, its non-template instances and CTypedPtrList.
//
// A POSITION is the address of a node. Nodes are carved out of blocks of nBlockSize nodes
// (10 by default); a removed node goes back to the list's free chain, and the blocks are
// released together once the list is empty. Asking an empty list for its head or tail, or
// passing a null POSITION (or one of a node that is not in use in this list), raises the
// invalid-argument exception.
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "mfc/collection_support.h"
#include "mfc/cstring.h"
#include "mfc/exceptions.h"
#include "mfc/object.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
protected:
    // The node shell lives as long as its block; the element in it only while the node is
    // in the list, which `owner` records (null on the free chain).
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        const CList* owner;
        alignas(TYPE) unsigned char storage[sizeof(TYPE)];

        TYPE& data() { return *std::launder(reinterpret_cast<TYPE*>(storage)); }
    };
    static_assert(mfc::detail::FitsStorageAlignment<CNode>, "over-aligned elements are not supported");

public:
    using BASE_TYPE = TYPE;
    using BASE_ARG_TYPE = ARG_TYPE;

    explicit CList(INT_PTR blockSize = 10) : m_nBlockSize(blockSize > 0 ? blockSize : 10) {}
    ~CList() override { RemoveAll(); }

    // ---- count ----
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // ---- head and tail ----
    TYPE& GetHead() { return NonEmpty(m_pNodeHead)->data(); }
    const TYPE& GetHead() const { return NonEmpty(m_pNodeHead)->data(); }
    TYPE& GetTail() { return NonEmpty(m_pNodeTail)->data(); }
    const TYPE& GetTail() const { return NonEmpty(m_pNodeTail)->data(); }
    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement) { return Link(NewNode(newElement), nullptr, m_pNodeHead); }
    POSITION AddTail(ARG_TYPE newElement) { return Link(NewNode(newElement), m_pNodeTail, nullptr); }
    // Add copies of another list's elements (this list included), keeping their order.
    void AddHead(CList* newList);
    void AddTail(CList* newList);
    void RemoveAll();

    // ---- iteration ----
    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    TYPE& GetNext(POSITION& position) { return Step(position, &CNode::pNext); }
    const TYPE& GetNext(POSITION& position) const { return Step(position, &CNode::pNext); }
    TYPE& GetPrev(POSITION& position) { return Step(position, &CNode::pPrev); }
    const TYPE& GetPrev(POSITION& position) const { return Step(position, &CNode::pPrev); }

    // ---- access by position ----
    TYPE& GetAt(POSITION position) { return NodeAt(position)->data(); }
    const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data(); }
    void SetAt(POSITION position, ARG_TYPE newElement) { NodeAt(position)->data() = newElement; }
    void RemoveAt(POSITION position);
    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // ---- searching ----
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const;
    POSITION FindIndex(INT_PTR index) const;

private:
    static POSITION ToPosition(CNode* node) { return reinterpret_cast<POSITION>(node); }
    static CNode* NonEmpty(CNode* node) {
        if (!node) AfxThrowInvalidArgException();
        return node;
    }
    CNode* NodeAt(POSITION position) const {
        if (!position || position == BEFORE_START_POSITION) AfxThrowInvalidArgException();
        auto* node = reinterpret_cast<CNode*>(position);
        if (node->owner != this) AfxThrowInvalidArgException();
        return node;
    }
    TYPE& Step(POSITION& position, CNode* CNode::*link) const {
        CNode* node = NodeAt(position);
        position = ToPosition(node->*link);
        return node->data();
    }

    template <class V>
    CNode* NewNode(V&& value);
    void FreeNode(CNode* node) noexcept;
    // Puts a detached node between prev and next (either may be null at an end).
    POSITION Link(CNode* node, CNode* prev, CNode* next) noexcept;
    void Unlink(CNode* node) noexcept;

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    INT_PTR m_nCount = 0;
    CNode* m_pNodeFree = nullptr;
    mfc::detail::PlexBlock* m_pBlocks = nullptr;
    INT_PTR m_nBlockSize;
};

// ---- implementation -------------------------------------------------------------

template <class TYPE, class ARG_TYPE>
template <class V>
typename CList<TYPE, ARG_TYPE>::CNode* CList<TYPE, ARG_TYPE>::NewNode(V&& value) {
    if (!m_pNodeFree) {
        auto count = static_cast<std::size_t>(m_nBlockSize);
        auto* block = mfc::detail::PlexBlock::Create(m_pBlocks, count, sizeof(CNode));
        auto* nodes = static_cast<CNode*>(block->data());
        // Chain the new nodes so that the first one in the block is handed out first.
        for (std::size_t i = count; i-- > 0;) {
            CNode* node = ::new (static_cast<void*>(nodes + i)) CNode;
            node->owner = nullptr;
            node->pPrev = nullptr;
            node->pNext = m_pNodeFree;
            m_pNodeFree = node;
        }
    }
    CNode* node = m_pNodeFree;
    ::new (static_cast<void*>(node->storage)) TYPE(std::forward<V>(value));
    m_pNodeFree = node->pNext;
    node->owner = this;
    ++m_nCount;
    return node;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::FreeNode(CNode* node) noexcept {
    std::destroy_at(&node->data());
    node->owner = nullptr;
    node->pPrev = nullptr;
    node->pNext = m_pNodeFree;
    m_pNodeFree = node;
    if (--m_nCount == 0) RemoveAll();
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Link(CNode* node, CNode* prev, CNode* next) noexcept {
    node->pPrev = prev;
    node->pNext = next;
    if (prev)
        prev->pNext = node;
    else
        m_pNodeHead = node;
    if (next)
        next->pPrev = node;
    else
        m_pNodeTail = node;
    return ToPosition(node);
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::Unlink(CNode* node) noexcept {
    if (node->pPrev)
        node->pPrev->pNext = node->pNext;
    else
        m_pNodeHead = node->pNext;
    if (node->pNext)
        node->pNext->pPrev = node->pPrev;
    else
        m_pNodeTail = node->pPrev;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAll() {
    for (CNode* node = m_pNodeHead; node; node = node->pNext) std::destroy_at(&node->data());
    m_pNodeHead = m_pNodeTail = m_pNodeFree = nullptr;
    m_nCount = 0;
    if (m_pBlocks) m_pBlocks->FreeChain();
    m_pBlocks = nullptr;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveHead() {
    CNode* node = NonEmpty(m_pNodeHead);
    TYPE value(std::move(node->data()));
    Unlink(node);
    FreeNode(node);
    return value;
}

template <class TYPE, class ARG_TYPE>
TYPE CList<TYPE, ARG_TYPE>::RemoveTail() {
    CNode* node = NonEmpty(m_pNodeTail);
    TYPE value(std::move(node->data()));
    Unlink(node);
    FreeNode(node);
    return value;
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddHead(CList* newList) {
    if (!newList) AfxThrowInvalidArgException();
    // Bounded by the count taken first, so adding a list to itself copies it once.
    INT_PTR n = newList->m_nCount;
    CNode* node = newList->m_pNodeTail;
    for (; n > 0; --n, node = node->pPrev) AddHead(node->data());
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::AddTail(CList* newList) {
    if (!newList) AfxThrowInvalidArgException();
    INT_PTR n = newList->m_nCount;
    CNode* node = newList->m_pNodeHead;
    for (; n > 0; --n, node = node->pNext) AddTail(node->data());
}

template <class TYPE, class ARG_TYPE>
void CList<TYPE, ARG_TYPE>::RemoveAt(POSITION position) {
    CNode* node = NodeAt(position);
    Unlink(node);
    FreeNode(node);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddHead(newElement);
    CNode* next = NodeAt(position);
    return Link(NewNode(newElement), next->pPrev, next);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (!position) return AddTail(newElement);
    CNode* prev = NodeAt(position);
    return Link(NewNode(newElement), prev, prev->pNext);
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const {
    CNode* node = startAfter ? NodeAt(startAfter)->pNext : m_pNodeHead;
    for (; node; node = node->pNext) {
        if (CompareElements<TYPE>(&node->data(), std::addressof(searchValue))) return ToPosition(node);
    }
    return nullptr;
}

template <class TYPE, class ARG_TYPE>
POSITION CList<TYPE, ARG_TYPE>::FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_nCount) return nullptr;
    CNode* node = m_pNodeHead;
    while (index-- > 0) node = node->pNext;
    return ToPosition(node);
}

// ---- non-template lists -------------------------------------------------------------

class CPtrList : public CList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

class CObList : public CList<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObList)
public:
    explicit CObList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

class CStringList : public CList<CString, const CString&> {
    DECLARE_DYNAMIC(CStringList)
public:
    explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

// ---- typed pointer lists ----------------------------------------------------------

// A list of TYPE pointers over CPtrList or CObList.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
    using Base = BASE_CLASS;
    using BaseType = typename BASE_CLASS::BASE_TYPE;
    static_assert(std::is_pointer_v<TYPE> && sizeof(TYPE) == sizeof(BaseType), "TYPE is a pointer type");

    static TYPE& Typed(BaseType& value) { return reinterpret_cast<TYPE&>(value); }
    static TYPE Typed(const BaseType& value) { return mfc::detail::TypedCast<TYPE>(value); }

public:
    explicit CTypedPtrList(INT_PTR blockSize = 10) : BASE_CLASS(blockSize) {}

    TYPE& GetHead() { return Typed(Base::GetHead()); }
    TYPE GetHead() const { return Typed(Base::GetHead()); }
    TYPE& GetTail() { return Typed(Base::GetTail()); }
    TYPE GetTail() const { return Typed(Base::GetTail()); }
    TYPE RemoveHead() { return mfc::detail::TypedCast<TYPE>(Base::RemoveHead()); }
    TYPE RemoveTail() { return mfc::detail::TypedCast<TYPE>(Base::RemoveTail()); }
    POSITION AddHead(TYPE newElement) { return Base::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return Base::AddTail(newElement); }
    void AddHead(CTypedPtrList* newList) { Base::AddHead(newList); }
    void AddTail(CTypedPtrList* newList) { Base::AddTail(newList); }

    TYPE& GetNext(POSITION& position) { return Typed(Base::GetNext(position)); }
    TYPE GetNext(POSITION& position) const { return Typed(Base::GetNext(position)); }
    TYPE& GetPrev(POSITION& position) { return Typed(Base::GetPrev(position)); }
    TYPE GetPrev(POSITION& position) const { return Typed(Base::GetPrev(position)); }
    TYPE& GetAt(POSITION position) { return Typed(Base::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return Typed(Base::GetAt(position)); }
    void SetAt(POSITION position, TYPE newElement) { Base::SetAt(position, newElement); }
    POSITION InsertBefore(POSITION position, TYPE newElement) { return Base::InsertBefore(position, newElement); }
    POSITION InsertAfter(POSITION position, TYPE newElement) { return Base::InsertAfter(position, newElement); }
    POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const { return Base::Find(searchValue, startAfter); }
};
