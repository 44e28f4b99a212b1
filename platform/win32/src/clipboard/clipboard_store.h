// The clipboard's state, shared by its functions. Every function takes the store's lock for
// what it reads or changes and releases it before sending a message.
#pragma once

#include <mutex>
#include <optional>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail::clipboard {

struct Entry {
    UINT format = 0;
    HANDLE data = nullptr;     // null: promised, rendered on request
    bool synthesized = false;  // converted from another text format on request
};

struct Store {
    std::mutex mutex;
    std::vector<Entry> entries;  // in the order placed; synthesized ones after
    bool open = false;
    HWND openWindow = nullptr;
    DWORD openThread = 0;
    HWND owner = nullptr;
    DWORD sequence = 1;
};

Store& TheStore();

// The open window and the owner, forgetting windows destroyed since.
bool OpenByCaller(Store& s);
HWND LiveOwner(Store& s);

Entry* FindEntry(Store& s, UINT format);
// Frees data the way its format asks; private formats are left to their owner.
void FreeData(UINT format, HANDLE data);
// Frees and forgets every entry.
void ClearEntries(Store& s);
// Frees the synthesized entries (placed data changed, so their conversions are stale).
void DropSynthesized(Store& s);

// The text formats: the one a missing text format is converted from, if any.
bool IsTextFormat(UINT format);
std::optional<UINT> TextSource(const Store& s, UINT wanted);
// A new moveable block with the source text in the wanted text format; null on failure.
HGLOBAL ConvertText(UINT sourceFormat, HANDLE source, UINT wanted);
// The formats available without being placed, in the order they are enumerated.
std::vector<UINT> SynthesizableFormats(const Store& s);

}  // namespace win32::detail::clipboard
