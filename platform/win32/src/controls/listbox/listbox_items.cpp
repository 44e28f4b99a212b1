// Adding, inserting, deleting, reading and finding rows.
#include <algorithm>
#include <cstring>
#include <new>

#include <unicode/uchar.h>

#include "listbox_state.h"
#include "win32/detail/name_fold.h"
#include "win32/kernel_strings.h"

namespace win32::detail::listbox {
namespace {

// Case mapping unit by unit, as the list's searches compare.
char16_t FoldUnit(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    UChar32 upper = u_toupper(static_cast<UChar32>(c));
    return upper <= 0xFFFF ? static_cast<char16_t>(upper) : c;
}

bool MatchesText(std::u16string_view text, std::u16string_view key, bool exact) {
    if (exact ? text.size() != key.size() : text.size() < key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i)
        if (FoldUnit(text[i]) != FoldUnit(key[i])) return false;
    return true;
}

// The first row a new item sorts after none of: after its equals, so equal items keep the
// order in which they were added.
int SortedPosition(State& s, LPARAM lParam) {
    int lo = 0;
    int hi = s.model.Count();
    LPCWSTR text = reinterpret_cast<LPCWSTR>(lParam);
    while (lo < hi) {
        int mid = lo + (hi - lo) / 2;
        int order;
        if (s.HasStrings()) {
            std::u16string_view row = s.model.Text(mid);
            order = lstrcmpiW(text, row.empty() ? u"" : row.data());
        } else {
            order = CompareWithOwner(s, static_cast<ULONG_PTR>(lParam), mid);
        }
        if (order < 0)
            hi = mid;
        else
            lo = mid + 1;
        // The owner may have changed the list while it compared.
        hi = std::min(hi, s.model.Count());
        lo = std::min(lo, hi);
    }
    return lo;
}

LRESULT InsertAt(State& s, int index, LPARAM lParam) {
    std::u16string_view text;
    ULONG_PTR data = 0;
    if (s.HasStrings())
        text = TextView(reinterpret_cast<LPCWSTR>(lParam));
    else
        data = static_cast<ULONG_PTR>(lParam);
    try {
        s.model.Insert(index, text, data);
    } catch (const std::bad_alloc&) {
        Notify(s, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    UpdateScroll(s);
    RECT below = RowRect(s, index);
    below.bottom = ClientRect(s).bottom;
    if (below.top < below.bottom) Invalidate(s, &below);
    return index;
}

// Removes a row after telling the owner; the owner may already have changed the list.
void RemoveRow(State& s, int index) {
    SendDeleteItem(s, index);
    if (s.model.Valid(index)) s.model.Erase(index);
}

int AsIndex(WPARAM wParam) { return static_cast<int>(static_cast<LONG>(wParam)); }

}  // namespace

LRESULT AddString(State& s, LPARAM lParam) {
    int index = (s.style & LBS_SORT) ? SortedPosition(s, lParam) : s.model.Count();
    return InsertAt(s, index, lParam);
}

LRESULT InsertString(State& s, WPARAM wParam, LPARAM lParam) {
    int index = AsIndex(wParam);
    if (index == -1) index = s.model.Count();
    if (index < 0 || index > s.model.Count()) return LB_ERR;
    return InsertAt(s, index, lParam);
}

LRESULT DeleteString(State& s, WPARAM wParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    RemoveRow(s, index);
    SetTop(s, s.top);
    UpdateScroll(s);
    Invalidate(s, nullptr);
    return s.model.Count();
}

void DeleteAllForDestroy(State& s) {
    if (s.OwnerDrawn())
        for (int i = 0; i < s.model.Count(); ++i) SendDeleteItem(s, i);
    s.model.Clear();
}

LRESULT ResetContent(State& s) {
    DeleteAllForDestroy(s);
    s.top = 0;
    s.horizontalPosition = 0;
    UpdateScroll(s);
    Invalidate(s, nullptr);
    return LB_OKAY;
}

LRESULT GetText(State& s, WPARAM wParam, LPARAM lParam) {
    int index = AsIndex(wParam);
    auto* buffer = reinterpret_cast<LPWSTR>(lParam);
    if (!s.model.Valid(index) || !buffer) return LB_ERR;
    if (!s.HasStrings()) {
        // The item data stands in for the text.
        ULONG_PTR data = s.model.Data(index);
        std::memcpy(buffer, &data, sizeof(data));
        return sizeof(ULONG_PTR) / sizeof(WCHAR);
    }
    std::u16string_view text = s.model.Text(index);
    if (!text.empty()) std::memcpy(buffer, text.data(), text.size() * sizeof(WCHAR));
    buffer[text.size()] = u'\0';
    return static_cast<LRESULT>(text.size());
}

LRESULT GetTextLen(State& s, WPARAM wParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    if (!s.HasStrings()) return sizeof(DWORD);
    return static_cast<LRESULT>(s.model.Text(index).size());
}

LRESULT GetItemData(State& s, WPARAM wParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    return static_cast<LRESULT>(s.model.Data(index));
}

LRESULT SetItemData(State& s, WPARAM wParam, LPARAM lParam) {
    int index = AsIndex(wParam);
    if (!s.model.Valid(index)) return LB_ERR;
    s.model.SetData(index, static_cast<ULONG_PTR>(lParam));
    return LB_OKAY;
}

int FindItem(State& s, int start, LPARAM key, bool exact) {
    int count = s.model.Count();
    if (count == 0) return LB_ERR;
    // The search begins after start and wraps round to it; -1 (or a row that does not
    // exist) searches from the top.
    int first = (start < 0 || start >= count) ? 0 : start + 1;
    std::u16string_view text = s.HasStrings() ? TextView(reinterpret_cast<LPCWSTR>(key)) : std::u16string_view();
    for (int k = 0; k < count && k < s.model.Count(); ++k) {
        int i = (first + k) % s.model.Count();
        bool match;
        if (s.HasStrings())
            match = MatchesText(s.model.Text(i), text, exact);
        else if (s.style & LBS_SORT)
            match = CompareWithOwner(s, static_cast<ULONG_PTR>(key), i) == 0;
        else
            match = s.model.Data(i) == static_cast<ULONG_PTR>(key);
        if (match) return i;
    }
    return LB_ERR;
}

LRESULT InitStorage(State& s, WPARAM items) {
    try {
        s.model.Reserve(static_cast<std::size_t>(s.model.Count()) + items);
    } catch (const std::exception&) {  // bad_alloc, or length_error for absurd counts
        Notify(s, LBN_ERRSPACE);
        return LB_ERRSPACE;
    }
    return static_cast<LRESULT>(s.model.Capacity());
}

}  // namespace win32::detail::listbox
