#include "win32/global_memory.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

#include "win32/detail/global_memory.h"
#include "win32/detail/handle_table.h"
#include "win32/detail/platform_state.h"
#include "win32/error_codes.h"

namespace {

using win32::detail::HandleKind;
using win32::detail::HandleTable;

// Larger requests fail as out of memory instead of reaching the allocator.
constexpr SIZE_T kMaxBlockBytes = SIZE_T{1} << 30;
// Blocks are allocated in steps of this size; a fixed block can grow in place up to it.
constexpr SIZE_T kGranularity = 16;

// The attributes common to both flag sets (they differ only in the discardable bit).
struct Attributes {
    bool moveable = false;
    bool zeroInit = false;
    bool modify = false;
    bool discardable = false;
};

struct Block {
    std::unique_ptr<BYTE[]> data;  // null when discarded
    SIZE_T size = 0;
    SIZE_T capacity = 0;
    bool moveable = false;
    bool discardable = false;
    bool discarded = false;
    UINT locks = 0;
    std::uintptr_t tableValue = 0;
};

class MemoryManager {
public:
    HGLOBAL Alloc(Attributes attributes, SIZE_T bytes) {
        if (bytes > kMaxBlockBytes) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        auto block = std::make_shared<Block>();
        block->moveable = attributes.moveable;
        block->discardable = attributes.moveable && attributes.discardable;
        // A moveable object of no bytes starts out discarded, as in the original.
        if (attributes.moveable && bytes == 0) {
            block->discarded = true;
        } else if (!Allocate(*block, bytes, attributes.zeroInit)) {
            return Fail(ERROR_NOT_ENOUGH_MEMORY);
        }
        std::lock_guard lock(mutex_);
        block->tableValue = table_.Add(block);
        if (block->data) byAddress_[Address(*block)] = block->tableValue;
        return HandleOf(*block);
    }

    HGLOBAL ReAlloc(HGLOBAL mem, SIZE_T bytes, Attributes attributes) {
        std::lock_guard lock(mutex_);
        std::shared_ptr<Block> block = Resolve(mem);
        if (!block) return Fail(ERROR_INVALID_HANDLE);
        if (attributes.modify) return Modify(*block, attributes);
        if (bytes > kMaxBlockBytes) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        if (bytes == 0 && attributes.moveable) {
            // Discarding needs an unlocked, moveable, discardable object.
            if (!block->moveable || !block->discardable || block->locks > 0) return Fail(ERROR_NOT_ENOUGH_MEMORY);
            Forget(*block);
            block->data.reset();
            block->size = block->capacity = 0;
            block->discarded = true;
            return HandleOf(*block);
        }
        // A moveable object moves unless locked; anything moves when the caller allows it.
        bool mayMove = attributes.moveable || (block->moveable && block->locks == 0);
        if (block->data && bytes <= block->capacity && !mayMove) {
            if (attributes.zeroInit && bytes > block->size)
                std::memset(block->data.get() + block->size, 0, bytes - block->size);
            block->size = bytes;
            return HandleOf(*block);
        }
        if (!mayMove) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        // Moving always takes a new allocation, so stale pointers into the old one are caught.
        Block moved;
        if (!Allocate(moved, bytes, false)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
        SIZE_T kept = std::min(block->size, bytes);
        if (kept) std::memcpy(moved.data.get(), block->data.get(), kept);
        if (attributes.zeroInit && bytes > kept) std::memset(moved.data.get() + kept, 0, bytes - kept);
        Forget(*block);
        block->data = std::move(moved.data);
        block->size = bytes;
        block->capacity = moved.capacity;
        block->discarded = false;
        byAddress_[Address(*block)] = block->tableValue;
        return HandleOf(*block);
    }

    HGLOBAL Free(HGLOBAL mem) {
        if (!mem) return nullptr;
        std::shared_ptr<Block> block;
        {
            std::lock_guard lock(mutex_);
            block = Resolve(mem);
            if (!block) {
                SetLastError(ERROR_INVALID_HANDLE);
                return mem;
            }
            Forget(*block);
            table_.Remove(block->tableValue);
        }
        return nullptr;
    }

    LPVOID Lock(HGLOBAL mem) {
        std::lock_guard lock(mutex_);
        std::shared_ptr<Block> block = Resolve(mem);
        if (!block) return FailPointer(ERROR_INVALID_HANDLE);
        if (block->discarded) return FailPointer(ERROR_DISCARDED);
        if (block->size == 0) return nullptr;
        if (block->moveable) ++block->locks;
        return block->data.get();
    }

    BOOL Unlock(HGLOBAL mem) {
        std::lock_guard lock(mutex_);
        std::shared_ptr<Block> block = Resolve(mem);
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (!block->moveable) return TRUE;
        if (block->locks == 0) {
            SetLastError(ERROR_NOT_LOCKED);
            return FALSE;
        }
        if (--block->locks > 0) return TRUE;
        SetLastError(NO_ERROR);
        return FALSE;
    }

    SIZE_T Size(HGLOBAL mem) const {
        std::lock_guard lock(mutex_);
        std::shared_ptr<Block> block = Resolve(mem);
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        return block->discarded ? 0 : block->size;
    }

    // The flags in the global encoding; the caller maps the discardable bit for the local one.
    UINT Flags(HGLOBAL mem, UINT discardableBit) const {
        std::lock_guard lock(mutex_);
        std::shared_ptr<Block> block = Resolve(mem);
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return GMEM_INVALID_HANDLE;
        }
        UINT flags = std::min<UINT>(block->locks, GMEM_LOCKCOUNT);
        if (block->discardable) flags |= discardableBit;
        if (block->discarded) flags |= GMEM_DISCARDED;
        return flags;
    }

