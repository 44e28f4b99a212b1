// The registry's data: a tree of keys, each with named, typed values.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::registry {

// Documented limits, in text units without the terminator.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxValueNameLength = 16383;
// How many levels a tree may have below its root.
inline constexpr std::size_t kMaxDepth = 512;

// Names compare as the original compares them: each unit upper-cased, then by unit.
WCHAR FoldUnit(WCHAR unit);
int CompareNames(std::u16string_view a, std::u16string_view b);
// The name with every unit folded: names are the same when their folded forms are equal, and
// the folded forms order names as CompareNames does.
std::u16string FoldName(std::u16string_view name);
inline bool SameName(std::u16string_view a, std::u16string_view b) { return CompareNames(a, b) == 0; }

struct Value {
    std::u16string name;  // empty for the default value
    DWORD type = 0;
    std::vector<BYTE> data;
};

struct Key {
    using Subkeys = std::map<std::u16string, std::shared_ptr<Key>>;

    std::u16string name;    // the first spelling it was created with
    std::u16string folded;  // FoldName(name)
    std::weak_ptr<Key> parent;
    Subkeys subkeys;            // by folded name, which is name order
    std::vector<Value> values;  // in creation order
    bool isVolatile = false;
    bool deleted = false;  // detached from the tree; handles to it report ERROR_KEY_DELETED

    Key() = default;
    Key(const Key&) = delete;
    Key& operator=(const Key&) = delete;
    ~Key();  // iterative, so that a deep tree cannot exhaust the stack

    std::shared_ptr<Key> FindSubkey(std::u16string_view subName) const;
    Value* FindValue(std::u16string_view valueName);
    const Value* FindValue(std::u16string_view valueName) const;
    // Replaces the data of an existing value (keeping its place and first spelling) or
    // appends a new one.
    void SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data);
    bool RemoveValue(std::u16string_view valueName);
    void ClearValues();

    // The sub-key at a place in name order (null past the end). Walking the places up or
    // down one at a time costs a step each.
    std::shared_ptr<Key> SubkeyAt(std::size_t index) const;
    // Takes every sub-key out (they are not marked deleted).
    Subkeys TakeSubkeys();

private:
    friend std::shared_ptr<Key> AddSubkey(const std::shared_ptr<Key>& parent, std::u16string name);
    friend void DetachKey(const std::shared_ptr<Key>& key);
    friend void MarkDeleted(const std::shared_ptr<Key>& key);
    void SubkeysChanged() const { cursorValid_ = false; }

    std::unordered_map<std::u16string, std::size_t> valueIndex_;  // folded name -> place in values
    // Folded name -> place in subkeys: a sub-key is found without walking the ordered map.
    // The names viewed are the map's own keys, which stay where they are while their entry
    // lives.
    std::unordered_map<std::u16string_view, Subkeys::iterator> subkeyIndex_;
    mutable Subkeys::const_iterator cursor_;
    mutable std::size_t cursorIndex_ = 0;
    mutable bool cursorValid_ = false;
};

// The number of keys above this one up to its root.
std::size_t Depth(const Key& key);

// Inserts a new sub-key at its place in name order; the name must not be present.
std::shared_ptr<Key> AddSubkey(const std::shared_ptr<Key>& parent, std::u16string name);

// Detaches a key from its parent and marks it and everything below it deleted.
void DetachKey(const std::shared_ptr<Key>& key);

// Marks a key and everything below it deleted without touching its parent. Their
// content goes at once; the objects live on while handles still refer to them.
void MarkDeleted(const std::shared_ptr<Key>& key);

}  // namespace win32::detail::registry
