#include "qvtest/clipboard.h"

#include <cstring>

#include "win32/clipboard.h"
#include "win32/detail/clipboard_foreign.h"
#include "win32/global_memory.h"

namespace qvtest {
namespace {

HGLOBAL Block(const void* bytes, size_t size, size_t terminator) {
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + terminator);
    if (!mem) return nullptr;
    void* p = GlobalLock(mem);
    if (p && size) std::memcpy(p, bytes, size);
    GlobalUnlock(mem);
    return mem;
}

bool Place(UINT format, HGLOBAL mem, bool emptyFirst) {
    if (!mem) return false;
    if (win32::detail::PlaceForeignClipboardData(format, mem, emptyFirst)) return true;
    GlobalFree(mem);
    return false;
}

}  // namespace

bool PutClipboardText(std::u16string_view text) {
    return Place(CF_UNICODETEXT, Block(text.data(), text.size() * sizeof(char16_t), sizeof(char16_t)), true);
}

bool PutClipboardAnsiText(std::string_view text) { return Place(CF_TEXT, Block(text.data(), text.size(), 1), true); }

bool PutClipboardBytes(UINT format, std::span<const BYTE> bytes) {
    return Place(format, Block(bytes.data(), bytes.size(), 0), true);
}

bool AddClipboardBytes(UINT format, std::span<const BYTE> bytes) {
    return Place(format, Block(bytes.data(), bytes.size(), 0), false);
}

bool PutClipboardUnlockable(UINT format) {
    // A moveable block of no bytes starts out discarded: locking it fails.
    return Place(format, GlobalAlloc(GMEM_MOVEABLE, 0), true);
}

bool ClearClipboard() { return win32::detail::EmptyForeignClipboard(); }

std::optional<std::u16string> ClipboardText() {
    std::optional<std::vector<BYTE>> bytes = ClipboardBytes(CF_UNICODETEXT);
    if (!bytes) return std::nullopt;
    std::u16string text(bytes->size() / sizeof(char16_t), u'\0');
    if (!text.empty()) std::memcpy(text.data(), bytes->data(), text.size() * sizeof(char16_t));
    if (size_t nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
    return text;
}

std::optional<std::vector<BYTE>> ClipboardBytes(UINT format) { return win32::detail::ClipboardBlockBytes(format); }

}  // namespace qvtest
