// Addresses through the browser's readers: res: parsing, file paths, http addresses and the
// loopback rule, link resolution, and the error text's encoding for the report browser's
// error page. Each answer keeps its invariants.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frames/browser/tarvel_web_browser_with_server.h"
#include "win32/detail/browser_url.h"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    using namespace win32::detail;
    if (auto res = ParseResUrl(text)) {
        Check(!res->module.empty());
        Check(res->nameIsNumber ? res->nameNumber > 0 : !res->name.empty());
    }
    if (auto path = FilePathOfUrl(text)) Check(path->size() >= 3 && (*path)[1] == u':');
    if (auto http = ParseHttpUrl(text)) {
        Check(!http->host.empty() && !http->target.empty() && http->target[0] == '/');
        Check(http->port > 0 && http->port <= 65535);
        for (char c : http->target) Check(c > 0x20 && c < 0x7F);
        if (IsLoopbackHost(http->host)) Check(http->host.rfind("127.", 0) == 0 || http->host == "::1" || http->host.size() == 9);
    }
    const size_t half = text.size() / 2;
    std::u16string resolved = ResolveUrl(text.substr(0, half), text.substr(half));
    Check(resolved.size() <= text.size() + 1 + half);
    CString encoded = AF_EncodeServerErrorText(CString(text.c_str(), static_cast<int>(text.size())));
    for (int i = 0; i < encoded.GetLength(); ++i) {
        WCHAR c = encoded[i];
        Check(c < 0x7F && c != u'=' && c != u'&' && c != u'#' && c != u'"' && c != u' ' && c != u'?');
    }
    return 0;
}
