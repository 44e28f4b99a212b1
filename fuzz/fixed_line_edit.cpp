// The fixed-line-length edit over random texts, line lengths, limits and WM_GETTEXT buffer
// sizes. Input: a byte of line length (0 and negative lengths included), a byte of limit, a
// byte of buffer size, then the text's units. Whatever they are, the text read back stays
// within the buffer, is terminated, never holds a soft break, and equals the text without
// breaks cut to the buffer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "controls/edits/fixed_line_length_edit.h"
#include "qvtest/reset.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

char16_t Unit(std::uint8_t b) {
    static const char16_t kAlphabet[] = u"ab \r\n\tcd efg";
    return kAlphabet[b % (sizeof(kAlphabet) / sizeof(char16_t) - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    qvtest::ResetPlatform();
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0)) return 0;
    QV_CFixedLineLengthEditControl edit;
    Check(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(0, 0, 200, 100), &parent, 1) !=
          FALSE);
    edit.SetMaxLineLength(static_cast<int>(static_cast<std::int8_t>(data[0])) % 40);
    std::u16string text;
    for (std::size_t i = 3; i < size && text.size() < 600; ++i) text.push_back(Unit(data[i]));
    edit.SetWindowText(CString(text.data(), static_cast<int>(text.size())));
    edit.SetLimitTextEx(1u + data[1] * 3u);
    // Type a few more characters as a user would.
    for (std::size_t i = 3; i < size && i < 8; ++i)
        edit.SendMessage(WM_CHAR, Unit(data[i]) == u'\n' ? u'x' : Unit(data[i]));

    const std::size_t n = 1 + data[2] % 64;
    std::vector<WCHAR> buffer(n + 8, u'#');
    auto copied = static_cast<std::size_t>(edit.SendMessage(WM_GETTEXT, n, reinterpret_cast<LPARAM>(buffer.data())));
    Check(copied < n);
    Check(buffer[copied] == 0);
    for (std::size_t i = n; i < buffer.size(); ++i) Check(buffer[i] == u'#');  // within the buffer
    std::u16string got(buffer.data(), copied);
    Check(got.find(u"\r\r\n") == std::u16string::npos);
    CString plain = fixed_line::WithoutBreaks(edit.GetRawText());
    Check(got ==
          std::u16string(plain.GetString(), std::min<std::size_t>(n - 1, static_cast<std::size_t>(plain.GetLength()))));
    edit.DestroyWindow();
    parent.DestroyWindow();
    return 0;
}
