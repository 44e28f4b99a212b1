// The non-client metrics of the classic desktop: what captions, menus and message boxes are
// drawn with.
#include <algorithm>
#include <string_view>

#include "win32/detail/non_client.h"

namespace win32::detail {
namespace {

LOGFONTW ShellFont(LONG weight) {
    LOGFONTW lf{};
    lf.lfHeight = -11;  // 8 points at 96 dpi
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    constexpr std::u16string_view face = u"Tahoma";
    std::copy(face.begin(), face.end(), lf.lfFaceName);
    return lf;
}

}  // namespace

NONCLIENTMETRICSW NonClientMetrics() {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof(m);
    m.iBorderWidth = 1;
    m.iScrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m.iScrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    m.iCaptionWidth = GetSystemMetrics(SM_CXSIZE);
    m.iCaptionHeight = GetSystemMetrics(SM_CYSIZE);
    m.lfCaptionFont = ShellFont(FW_BOLD);
    m.iSmCaptionWidth = GetSystemMetrics(SM_CXSMSIZE);
    m.iSmCaptionHeight = GetSystemMetrics(SM_CYSMSIZE);
    m.lfSmCaptionFont = ShellFont(FW_BOLD);
    m.iMenuWidth = GetSystemMetrics(SM_CXMENUSIZE);
    m.iMenuHeight = GetSystemMetrics(SM_CYMENUSIZE);
    m.lfMenuFont = ShellFont(FW_NORMAL);
    m.lfStatusFont = ShellFont(FW_NORMAL);
    m.lfMessageFont = ShellFont(FW_NORMAL);
    m.iPaddedBorderWidth = 0;
    return m;
}

}  // namespace win32::detail
