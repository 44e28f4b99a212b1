// Arbitrary text as a stored window placement: read as the sizable dialog reads it, a text
// that reads formats back to a text that reads to the same values, the work-area test holds
// for any rectangle, and the placement applied to a window never breaks the window manager.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frames/dialogs/sizable_dlg.h"
#include "qvtest/reset.h"
#include "win32/user.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

constexpr std::size_t kMaxInput = 1 << 12;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInput) return 0;
    static int runs = 0;
    static HWND window = nullptr;
    if (++runs % 256 == 1) {
        qvtest::ResetPlatform();
        window = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_CAPTION | WS_THICKFRAME, 10, 10, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    }
    // The bytes as UTF-16 units, ending at the first NUL as a profile string would.
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const char16_t c = static_cast<char16_t>(data[i] | data[i + 1] << 8);
        if (c == 0) break;
        text.push_back(c);
    }
    UINT show = 0;
    CRect normal;
    if (!AF_CSizableDlg::ParsePlacement(text.c_str(), show, normal)) return 0;
    UINT again = 0;
    CRect back;
    const CString formatted = AF_CSizableDlg::FormatPlacement(show, normal);
    Check(AF_CSizableDlg::ParsePlacement(formatted, again, back) == TRUE);
    Check(again == show && back == normal);
    const CRect work(-1024, 0, 1280, 994);
    const BOOL reaches = AF_CSizableDlg::PlacementReachesWorkArea(normal, work);
    Check(reaches == (normal.left < work.right && normal.top < work.bottom && normal.right > work.left &&
                      normal.bottom > work.top));
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    Check(GetWindowPlacement(window, &wp) != FALSE);
    wp.showCmd = show;
    wp.rcNormalPosition = normal;
    SetWindowPlacement(window, &wp);
    RECT now{};
    Check(GetWindowRect(window, &now) != FALSE);
    ShowWindow(window, SW_HIDE);
    return 0;
}
