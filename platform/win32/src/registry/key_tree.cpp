#include "key_tree.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace win32::detail::registry {

WCHAR FoldUnit(WCHAR unit) {
    // Most names are ASCII, whose upper case needs no table.
    if (unit < 0x80) return unit >= 'a' && unit <= 'z' ? static_cast<WCHAR>(unit - 'a' + 'A') : unit;
    // Surrogate halves have no case; upper-casing them alone would be meaningless.
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
    UChar32 upper = u_toupper(static_cast<UChar32>(unit));
    return upper <= 0xFFFF ? static_cast<WCHAR>(upper) : unit;
}

int CompareNames(std::u16string_view a, std::u16string_view b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        WCHAR x = FoldUnit(a[i]);
        WCHAR y = FoldUnit(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::u16string FoldName(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) c = FoldUnit(c);
    return out;
}

Key::~Key() {
    // Children owned only by this key are emptied before they die, one level at a time.
    std::vector<std::shared_ptr<Key>> pending;
    for (auto& [n, child] : subkeys) pending.push_back(std::move(child));
    subkeys.clear();
    subkeyIndex_.clear();
    while (!pending.empty()) {
        std::shared_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        if (k.use_count() != 1) continue;
        for (auto& [n, child] : k->subkeys) pending.push_back(std::move(child));
        k->subkeys.clear();
        k->subkeyIndex_.clear();
    }
}

std::shared_ptr<Key> Key::FindSubkey(std::u16string_view subName) const {
    const std::u16string folded = FoldName(subName);
    auto it = subkeyIndex_.find(folded);
    return it == subkeyIndex_.end() ? nullptr : it->second->second;
}

std::shared_ptr<Key> Key::SubkeyAt(std::size_t index) const {
    if (index >= subkeys.size()) return nullptr;
    if (cursorValid_ && index + 1 == cursorIndex_) {
        --cursor_;
    } else if (cursorValid_ && index == cursorIndex_ + 1) {
        ++cursor_;
    } else if (!cursorValid_ || index != cursorIndex_) {
        // From the nearer end.
        if (index <= subkeys.size() / 2)
            cursor_ = std::next(subkeys.begin(), static_cast<long>(index));
        else
            cursor_ = std::prev(subkeys.end(), static_cast<long>(subkeys.size() - index));
    }
    cursorIndex_ = index;
    cursorValid_ = true;
    return cursor_->second;
}

Key::Subkeys Key::TakeSubkeys() {
    SubkeysChanged();
    Subkeys out;
    out.swap(subkeys);
    subkeyIndex_.clear();
    return out;
}

Value* Key::FindValue(std::u16string_view valueName) {
    auto it = valueIndex_.find(FoldName(valueName));
    return it == valueIndex_.end() ? nullptr : &values[it->second];
}

const Value* Key::FindValue(std::u16string_view valueName) const {
    return const_cast<Key*>(this)->FindValue(valueName);
}

void Key::SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data) {
    std::u16string folded = FoldName(valueName);
    if (auto it = valueIndex_.find(folded); it != valueIndex_.end()) {
        Value& existing = values[it->second];
        existing.type = type;
        existing.data = std::move(data);
        return;
    }
    valueIndex_.emplace(std::move(folded), values.size());
    values.push_back(Value{std::u16string(valueName), type, std::move(data)});
}

bool Key::RemoveValue(std::u16string_view valueName) {
    auto it = valueIndex_.find(FoldName(valueName));
    if (it == valueIndex_.end()) return false;
    const std::size_t place = it->second;
    valueIndex_.erase(it);
    values.erase(values.begin() + static_cast<long>(place));
    for (auto& [n, at] : valueIndex_)
        if (at > place) --at;
    return true;
}

void Key::ClearValues() {
    values.clear();
    valueIndex_.clear();
}

std::size_t Depth(const Key& key) {
    std::size_t depth = 0;
    for (auto p = key.parent.lock(); p; p = p->parent.lock()) ++depth;
    return depth;
}

std::shared_ptr<Key> AddSubkey(const std::shared_ptr<Key>& parent, std::u16string name) {
    auto key = std::make_shared<Key>();
    key->folded = FoldName(name);
    key->name = std::move(name);
    key->parent = parent;
    parent->SubkeysChanged();
    // Keys are often made in name order, either way: a new first or last key goes in
    // without a search.
    Key::Subkeys& subkeys = parent->subkeys;
    Key::Subkeys::iterator placed;
    if (subkeys.empty() || key->folded < subkeys.begin()->first)
        placed = subkeys.emplace_hint(subkeys.begin(), key->folded, key);
    else if (subkeys.rbegin()->first < key->folded)
        placed = subkeys.emplace_hint(subkeys.end(), key->folded, key);
    else
        placed = subkeys.emplace(key->folded, key).first;
    parent->subkeyIndex_.emplace(std::u16string_view(placed->first), placed);
    return key;
}

void MarkDeleted(const std::shared_ptr<Key>& key) {
    std::vector<std::shared_ptr<Key>> pending{key};
    while (!pending.empty()) {
        std::shared_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        k->deleted = true;
        k->parent.reset();
        k->ClearValues();
        for (auto& [n, child] : k->subkeys) pending.push_back(std::move(child));
        k->subkeys.clear();
        k->subkeyIndex_.clear();
        k->SubkeysChanged();
    }
}

void DetachKey(const std::shared_ptr<Key>& key) {
    if (auto parent = key->parent.lock()) {
        auto it = parent->subkeyIndex_.find(std::u16string_view(key->folded));
        if (it != parent->subkeyIndex_.end() && it->second->second == key) {
            parent->subkeys.erase(it->second);
            parent->subkeyIndex_.erase(it);
            parent->SubkeysChanged();
        }
    }
    MarkDeleted(key);
}

}  // namespace win32::detail::registry
