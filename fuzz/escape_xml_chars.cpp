// Report XML through the report browser's escaping and the host's UTF-8 conversion: no
// U+001E or U+001F survives, everything else stays, and the bytes are well-formed UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frames/browser/tarvel_web_browser_with_server.h"
#include "host/utilities.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}

struct Probe : AF_CTarvelWebBrowserWithServer {
    using AF_CTarvelWebBrowserWithServer::AF_CTarvelWebBrowserWithServer;
    using AF_CTarvelWebBrowserWithServer::EscapeXMLChars;
};

bool WellFormedUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0) return false;
        for (int k = 1; k <= n; ++k)
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
        i += static_cast<size_t>(n) + 1;
    }
    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
        if (c != 0) text.push_back(c);
    }
    CString name(u"n");
    Probe probe(name);
    CString s(text.c_str(), static_cast<int>(text.size()));
    size_t separators = 0;
    for (char16_t c : text) separators += (c == 0x1E || c == 0x1F);
    probe.EscapeXMLChars(s);
    Check(static_cast<size_t>(s.GetLength()) == text.size() + separators * 5);
    for (int i = 0; i < s.GetLength(); ++i) Check(s[i] != 0x1E && s[i] != 0x1F);
    std::string utf8;
    Check(SUCCEEDED(JmStringToUTF8(s, utf8)));
    Check(WellFormedUtf8(utf8));
    return 0;
}
