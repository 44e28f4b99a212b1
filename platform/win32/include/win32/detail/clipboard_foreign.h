// The clipboard as another program sees it, for the testing interface.
#pragma once

#include <optional>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

// Places a block as another program would: emptyFirst empties the clipboard first (its
// owner gets WM_DESTROYCLIPBOARD) and no window of the process owns it afterwards. False,
// with the block left to the caller, while some window has the clipboard open.
bool PlaceForeignClipboardData(UINT format, HGLOBAL data, bool emptyFirst);
// Empties the clipboard as another program would; false while some window has it open.
bool EmptyForeignClipboard();

// The bytes of a format as placed or as converted, read without opening the clipboard or
// changing it; nullopt when the format is not available or its block cannot be locked.
std::optional<std::vector<BYTE>> ClipboardBlockBytes(UINT format);

}  // namespace win32::detail
