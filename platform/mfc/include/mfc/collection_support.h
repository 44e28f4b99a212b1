// What the framework's collection templates share: element comparison, raw element storage
// and the block allocator that lists and maps take their nodes from.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

#include "mfc/afx_base.h"

// Overloadable comparison used by CList::Find and the maps' key lookup.
template <class TYPE, class ARG_TYPE>
BOOL CompareElements(const TYPE* element1, const ARG_TYPE* element2) {
    return *element1 == *element2;
}

namespace mfc::detail {

// Raw storage for count elements of elementSize bytes, uninitialised. Raises the memory
// exception when the request cannot be satisfied (including a byte size that overflows).
void* AllocateElements(std::size_t count, std::size_t elementSize);
void FreeElements(void* block) noexcept;

// A chain of raw blocks; a list or a map carves its nodes out of them and releases them all
// at once when it becomes empty.
struct alignas(std::max_align_t) PlexBlock {
    PlexBlock* next;

    void* data() { return this + 1; }

    // Prepends a block with room for count elements of elementSize bytes to the chain.
    static PlexBlock* Create(PlexBlock*& head, std::size_t count, std::size_t elementSize);
    // Frees this block and every block after it.
    void FreeChain() noexcept;
};

// Storage from AllocateElements and PlexBlock::data() is aligned for any fundamental type.
template <class T>
inline constexpr bool FitsStorageAlignment = alignof(T) <= alignof(std::max_align_t);

// Converts between a typed-pointer collection's element type and its base's: pointers with
// static_cast (downcasts from CObject* included), other types by conversion.
template <class TO, class FROM>
TO TypedCast(FROM value) {
    return static_cast<TO>(value);
}

}  // namespace mfc::detail
