// Arbitrary bytes as a page template: restyled into a child template, only the style field
// changes (to WS_CHILD | DS_CONTROL, keeping DS_SETFONT), the stated size reads within the
// bytes, and a dialog made from the result under a parent is a hidden child.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "frames/dialogs/contained_dialog.h"
#include "qvtest/reset.h"
#include "win32/dialogs.h"
#include "win32/global_memory.h"
#include "win32/user.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

INT_PTR FuzzDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

constexpr std::size_t kMaxInput = 1 << 14;

DWORD ReadDword(const std::vector<BYTE>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    static int runs = 0;
    static HWND parent = nullptr;
    if (++runs % 256 == 1) {
        qvtest::ResetPlatform();
        parent = CreateWindowExW(0, u"Static", u"", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    }
    std::vector<BYTE> bytes(data, data + size);
    const CSize units = QvTemplateDialogUnits(bytes.data(), bytes.size());
    (void)units;
    const bool extended = size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0xFF && data[3] == 0xFF;
    const std::size_t at = extended ? 12 : 0;
    if (!QvRestyleAsChildTemplate(bytes)) {
        Check(size < at + 4);
        return 0;
    }
    Check(bytes.size() == size);
    const DWORD before = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | static_cast<DWORD>(data[at + 3]) << 24;
    Check(ReadDword(bytes, at) == (0x40000400u | (before & 0x40u)));
    for (std::size_t i = 0; i < size; ++i)
        if (i < at || i >= at + 4) Check(bytes[i] == data[i]);
    // Into a global block of exactly the template's size: nothing is read past it.
    HGLOBAL mem = GlobalAlloc(GMEM_FIXED, size);
    if (!mem) return 0;
    void* block = GlobalLock(mem);
    std::memcpy(block, bytes.data(), size);
    HWND page = CreateDialogIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(block), parent, &FuzzDlgProc, 0);
    if (page) {
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(page, GWL_STYLE));
        Check((style & WS_CHILD) != 0);
        Check((style & (WS_VISIBLE | WS_CAPTION)) == 0);
        DestroyWindow(page);
    }
    GlobalUnlock(mem);
    GlobalFree(mem);
    return 0;
}
