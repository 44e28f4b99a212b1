// The clipboard seen from another program: what the testing interface places and reads.
#include <cstring>

#include "clipboard_store.h"
#include "win32/clipboard.h"
#include "win32/detail/clipboard_foreign.h"
#include "win32/global_memory.h"
#include "win32/messages.h"

namespace win32::detail {
namespace {

std::optional<std::vector<BYTE>> BytesOf(HANDLE data) {
    auto mem = reinterpret_cast<HGLOBAL>(data);
    // The whole block is copied, including whatever follows a terminator. A block that cannot be
    // locked gives nullopt, which differs from an empty vector.
    SIZE_T size = GlobalSize(mem);
    const void* p = GlobalLock(mem);
    if (!p) return std::nullopt;
    std::vector<BYTE> bytes(size);
    if (size) std::memcpy(bytes.data(), p, size);
    GlobalUnlock(mem);
    return bytes;
}

}  // namespace

bool EmptyForeignClipboard() {
    clipboard::Store& s = clipboard::TheStore();
    HWND previous = nullptr;
    {
        std::lock_guard lock(s.mutex);
        clipboard::OpenByCaller(s);
        // Refuses while any thread has the clipboard open, the calling one included. The call
        // before it first forgets an open window that no longer exists.
        if (s.open) return false;
        previous = clipboard::LiveOwner(s);
    }
    if (previous) SendMessageW(previous, WM_DESTROYCLIPBOARD, 0, 0);
    std::lock_guard lock(s.mutex);
    clipboard::ClearEntries(s);
    // No window of this program owns the new contents, so later reads send no WM_RENDERFORMAT.
    s.owner = nullptr;
    ++s.sequence;
    return true;
}

bool PlaceForeignClipboardData(UINT format, HGLOBAL data, bool emptyFirst) {
    if (format == 0) return false;
    // Without emptyFirst the data joins the formats already there, and the owner stays the same.
    if (emptyFirst && !EmptyForeignClipboard()) return false;
    clipboard::Store& s = clipboard::TheStore();
    std::lock_guard lock(s.mutex);
    clipboard::OpenByCaller(s);
    // Checked again because the lock was free after the emptying, and another thread may have
    // opened the clipboard since.
    if (s.open) return false;
    clipboard::DropSynthesized(s);
    if (clipboard::Entry* e = clipboard::FindEntry(s, format)) {
        clipboard::FreeData(format, e->data);
        e->data = data;
    } else {
        s.entries.push_back(clipboard::Entry{format, data, false});
    }
    ++s.sequence;
    return true;
}

std::optional<std::vector<BYTE>> ClipboardBlockBytes(UINT format) {
    clipboard::Store& s = clipboard::TheStore();
    std::lock_guard lock(s.mutex);
    clipboard::Entry* e = clipboard::FindEntry(s, format);
    // A promised format yields nullopt, as no message is sent to its owner from here. A cached
    // conversion is passed over and made anew below.
    if (e && !e->synthesized) return e->data ? BytesOf(e->data) : std::nullopt;
    std::optional<UINT> source = clipboard::TextSource(s, format);
    if (!source) return std::nullopt;
    clipboard::Entry* from = clipboard::FindEntry(s, *source);
    HGLOBAL converted = clipboard::ConvertText(*source, from ? from->data : nullptr, format);
    if (!converted) return std::nullopt;
    std::optional<std::vector<BYTE>> bytes = BytesOf(converted);
    // The converted block is temporary and never enters the store, so this read leaves the
    // clipboard's contents unchanged.
    GlobalFree(converted);
    return bytes;
}

}  // namespace win32::detail
