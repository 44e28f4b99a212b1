#include "listbox_model.h"

#include <algorithm>

namespace win32::detail::listbox {

std::uint32_t TextPool::Add(std::u16string_view text) {
    if (text.empty()) return kNone;
    if (!free_.empty()) {
        std::uint32_t slot = free_.back();
        texts_[slot].assign(text);
        free_.pop_back();
        return slot;
    }
    texts_.emplace_back(text);
    return static_cast<std::uint32_t>(texts_.size() - 1);
}

void TextPool::Release(std::uint32_t slot) {
    if (slot == kNone) return;
    // Free the memory of long texts; the slot itself is reused.
    std::u16string().swap(texts_[slot]);
    free_.push_back(slot);
}

std::u16string_view TextPool::Get(std::uint32_t slot) const {
    return slot == kNone ? std::u16string_view() : std::u16string_view(texts_[slot]);
}

void TextPool::Clear() {
    texts_.clear();
    free_.clear();
}

void ListModel::Mark(int index, bool selected) {
    Row& row = rows_[index];
    if (row.selected == selected) return;
    row.selected = selected;
    markedCount_ += selected ? 1 : -1;
}

void ListModel::Insert(int index, std::u16string_view text, ULONG_PTR data) {
    // Grow both stores before anything changes, so a failure leaves the model intact.
    // Growth is geometric: reserving one more row each time would copy the list each time.
    if (rows_.size() == rows_.capacity()) rows_.reserve(std::max<std::size_t>(16, rows_.capacity() * 2));
    std::uint32_t slot = pool_.Add(text);
    rows_.insert(static_cast<std::size_t>(index), Row{data, slot, false});

    bool wasEmpty = rows_.size() == 1;
    if (selection >= index) ++selection;
    // The caret and the anchor stay on their rows; in an empty list they rest on row 0.
    if (!wasEmpty && anchor >= index) ++anchor;
    if (!wasEmpty && caret >= index) ++caret;
}

void ListModel::Erase(int index) {
    if (rows_[index].selected) --markedCount_;
    pool_.Release(rows_[index].text);
    rows_.erase(static_cast<std::size_t>(index));

    int last = Count() - 1;
    if (selection == index)
        selection = -1;
    else if (selection > index)
        --selection;
    if (anchor > index) --anchor;
    if (caret > index) --caret;
    anchor = std::clamp(anchor, 0, std::max(last, 0));
    caret = std::clamp(caret, 0, std::max(last, 0));
}

void ListModel::Clear() {
    rows_.clear();
    pool_.Clear();
    markedCount_ = 0;
    selection = -1;
    caret = 0;
    anchor = 0;
}

void ListModel::Reserve(std::size_t rows) { rows_.reserve(rows); }

}  // namespace win32::detail::listbox
