// A table that hands out opaque handle values for objects of one kind.
//
// A value packs a kind tag, a generation and a slot index, so that a handle of another
// kind, a stale handle or a made-up value is recognised and refused. Freed slots go to
// the back of a queue and their generation advances, so a value is not reused soon after
// its object dies.
//
// A table holds at most its limit of live objects (and never more than its values can name):
// a full table refuses to add, so no value ever names two objects.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace win32::detail {

// Kinds keep their values apart; each table uses its own tag.
enum class HandleKind : std::uint8_t {
    Window = 1,
    Module = 2,
    RegistryKey = 3,
    GlobalMemory = 4,
    Resource = 5,
    Gdi = 6,
    Icon = 7,
    Menu = 8,
    ImageList = 9,
    Kernel = 10,  // events, mutexes, files, threads, mappings
    Monitor = 11,
    Theme = 12,
    Hook = 13,
    DeferWindowPos = 14,
    Accelerator = 15,
};

template <typename T>
class HandleTable {
public:
    explicit HandleTable(HandleKind kind) : kind_(kind) {}
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    // The most slots a value can name.
    static constexpr std::size_t kMaxSlots = std::size_t{1} << 22;

    // Stores the object and returns its handle value; 0 when the table is full (an exempt
    // object, one of the system's own, is refused only when no value is left to name it).
    std::uintptr_t Add(std::shared_ptr<T> object, bool exempt = false) {
        std::lock_guard lock(mutex_);
        if (live_ >= kMaxSlots || (!exempt && live_ - exempt_ >= limit_)) return 0;
        std::uint32_t index;
        // Reuse a slot only once enough others are free, so stale values stay invalid a while,
        // or when every value is in use.
        if (free_.size() > kReuseDelay || (slots_.size() >= kMaxSlots && !free_.empty())) {
            index = free_.front();
            free_.pop_front();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.push_back(Slot{});
        }
        Slot& slot = slots_[index];
        slot.object = std::move(object);
        slot.exempt = exempt;
        ++live_;
        exempt_ += exempt ? 1 : 0;
        return Encode(index, slot.generation);
    }

    // How many live objects, exempt ones aside, the table takes (at most kMaxSlots).
    void SetLimit(std::size_t limit) {
        std::lock_guard lock(mutex_);
        limit_ = limit < kMaxSlots ? limit : kMaxSlots;
    }
    std::size_t Limit() const {
        std::lock_guard lock(mutex_);
        return limit_;
    }

    // The object for a value, or null when the value is not a live handle of this table.
    std::shared_ptr<T> Get(std::uintptr_t value) const {
        std::lock_guard lock(mutex_);
        const Slot* slot = Find(value);
        return slot ? slot->object : nullptr;
    }

    // The same without taking the table's lock or a reference: only for a caller that keeps every
    // writer of the table out by other means for as long as it uses the pointer.
    T* PeekUnlocked(std::uintptr_t value) const {
        const Slot* slot = Find(value);
        return slot ? slot->object.get() : nullptr;
    }

    bool Contains(std::uintptr_t value) const {
        std::lock_guard lock(mutex_);
        return Find(value) != nullptr;
    }

    // Removes the object; returns it (null when the value was not live).
    std::shared_ptr<T> Remove(std::uintptr_t value) {
        std::lock_guard lock(mutex_);
        Slot* slot = const_cast<Slot*>(Find(value));
        if (!slot) return nullptr;
        std::shared_ptr<T> object = std::move(slot->object);
        slot->object.reset();
        slot->generation = (slot->generation + 1) & kGenerationMask;
        if (slot->generation == 0) slot->generation = 1;
        free_.push_back(Index(value));
        --live_;
        exempt_ -= slot->exempt ? 1 : 0;
        return object;
    }

    // Every live object, in slot order.
    std::vector<std::pair<std::uintptr_t, std::shared_ptr<T>>> Snapshot() const {
        std::lock_guard lock(mutex_);
        std::vector<std::pair<std::uintptr_t, std::shared_ptr<T>>> out;
        for (std::uint32_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].object) out.emplace_back(Encode(i, slots_[i].generation), slots_[i].object);
        return out;
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return live_;
    }

    // Drops every object; generations keep advancing so old values stay invalid.
    void Clear() {
        std::vector<std::shared_ptr<T>> dying;
        {
            std::lock_guard lock(mutex_);
            for (std::uint32_t i = 0; i < slots_.size(); ++i) {
                Slot& s = slots_[i];
                if (!s.object) continue;
                dying.push_back(std::move(s.object));
                s.object.reset();
                s.generation = (s.generation + 1) & kGenerationMask;
                if (s.generation == 0) s.generation = 1;
                free_.push_back(i);
            }
            live_ = 0;
            exempt_ = 0;
        }
        // Objects are destroyed outside the lock: their destructors may use the table.
    }

    // Whether a value carries this table's kind tag at all.
    bool IsOfKind(std::uintptr_t value) const { return (value >> kKindShift) == static_cast<std::uintptr_t>(kind_); }

private:
    static constexpr unsigned kKindShift = 48;
    static constexpr unsigned kGenerationShift = 24;
    static constexpr std::uint32_t kIndexMask = 0xFFFFFF;
    static constexpr std::uint32_t kGenerationMask = 0xFFFFFF;
    static constexpr std::size_t kReuseDelay = 64;

    struct Slot {
        std::shared_ptr<T> object;
        std::uint32_t generation = 1;
        bool exempt = false;
    };

    std::uintptr_t Encode(std::uint32_t index, std::uint32_t generation) const {
        // Values are multiples of 4, as real handles are, and are never 0.
        return (static_cast<std::uintptr_t>(kind_) << kKindShift) |
               (static_cast<std::uintptr_t>(generation) << kGenerationShift) | (static_cast<std::uintptr_t>(index) << 2);
    }
    static std::uint32_t Index(std::uintptr_t value) { return static_cast<std::uint32_t>((value >> 2) & (kIndexMask >> 2)); }

    const Slot* Find(std::uintptr_t value) const {
        if (!IsOfKind(value) || (value & 3) != 0) return nullptr;
        std::uint32_t index = Index(value);
        std::uint32_t generation = static_cast<std::uint32_t>((value >> kGenerationShift) & kGenerationMask);
        if (index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[index];
        if (!slot.object || slot.generation != generation) return nullptr;
        return &slot;
    }

    HandleKind kind_;
    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
    std::size_t live_ = 0;
    std::size_t exempt_ = 0;  // live objects the limit does not count
    std::size_t limit_ = kMaxSlots;
};

// Conversions between typed handles and table values.
template <typename H>
inline std::uintptr_t HandleValue(H h) {
    return reinterpret_cast<std::uintptr_t>(h);
}
template <typename H>
inline H MakeHandle(std::uintptr_t value) {
    return reinterpret_cast<H>(value);
}

}  // namespace win32::detail
