// Clipboard blocks from other programs, converted between the text formats and pasted into
// an edit control. Input: one byte choosing the format placed (bits 0-1) and the edit
// (bit 2 multi-line, bits 3-7 a limit of 1-31 characters, 0 for none), then the block's bytes.
// Whatever the bytes, every conversion ends with its terminator and the paste takes a prefix
// of the text within the limit, without a line break in a single-line control.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "qvtest/clipboard.h"
#include "qvtest/reset.h"
#include "win32/clipboard.h"
#include "win32/user.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

HWND MakeEdit(bool multi) {
    // Every input starts from a reset platform, so the class is registered each time.
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = u"QvFuzzParent";
    RegisterClassW(&wc);
    HWND parent = CreateWindowExW(0, u"QvFuzzParent", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    DWORD style = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | (multi ? ES_MULTILINE | ES_AUTOVSCROLL : 0);
    return CreateWindowExW(0, u"Edit", u"", style, 0, 0, 200, 100, parent, nullptr, nullptr, nullptr);
}

std::u16string TextOf(HWND h) {
    std::u16string t(static_cast<std::size_t>(GetWindowTextLengthW(h)) + 1, u'\0');
    t.resize(static_cast<std::size_t>(GetWindowTextW(h, t.data(), static_cast<int>(t.size()))));
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const UINT kFormats[] = {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_UNICODETEXT};
    UINT format = kFormats[data[0] & 3];
    bool multi = (data[0] & 4) != 0;
    UINT limit = data[0] >> 3;
    qvtest::ResetPlatform();
    Check(qvtest::PutClipboardBytes(format, std::vector<BYTE>(data + 1, data + size)));

    for (UINT f : {CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT}) {
        std::optional<std::vector<BYTE>> bytes = qvtest::ClipboardBytes(f);
        if (f == format) continue;  // placed as given
        // A zero-sized block cannot be locked, so there is nothing to convert from.
        if (!bytes) {
            Check(size == 1);
            continue;
        }
        std::size_t unit = f == CF_UNICODETEXT ? 2 : 1;
        Check(bytes->size() >= unit && bytes->size() % unit == 0);
        Check(bytes->back() == 0 && (*bytes)[bytes->size() - unit] == 0);
    }

    std::u16string clip = qvtest::ClipboardText().value_or(u"");
    HWND edit = MakeEdit(multi);
    Check(edit != nullptr);
    if (limit) SendMessageW(edit, EM_LIMITTEXT, limit, 0);
    SendMessageW(edit, WM_PASTE, 0, 0);
    std::u16string pasted = TextOf(edit);
    Check(clip.compare(0, pasted.size(), pasted) == 0);
    if (limit) Check(pasted.size() <= limit);
    if (!multi) Check(pasted.find_first_of(u"\r\n") == std::u16string::npos);
    qvtest::ResetPlatform();
    return 0;
}
