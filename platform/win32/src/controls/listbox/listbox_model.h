// The rows of a list box: text, item data and selection, with the caret, anchor and
// single selection following the rows as they are inserted and removed.
//
// Rows are small and trivially copyable (their texts live in a pool), so inserting into
// or erasing from the middle of a long list moves plain memory.
#pragma once

#include "gap_buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::listbox {

class TextPool {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t Add(std::u16string_view text);  // kNone for an empty text
    void Release(std::uint32_t slot);
    // Views of stored texts are null-terminated.
    std::u16string_view Get(std::uint32_t slot) const;
    void Clear();

private:
    std::vector<std::u16string> texts_;
    std::vector<std::uint32_t> free_;
};

struct Row {
    ULONG_PTR data = 0;
    std::uint32_t text = TextPool::kNone;
    bool selected = false;  // multiple-selection lists
};

class ListModel {
public:
    int Count() const { return static_cast<int>(rows_.size()); }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    std::u16string_view Text(int index) const { return pool_.Get(rows_[index].text); }
    ULONG_PTR Data(int index) const { return rows_[index].data; }
    void SetData(int index, ULONG_PTR data) { rows_[index].data = data; }

    // Per-row selection of multiple-selection lists; the count is kept, not recounted.
    bool Marked(int index) const { return rows_[index].selected; }
    void Mark(int index, bool selected);
    int MarkedCount() const { return markedCount_; }

    // Inserts before index (0..Count()); throws std::bad_alloc and leaves the model as it was.
    void Insert(int index, std::u16string_view text, ULONG_PTR data);
    void Erase(int index);
    void Clear();
    void Reserve(std::size_t rows);
    std::size_t Capacity() const { return rows_.capacity(); }

    // The single selection (-1 for none), the caret (focus) row and the anchor of extended
    // selection. Caret and anchor follow their rows and rest on row 0 in an empty list.
    int selection = -1;
    int caret = 0;
    int anchor = 0;

private:
    GapBuffer<Row> rows_;
    TextPool pool_;
    int markedCount_ = 0;
};

}  // namespace win32::detail::listbox
