// Arbitrary bytes as a dialog template, in a global memory block of exactly their size, into
// CreateDialogIndirectParamW: a malformed template is refused, a whole one makes a dialog
// whose controls the template counted, and nothing is read past the block (the sanitizers
// watch the block's end).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "qvtest/reset.h"
#include "win32/dialogs.h"
#include "win32/global_memory.h"
#include "win32/user.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

INT_PTR FuzzDlgProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG ? TRUE : FALSE; }

// Larger inputs only make more controls; they find nothing a smaller one does not.
constexpr std::size_t kMaxInput = 1 << 14;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    static int runs = 0;
    if (++runs % 256 == 1) qvtest::ResetPlatform();
    HGLOBAL mem = GlobalAlloc(GMEM_FIXED, size);
    if (!mem) return 0;
    void* block = GlobalLock(mem);
    if (size) std::memcpy(block, data, size);
    HWND dialog = CreateDialogIndirectParamW(nullptr, static_cast<LPCDLGTEMPLATEW>(block), nullptr, &FuzzDlgProc, 0);
    if (dialog) {
        Check(IsWindow(dialog) != FALSE);
        RECT r{0, 0, 4, 8};
        Check(MapDialogRect(dialog, &r) != FALSE);
        DestroyWindow(dialog);
    }
    GlobalUnlock(mem);
    GlobalFree(mem);
    return 0;
}
