// The clipboard from another program's side, for tests and the gallery: what the user
// copied elsewhere, and what a control put there. Reset with the windows.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win32/base_types.h"

namespace qvtest {

// Each Put empties the clipboard first (its owner gets WM_DESTROYCLIPBOARD) and leaves it
// owned by no window of the process; each returns false while some window has it open.
// Text gets its terminator; bytes are placed exactly as given, terminator or not.
bool PutClipboardText(std::u16string_view text);
bool PutClipboardAnsiText(std::string_view text);  // CF_TEXT, bytes of the system code page
bool PutClipboardBytes(UINT format, std::span<const BYTE> bytes);
// Adds one more format to what is there.
bool AddClipboardBytes(UINT format, std::span<const BYTE> bytes);
// A block of the format that cannot be locked (a discarded one).
bool PutClipboardUnlockable(UINT format);
bool ClearClipboard();

// The text as CF_UNICODETEXT (converted when only narrow text is there), up to its first
// terminator; nullopt when there is no text.
std::optional<std::u16string> ClipboardText();
// The bytes of a format, placed or converted; nullopt when it is not available.
std::optional<std::vector<BYTE>> ClipboardBytes(UINT format);

}  // namespace qvtest
