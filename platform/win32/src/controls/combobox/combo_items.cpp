// The item messages, each handed to the list window as its LB_* message, and the selection,
// which the edit or the selection field shows.
#include <algorithm>
#include <cstring>
#include <string>

#include "combo_state.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/windows_core.h"

namespace win32::detail::combo {
namespace {

// Reads the text in two steps, length first and then the copy. No selection (a negative index), a
// list that keeps no strings and an error from either message all end as an empty string, so
// callers need no error path of their own.
std::u16string ItemText(State& s, int index) {
    if (index < 0 || !s.HasStrings()) return {};
    LRESULT length = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(index));
    // LB_ERR is negative and would turn into a huge size in the cast below.
    if (length < 0) return {};
    // Room for whatever the list answers beyond the length it gave (a subclass may).
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    LRESULT copied = ToList(s, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    if (copied < 0) return {};
    // Drops the terminator and anything past the announced length: with a length of 5, an answer
    // of 7 still leaves 5 characters.
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(copied), static_cast<std::size_t>(length)));
    return text;
}

// An edit child covers the field and paints itself, so only a combo box without one has a field to
// redraw.
void InvalidateField(State& s) {
    if (s.HasEdit()) return;
    RECT field = FieldRect(s);
    InvalidateRect(s.hwnd, &field, TRUE);
}

}  // namespace

// With no list window the answer is LB_ERR (-1), which CurrentSelection passes on as "nothing
// selected"; callers may therefore ask before the list exists or after it is gone.
LRESULT ToList(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!s.list || !IsWindow(s.list)) return LB_ERR;
    return SendMessageW(s.list, msg, wParam, lParam);
}

int CurrentSelection(State& s) { return static_cast<int>(ToList(s, LB_GETCURSEL)); }

void ShowSelectionText(State& s) {
    if (!s.edit) {
        InvalidateField(s);
        return;
    }
    std::u16string text = ItemText(s, CurrentSelection(s));
    // The edit notifies its parent from inside SetWindowTextW, so the flag has to be up before the
    // call and come down only after it; it marks the change as the combo box's own and not the
    // user's typing.
    s.settingEditText = true;
    SetWindowTextW(s.edit, text.c_str());
    SendMessageW(s.edit, EM_SETSEL, 0, -1);
    s.settingEditText = false;
}

// Recording the new selection as already notified keeps CloseUp and ListSelectionChanged from
// reporting a choice the program made itself. The selection is read back instead of taken from the
// result, because LB_SETCURSEL answers LB_ERR also when index -1 successfully clears it.
LRESULT SetCurSel(State& s, WPARAM index) {
    LRESULT result = ToList(s, LB_SETCURSEL, index);
    s.notifiedSelection = CurrentSelection(s);
    ShowSelectionText(s);
    return result;
}

LRESULT SelectString(State& s, WPARAM start, LPARAM text) {
    LRESULT found = ToList(s, LB_SELECTSTRING, start, text);
    // Without a match the selection, the shown text and notifiedSelection all stay as they were.
    if (found == LB_ERR) return CB_ERR;
    s.notifiedSelection = CurrentSelection(s);
    ShowSelectionText(s);
    return found;
}

LRESULT GetText(State& s, WPARAM capacity, LPARAM buffer) {
    if (s.edit) return SendMessageW(s.edit, WM_GETTEXT, capacity, buffer);
    auto* out = reinterpret_cast<LPWSTR>(buffer);
    if (!out || capacity == 0) return 0;
    std::u16string text = ItemText(s, CurrentSelection(s));
    // The capacity counts the terminator: for "Hello" and a capacity of 4, three characters are
    // copied, out[3] ends the string and 3 is returned.
    std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity) - 1);
    if (n) std::memcpy(out, text.data(), n * sizeof(WCHAR));
    out[n] = u'\0';
    return static_cast<LRESULT>(n);
}

LRESULT GetTextLength(State& s) {
    if (s.edit) return SendMessageW(s.edit, WM_GETTEXTLENGTH, 0, 0);
    int selection = CurrentSelection(s);
    if (selection < 0 || !s.HasStrings()) return 0;
    LRESULT length = ToList(s, LB_GETTEXTLEN, static_cast<WPARAM>(selection));
    return length < 0 ? 0 : length;
}

LRESULT SetText(State& s, LPARAM text) {
    // Without an edit there is no text to set: the selection stays.
    if (!s.edit) return CB_ERR;
    s.settingEditText = true;
    SetWindowTextW(s.edit, reinterpret_cast<LPCWSTR>(text));
    s.settingEditText = false;
    return TRUE;
}

}  // namespace win32::detail::combo
