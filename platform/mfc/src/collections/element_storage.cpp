#include <cstdint>
#include <new>

#include "mfc/collection_support.h"
#include "mfc/exceptions.h"

namespace mfc::detail {

namespace {

// No request above this can succeed on the targets we build for; refusing it before the
// allocator keeps the answer the same in every build (sanitizer allocators abort instead).
constexpr std::size_t kLargestBlock = std::size_t{1} << 40;

}  // namespace

void* AllocateElements(std::size_t count, std::size_t elementSize) {
    if (elementSize != 0 && count > kLargestBlock / elementSize) AfxThrowMemoryException();
    std::size_t bytes = count * elementSize;
    void* block = ::operator new(bytes == 0 ? 1 : bytes, std::nothrow);
    if (!block) AfxThrowMemoryException();
    return block;
}

void FreeElements(void* block) noexcept { ::operator delete(block); }

PlexBlock* PlexBlock::Create(PlexBlock*& head, std::size_t count, std::size_t elementSize) {
    if (elementSize != 0 && count > (kLargestBlock - sizeof(PlexBlock)) / elementSize) AfxThrowMemoryException();
    void* raw = ::operator new(sizeof(PlexBlock) + count * elementSize, std::nothrow);
    if (!raw) AfxThrowMemoryException();
    auto* block = ::new (raw) PlexBlock{head};
    head = block;
    return block;
}

void PlexBlock::FreeChain() noexcept {
    PlexBlock* block = this;
    while (block) {
        PlexBlock* next = block->next;
        ::operator delete(static_cast<void*>(block));
        block = next;
    }
}

}  // namespace mfc::detail
