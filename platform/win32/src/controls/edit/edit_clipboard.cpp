// Cut, copy, paste and clear through the clipboard. Pasted data may come from any program:
// the block is read within its size and up to its first terminator.
#include <cstring>

#include "edit_state.h"
#include "win32/clipboard.h"
#include "win32/global_memory.h"

namespace win32::detail::edit {
namespace {

bool Copyable(const State& s) { return s.HasSelection() && !s.passwordChar; }

// The clipboard's text up to its terminator, or only up to its first line break when
// `firstLine`: one pass over the block, and only what is kept is copied.
void ReadClipboardText(HWND owner, bool firstLine, std::u16string& text) {
    text.clear();
    if (!OpenClipboard(owner)) return;
    auto mem = reinterpret_cast<HGLOBAL>(GetClipboardData(CF_UNICODETEXT));
    if (mem) {
        SIZE_T units = GlobalSize(mem) / sizeof(WCHAR);
        if (const auto* p = static_cast<const WCHAR*>(GlobalLock(mem))) {
            size_t n = 0;
            if (firstLine)
                while (n < units && p[n] && p[n] != u'\r' && p[n] != u'\n') ++n;
            else
                while (n < units && p[n]) ++n;
            text.assign(p, n);
            GlobalUnlock(mem);
        }
    }
    CloseClipboard();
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
    // Read into the control's paste buffer, taken out of it meanwhile: a paste made from
    // inside the notifications finds it empty and uses a buffer of its own.
    std::u16string text;
    text.swap(s.pasteBuffer);
    // A single-line control takes the first line only.
    ReadClipboardText(s.hwnd, !Multiline(s), text);
    if (!text.empty()) ReplaceSelection(s, text, Source::Paste, true);
    text.clear();
    s.pasteBuffer.swap(text);
}

void Clear(State& s) {
    if (ReadOnly(s) || !s.HasSelection()) return;
    ReplaceSelection(s, u"", Source::Delete, true);
}

}  // namespace win32::detail::edit
