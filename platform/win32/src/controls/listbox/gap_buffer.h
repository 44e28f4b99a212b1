// A sequence with a movable gap: inserting or erasing next to the previous change costs
// nothing, so runs of changes in one place (a tree branch opening or closing) stay linear
// in the number of rows changed, not in the length of the list.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace win32::detail::listbox {

template <typename T>
class GapBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "elements are moved as bytes");

public:
    std::size_t size() const { return buffer_.size() - GapLength(); }
    std::size_t capacity() const { return buffer_.size(); }

    T& operator[](std::size_t i) { return buffer_[i < gapStart_ ? i : i + GapLength()]; }
    const T& operator[](std::size_t i) const { return buffer_[i < gapStart_ ? i : i + GapLength()]; }

    // Room for `rows` elements in all (never shrinks); may throw std::bad_alloc, leaving the
    // buffer as it was.
    void reserve(std::size_t rows) {
        if (rows <= buffer_.size()) return;
        std::vector<T> grown(rows);
        std::size_t tail = buffer_.size() - gapEnd_;
        std::copy(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_), grown.begin());
        std::copy(buffer_.end() - static_cast<std::ptrdiff_t>(tail), buffer_.end(),
                  grown.end() - static_cast<std::ptrdiff_t>(tail));
        gapEnd_ = rows - tail;
        buffer_.swap(grown);
    }

    // Before index 0..size(); the caller grows the buffer first when it is full.
    void insert(std::size_t index, const T& value) {
        if (GapLength() == 0) reserve(std::max<std::size_t>(16, buffer_.size() * 2));
        MoveGap(index);
        buffer_[gapStart_++] = value;
    }

    void erase(std::size_t index) {
        MoveGap(index);
        ++gapEnd_;
    }

    void clear() {
        buffer_.clear();
        gapStart_ = gapEnd_ = 0;
    }

private:
    std::size_t GapLength() const { return gapEnd_ - gapStart_; }

    void MoveGap(std::size_t index) {
        if (index < gapStart_) {
            std::size_t n = gapStart_ - index;
            std::copy_backward(buffer_.begin() + static_cast<std::ptrdiff_t>(index),
                               buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                               buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_));
            gapStart_ -= n;
            gapEnd_ -= n;
        } else if (index > gapStart_) {
            std::size_t n = index - gapStart_;
            std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(gapEnd_ + n),
                      buffer_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
            gapStart_ += n;
            gapEnd_ += n;
        }
    }

    std::vector<T> buffer_;
    std::size_t gapStart_ = 0;
    std::size_t gapEnd_ = 0;
};

}  // namespace win32::detail::listbox
