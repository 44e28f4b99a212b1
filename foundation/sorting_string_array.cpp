#include "foundation/sorting_string_array.h"

#include <cstdlib>
#include <vector>

namespace {

// qsort passes no context: the comparison of the sort under way, per thread.
thread_local int (*t_compare)(const CString*, const CString*) = nullptr;

int CompareEntries(const void* a, const void* b) {
    return t_compare(*static_cast<const CString* const*>(a), *static_cast<const CString* const*>(b));
}

}  // namespace

int AF_CSortingStringArray::Compare(const CString* first, const CString* second) {
    return first->Compare(second->GetString());
}

void AF_CSortingStringArray::Sort(int (*compare)(const CString*, const CString*)) {
    INT_PTR count = GetSize();
    if (!compare || count < 2) return;
    // The strings are sorted through pointers to them, then moved into their places once:
    // qsort may only copy bytes, which a string does not allow.
    std::vector<const CString*> order(static_cast<std::size_t>(count));
    for (INT_PTR i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = &GetData()[i];
    auto* outer = t_compare;
    t_compare = compare;
    std::qsort(order.data(), order.size(), sizeof(const CString*), &CompareEntries);
    t_compare = outer;
    std::vector<CString> sorted;
    sorted.reserve(order.size());
    for (const CString* s : order) sorted.push_back(*s);
    for (INT_PTR i = 0; i < count; ++i) GetData()[i] = std::move(sorted[static_cast<std::size_t>(i)]);
}