    HGLOBAL HandleFromPointer(LPCVOID mem) const {
        std::lock_guard lock(mutex_);
        auto it = byAddress_.find(reinterpret_cast<std::uintptr_t>(mem));
        std::shared_ptr<Block> block = it == byAddress_.end() ? nullptr : table_.Get(it->second);
        if (!block) {
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        return HandleOf(*block);
    }

    std::size_t LiveBlocks() const { return table_.Size(); }

    void Clear() {
        std::lock_guard lock(mutex_);
        byAddress_.clear();
        table_.Clear();
    }

private:
    static HGLOBAL Fail(DWORD error) {
        SetLastError(error);
        return nullptr;
    }
    static LPVOID FailPointer(DWORD error) {
        SetLastError(error);
        return nullptr;
    }

    static std::uintptr_t Address(const Block& block) { return reinterpret_cast<std::uintptr_t>(block.data.get()); }

    static bool Allocate(Block& block, SIZE_T bytes, bool zeroInit) {
        SIZE_T capacity = std::max(kGranularity, (bytes + kGranularity - 1) / kGranularity * kGranularity);
        std::unique_ptr<BYTE[]> data(new (std::nothrow) BYTE[capacity]);
        if (!data) return false;
        if (zeroInit) std::memset(data.get(), 0, capacity);
        block.data = std::move(data);
        block.size = bytes;
        block.capacity = capacity;
        return true;
    }

    // Fixed objects are known by their address, moveable ones by their table value.
    static HGLOBAL HandleOf(const Block& block) {
        return reinterpret_cast<HGLOBAL>(block.moveable ? block.tableValue : Address(block));
    }

    std::shared_ptr<Block> Resolve(HGLOBAL mem) const {
        auto value = reinterpret_cast<std::uintptr_t>(mem);
        if (!value) return nullptr;
        if (std::shared_ptr<Block> block = table_.Get(value); block && block->moveable) return block;
        auto it = byAddress_.find(value);
        if (it == byAddress_.end()) return nullptr;
        std::shared_ptr<Block> block = table_.Get(it->second);
        return block && !block->moveable ? block : nullptr;
    }

    void Forget(const Block& block) {
        if (block.data) byAddress_.erase(Address(block));
    }

    HGLOBAL Modify(Block& block, Attributes attributes) {
        // A fixed object may become moveable; its handle then changes to a table value.
        if (attributes.moveable && !block.moveable) block.moveable = true;
        if (block.moveable) block.discardable = attributes.discardable;
        return HandleOf(block);
    }

    mutable std::mutex mutex_;
    HandleTable<Block> table_{HandleKind::GlobalMemory};
    std::unordered_map<std::uintptr_t, std::uintptr_t> byAddress_;  // data address -> table value
};

MemoryManager& Manager() {
    static MemoryManager manager;
    return manager;
}

Attributes FromGlobalFlags(UINT flags) {
    return {(flags & GMEM_MOVEABLE) != 0, (flags & GMEM_ZEROINIT) != 0, (flags & GMEM_MODIFY) != 0,
            (flags & GMEM_DISCARDABLE) != 0};
}

Attributes FromLocalFlags(UINT flags) {
    return {(flags & LMEM_MOVEABLE) != 0, (flags & LMEM_ZEROINIT) != 0, (flags & LMEM_MODIFY) != 0,
            (flags & LMEM_DISCARDABLE) != 0};
}

HGLOBAL AllocChecked(UINT flags, UINT validFlags, Attributes attributes, SIZE_T bytes) {
    if (flags & ~validFlags) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return Manager().Alloc(attributes, bytes);
}

void ResetGlobalMemory() { Manager().Clear(); }

win32::detail::ResetRegistration g_reset(win32::detail::reset_order::Kernel, &ResetGlobalMemory);

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes) { return AllocChecked(flags, GMEM_VALID_FLAGS, FromGlobalFlags(flags), bytes); }
HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags) { return Manager().ReAlloc(mem, bytes, FromGlobalFlags(flags)); }
HGLOBAL GlobalFree(HGLOBAL mem) { return Manager().Free(mem); }
LPVOID GlobalLock(HGLOBAL mem) { return Manager().Lock(mem); }
BOOL GlobalUnlock(HGLOBAL mem) { return Manager().Unlock(mem); }
SIZE_T GlobalSize(HGLOBAL mem) { return Manager().Size(mem); }
UINT GlobalFlags(HGLOBAL mem) { return Manager().Flags(mem, GMEM_DISCARDABLE); }
HGLOBAL GlobalHandle(LPCVOID mem) { return Manager().HandleFromPointer(mem); }

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes) { return AllocChecked(flags, LMEM_VALID_FLAGS, FromLocalFlags(flags), bytes); }
HLOCAL LocalReAlloc(HLOCAL mem, SIZE_T bytes, UINT flags) { return Manager().ReAlloc(mem, bytes, FromLocalFlags(flags)); }
HLOCAL LocalFree(HLOCAL mem) { return Manager().Free(mem); }
LPVOID LocalLock(HLOCAL mem) { return Manager().Lock(mem); }
BOOL LocalUnlock(HLOCAL mem) { return Manager().Unlock(mem); }
SIZE_T LocalSize(HLOCAL mem) { return Manager().Size(mem); }
UINT LocalFlags(HLOCAL mem) { return Manager().Flags(mem, LMEM_DISCARDABLE); }
HLOCAL LocalHandle(LPCVOID mem) { return Manager().HandleFromPointer(mem); }

namespace win32::detail {

std::size_t LiveGlobalMemoryBlocks() { return Manager().LiveBlocks(); }

}  // namespace win32::detail
