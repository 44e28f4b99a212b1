// Placing and reading clipboard data, and the formats on offer.
#include <algorithm>

#include "clipboard_store.h"
#include "win32/clipboard.h"
#include "win32/error_codes.h"
#include "win32/messages.h"

namespace {

using win32::detail::clipboard::Entry;
using win32::detail::clipboard::Store;
using win32::detail::clipboard::TheStore;

// The placed formats, then the ones converted on request.
std::vector<UINT> Available(Store& s) {
    std::vector<UINT> out;
    // Conversions already cached in the store are skipped here because SynthesizableFormats lists
    // them anyway, so a format appears once. With only CF_TEXT placed the result is CF_TEXT,
    // CF_UNICODETEXT, CF_OEMTEXT.
    for (const Entry& e : s.entries)
        if (!e.synthesized) out.push_back(e.format);
    for (UINT f : win32::detail::clipboard::SynthesizableFormats(s)) out.push_back(f);
    return out;
}

// Asks the owner for promised data; the owner places it with SetClipboardData.
void RenderPromised(Store& s, UINT format) {
    HWND owner;
    {
        // The lock covers only the lookup. The owner answers the message by calling
        // SetClipboardData, which takes this same non-recursive mutex, so sending with it held
        // would deadlock.
        std::lock_guard lock(s.mutex);
        Entry* e = win32::detail::clipboard::FindEntry(s, format);
        if (!e || e->data) return;
        owner = win32::detail::clipboard::LiveOwner(s);
    }
    if (owner) SendMessageW(owner, WM_RENDERFORMAT, format, 0);
}

// The data of a text format converted from another one, kept until the contents change.
HANDLE Synthesize(Store& s, UINT format) {
    std::optional<UINT> source = win32::detail::clipboard::TextSource(s, format);
    if (!source) return nullptr;
    Entry* from = win32::detail::clipboard::FindEntry(s, *source);
    HGLOBAL converted = win32::detail::clipboard::ConvertText(*source, from ? from->data : nullptr, format);
    // The store now owns the block: DropSynthesized or ClearEntries frees it. The push may
    // reallocate the vector, so "from" must not be used after this line.
    if (converted) s.entries.push_back(Entry{format, converted, true});
    return converted;
}

}  // namespace

HANDLE SetClipboardData(UINT uFormat, HANDLE hMem) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!win32::detail::clipboard::OpenByCaller(s)) {
        // The owner renders promised data without opening the clipboard.
        bool rendering = !hMem ? false : [&] {
            // A caller without the clipboard open gets through only to fill an entry that was
            // promised and still has no data.
            Entry* e = win32::detail::clipboard::FindEntry(s, uFormat);
            return e && !e->data && !e->synthesized;
        }();
        if (!rendering) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return nullptr;
        }
    }
    if (uFormat == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // This has to come before FindEntry, since erasing entries would invalidate the pointer it
    // returns. It also removes a cached conversion of uFormat itself, so the data is then stored
    // as a placed entry.
    win32::detail::clipboard::DropSynthesized(s);
    if (Entry* e = win32::detail::clipboard::FindEntry(s, uFormat)) {
        // Placing the same handle again must not free it, as the entry goes on using it.
        if (e->data != hMem) win32::detail::clipboard::FreeData(uFormat, e->data);
        e->data = hMem;
    } else {
        s.entries.push_back(Entry{uFormat, hMem, false});
    }
    ++s.sequence;
    return hMem;
}

HANDLE GetClipboardData(UINT uFormat) {
    Store& s = TheStore();
    {
        std::lock_guard lock(s.mutex);
        if (!win32::detail::clipboard::OpenByCaller(s)) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return nullptr;
        }
    }
    RenderPromised(s, uFormat);
    // The entry is looked up afresh, because the owner may have changed the list while the lock
    // was released for rendering.
    std::lock_guard lock(s.mutex);
    if (Entry* e = win32::detail::clipboard::FindEntry(s, uFormat)) return e->data;
    return Synthesize(s, uFormat);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Promised formats count as available, and nothing is rendered or converted to answer.
    std::vector<UINT> formats = Available(s);
    return std::find(formats.begin(), formats.end(), format) != formats.end() ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT format) {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!win32::detail::clipboard::OpenByCaller(s)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return 0;
    }
    std::vector<UINT> formats = Available(s);
    auto next = formats.begin();
    // Zero starts the enumeration. A format that is not in the list leaves next at the end, so the
    // result is 0.
    if (format != 0) {
        next = std::find(formats.begin(), formats.end(), format);
        if (next != formats.end()) ++next;
    }
    // Zero is also the failure result, so the last error is cleared to let the caller recognise
    // the end of the list.
    SetLastError(ERROR_SUCCESS);
    return next == formats.end() ? 0 : *next;
}

int CountClipboardFormats() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(Available(s).size());
}
