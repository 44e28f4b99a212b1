// Control of the list box's seams from tests and the gallery: what it publishes to the
// scroll bars, what it would draw, the font height it measures with and the keys it sees
// held down. Reset with the windows.
#pragma once

#include <initializer_list>

#include "win32/detail/listbox_seams.h"

namespace qvtest {

using ListBoxScrollState = win32::detail::ListBoxScrollState;
using ListBoxTextRow = win32::detail::ListBoxTextRow;

// The seams in use; a test replaces members to record or answer.
win32::detail::ListBoxSeams& ListBoxSeams();

// The scroll state the list box last published.
ListBoxScrollState ListBoxScroll(HWND listBox);

// List boxes see exactly these virtual keys held down (Shift, Control, ...).
void HoldListBoxKeys(std::initializer_list<int> virtualKeys);

}  // namespace qvtest
