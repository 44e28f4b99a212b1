#include "key_tree.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace win32::detail::registry {

WCHAR FoldUnit(WCHAR unit) {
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

Key::~Key() {
    // Children owned only by this key are emptied before they die, one level at a time.
    std::vector<std::shared_ptr<Key>> pending = std::move(subkeys);
    while (!pending.empty()) {
        std::shared_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        if (k.use_count() != 1) continue;
        for (auto& child : k->subkeys) pending.push_back(std::move(child));
        k->subkeys.clear();
    }
}

std::shared_ptr<Key> Key::FindSubkey(std::u16string_view subName) const {
    auto it = std::lower_bound(subkeys.begin(), subkeys.end(), subName,
                               [](const std::shared_ptr<Key>& k, std::u16string_view n) { return CompareNames(k->name, n) < 0; });
    if (it != subkeys.end() && SameName((*it)->name, subName)) return *it;
    return nullptr;
}

Value* Key::FindValue(std::u16string_view valueName) {
    for (Value& v : values)
        if (SameName(v.name, valueName)) return &v;
    return nullptr;
}

const Value* Key::FindValue(std::u16string_view valueName) const {
    return const_cast<Key*>(this)->FindValue(valueName);
}

void Key::SetValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data) {
    if (Value* existing = FindValue(valueName)) {
        existing->type = type;
        existing->data = std::move(data);
        return;
    }
    values.push_back(Value{std::u16string(valueName), type, std::move(data)});
}

bool Key::RemoveValue(std::u16string_view valueName) {
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return SameName(v.name, valueName); });
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

std::size_t Depth(const Key& key) {
    std::size_t depth = 0;
    for (auto p = key.parent.lock(); p; p = p->parent.lock()) ++depth;
    return depth;
}

std::shared_ptr<Key> AddSubkey(const std::shared_ptr<Key>& parent, std::u16string name) {
    auto key = std::make_shared<Key>();
    key->name = std::move(name);
    key->parent = parent;
    auto& list = parent->subkeys;
    auto it = std::lower_bound(list.begin(), list.end(), key->name,
                               [](const std::shared_ptr<Key>& k, const std::u16string& n) { return CompareNames(k->name, n) < 0; });
    list.insert(it, key);
    return key;
}

void MarkDeleted(const std::shared_ptr<Key>& key) {
    std::vector<std::shared_ptr<Key>> pending{key};
    while (!pending.empty()) {
        std::shared_ptr<Key> k = std::move(pending.back());
        pending.pop_back();
        k->deleted = true;
        k->parent.reset();
        k->values.clear();
        for (auto& child : k->subkeys) pending.push_back(std::move(child));
        k->subkeys.clear();
    }
}

void DetachKey(const std::shared_ptr<Key>& key) {
    if (auto parent = key->parent.lock()) {
        auto& list = parent->subkeys;
        list.erase(std::remove(list.begin(), list.end(), key), list.end());
    }
    MarkDeleted(key);
}

}  // namespace win32::detail::registry
