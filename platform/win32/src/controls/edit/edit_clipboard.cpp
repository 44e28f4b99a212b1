// Cut, copy, paste and clear through the clipboard. Pasted data may come from any program:
// the block is read within its size and up to its first terminator.
#include <cstring>

#include "edit_state.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"

namespace win32::detail::edit {
namespace {

bool Copyable(const State& s) { return s.HasSelection() && !s.passwordChar; }

std::u16string ReadClipboardText(HWND owner) {
    std::u16string text;
    if (!OpenClipboard(owner)) return text;
    auto mem = reinterpret_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
    if (mem) {
        SIZE_T units = GlobalSize(mem) / sizeof(WCHAR);
        if (const auto* p = static_cast<const WCHAR*>(GlobalLock(mem))) {
            size_t n = 0;
            while (n < units && p[n]) ++n;
            text.assign(p, n);
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
    return text;
}

}  // namespace

bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

void Copy(State& s) {
    if (!Copyable(s)) return;
    size_t n = static_cast<size_t>(s.SelEnd() - s.SelStart());
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (n + 1) * sizeof(WCHAR));
    if (!mem) return;
    auto* p = static_cast<WCHAR*>(GlobalLock(mem));
    if (!p) {
        GlobalFree(mem);
        return;
    }
    std::memcpy(p, s.text.data() + s.SelStart(), n * sizeof(WCHAR));
    p[n] = 0;
    GlobalUnlock(mem);
    if (!OpenClipboard(s.hwnd)) {
        GlobalFree(mem);
        return;
    }
    EmptyClipboard();
    if (!SetClipboardData(CF_UNICODETEXT, mem)) GlobalFree(mem);
    CloseClipboard();
}

void Cut(State& s) {
    if (ReadOnly(s) || !Copyable(s)) return;
    Copy(s);
    ReplaceSelection(s, u"", Source::Delete, true);
}

void Paste(State& s) {
    if (ReadOnly(s)) return;
    std::u16string text = ReadClipboardText(s.hwnd);
    // A single-line control takes the first line only.
    if (!Multiline(s)) {
        size_t brk = text.find_first_of(u"\r\n");
        if (brk != std::u16string::npos) text.resize(brk);
    }
    if (text.empty()) return;
    ReplaceSelection(s, text, Source::Paste, true);
}

void Clear(State& s) {
    if (ReadOnly(s) || !s.HasSelection()) return;
    ReplaceSelection(s, u"", Source::Delete, true);
}

}  // namespace win32::detail::edit
