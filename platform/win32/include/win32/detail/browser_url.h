// Addresses as the browser control reads them: schemes, the parts of a res: address, file
// addresses and drive paths, the loopback rule for http, and resolving a link against its page.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "win32/base_types.h"

namespace win32::detail {

enum class UrlKind { Res, File, Http, Https, App, About, Other, Invalid };

UrlKind KindOfUrl(std::u16string_view url);

// res://module/[type/]name: the type is RT_HTML when absent; "#n" or digits are numbers.
struct ResAddress {
    std::u16string module;
    bool typeIsNumber = true;
    WORD typeNumber = 23;
    std::u16string typeName;
    bool nameIsNumber = false;
    WORD nameNumber = 0;
    std::u16string name;
};
std::optional<ResAddress> ParseResUrl(std::u16string_view url);

// The platform path of a file: address or a drive path ("C:\dir\page.htm").
std::optional<std::u16string> FilePathOfUrl(std::u16string_view url);

struct HttpAddress {
    std::string host;  // without brackets
    int port = 80;
    std::string target;  // path and query, "/" at least
};
std::optional<HttpAddress> ParseHttpUrl(std::u16string_view url);
// 127.0.0.0/8 in dotted decimal, "localhost" and "::1".
bool IsLoopbackHost(std::string_view host);

// A link's address against its page's; a fragment or empty link stays on the page.
std::u16string ResolveUrl(std::u16string_view base, std::u16string_view link);

std::u16string PercentDecode(std::u16string_view text);

}  // namespace win32::detail
