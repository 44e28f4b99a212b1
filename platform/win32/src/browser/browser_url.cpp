/*
 * Sorts, takes apart and joins addresses purely as text, without touching files or the network and
 * without keeping state between calls. KindOfUrl tells which parser fits: ParseResUrl for res,
 * FilePathOfUrl for file addresses and plain drive paths, ParseHttpUrl for http. The parsers
 * return nullopt for an address they cannot use. IsLoopbackHost judges a host in the form
 * ParseHttpUrl stores it, and ResolveUrl joins a link to the address of its page.
 */
#include "win32/detail/browser_url.h"

#include <cstdint>

namespace win32::detail {
namespace {
char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool StartsWithNoCase(std::u16string_view s, std::u16string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(s[i]) != Lower(prefix[i])) return false;
    return true;
}

bool IsAlpha(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// "C:\a" and "c:/a" match; "C:a", which is relative to the drive's current folder, does not.
bool IsDrivePath(std::u16string_view s) {
    return s.size() >= 3 && IsAlpha(s[0]) && s[1] == u':' && (s[2] == u'\\' || s[2] == u'/');
}

// The scheme's length (without the colon), 0 when there is none; a single letter is a drive.
size_t SchemeLength(std::u16string_view s) {
    size_t i = 0;
    // Digits, '+', '-' and '.' are accepted only after a first letter.
    while (i < s.size() && (IsAlpha(s[i]) || (i > 0 && (IsDigit(s[i]) || s[i] == u'+' || s[i] == u'-' || s[i] == u'.'))))
        ++i;
    // "about:blank" gives 5. "C:\x" stops at 1 and gives 0, and so does "page.htm", where no colon
    // follows.
    if (i < 2 || i >= s.size() || s[i] != u':') return 0;
    return i;
}

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// A resource part: "#n" or all digits (below 65536) is a number.
void ParsePart(std::u16string_view part, bool& isNumber, WORD& number, std::u16string& name) {
    std::u16string_view digits = part;
    if (!digits.empty() && digits[0] == u'#') digits.remove_prefix(1);
    // Five digits at most keep an accepted value at 99999 or less, so it cannot wrap before the
    // range test below.
    bool allDigits = !digits.empty() && digits.size() <= 5;
    unsigned value = 0;
    for (char16_t c : digits) {
        if (!IsDigit(c)) {
            allDigits = false;
            break;
        }
        value = value * 10 + (c - u'0');
    }
    // "#23" and "23" both give the number 23. "0" and "70000" fall outside the range and stay
    // names; a name keeps its '#'.
    if (allDigits && value > 0 && value <= 0xFFFF) {
        isNumber = true;
        number = static_cast<WORD>(value);
        name.clear();
    } else {
        isNumber = false;
        number = 0;
        name = std::u16string(part);
    }
}
}  // namespace

// Each valid %XX becomes one UTF-16 unit of that value, so "%41" gives 'A' and "%E9" gives U+00E9;
// bytes are not joined as UTF-8. A '%' without two hex digits after it is copied as it stands, as
// in "100%".
std::u16string PercentDecode(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 2 < text.size()) {
            int h = HexValue(text[i + 1]), l = HexValue(text[i + 2]);
            if (h >= 0 && l >= 0) {
                out.push_back(static_cast<char16_t>(h * 16 + l));
                i += 2;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Drive paths are tested first: SchemeLength does not take a single letter for a scheme, so "C:\x"
// would otherwise end up Invalid.
UrlKind KindOfUrl(std::u16string_view url) {
    if (url.empty()) return UrlKind::Invalid;
    if (IsDrivePath(url)) return UrlKind::File;
    if (StartsWithNoCase(url, u"res://")) return UrlKind::Res;
    if (StartsWithNoCase(url, u"file:")) return UrlKind::File;
    if (StartsWithNoCase(url, u"http://")) return UrlKind::Http;
    if (StartsWithNoCase(url, u"https://")) return UrlKind::Https;
    if (StartsWithNoCase(url, u"app:")) return UrlKind::App;
    if (StartsWithNoCase(url, u"about:")) return UrlKind::About;
    return SchemeLength(url) > 0 ? UrlKind::Other : UrlKind::Invalid;
}

std::optional<ResAddress> ParseResUrl(std::u16string_view url) {
    if (!StartsWithNoCase(url, u"res://")) return std::nullopt;
    std::u16string_view rest = url.substr(6);
    // A query is not part of the resource's name ("#" marks numbers here, not a fragment).
    if (size_t cut = rest.find(u'?'); cut != std::u16string_view::npos) rest = rest.substr(0, cut);
    size_t slash = rest.find(u'/');
    if (slash == std::u16string_view::npos || slash == 0) return std::nullopt;
    ResAddress a;
    // Decoding comes after the split, so an encoded slash ("%2F") belongs to the module's name and
    // does not end it.
    a.module = PercentDecode(rest.substr(0, slash));
    std::u16string_view path = rest.substr(slash + 1);
    if (path.empty()) return std::nullopt;
    size_t second = path.find(u'/');
    std::u16string_view typePart, namePart = path;
    if (second != std::u16string_view::npos) {
        typePart = path.substr(0, second);
        namePart = path.substr(second + 1);
        // Neither part may be empty, and a third slash is refused.
        if (typePart.empty() || namePart.empty() || namePart.find(u'/') != std::u16string_view::npos)
            return std::nullopt;
        ParsePart(PercentDecode(typePart), a.typeIsNumber, a.typeNumber, a.typeName);
    }
    ParsePart(PercentDecode(namePart), a.nameIsNumber, a.nameNumber, a.name);
    return a;
}

std::optional<std::u16string> FilePathOfUrl(std::u16string_view url) {
    std::u16string_view rest = url;
    if (StartsWithNoCase(rest, u"file:")) {
        rest.remove_prefix(5);
        while (!rest.empty() && (rest[0] == u'/' || rest[0] == u'\\')) rest.remove_prefix(1);
    }
    // Query and fragment are cut before decoding, so a '#' in a file name survives when written as
    // "%23".
    if (size_t cut = rest.find_first_of(u"?#"); cut != std::u16string_view::npos) rest = rest.substr(0, cut);
    std::u16string path = PercentDecode(rest);
    for (auto& c : path)
        if (c == u'/') c = u'\\';
    // Tested last, on the decoded path with its slashes turned, so the check applies to exactly
    // the string that is returned.
    if (!IsDrivePath(path)) return std::nullopt;
    return path;
}

std::optional<HttpAddress> ParseHttpUrl(std::u16string_view url) {
    if (!StartsWithNoCase(url, u"http://")) return std::nullopt;
    std::u16string_view rest = url.substr(7);
    size_t end = rest.find_first_of(u"/?#");
    std::u16string_view authority = rest.substr(0, end);
    std::u16string_view target = end == std::u16string_view::npos ? std::u16string_view{} : rest.substr(end);
    if (authority.find(u'@') != std::u16string_view::npos || authority.empty()) return std::nullopt;
    HttpAddress a;
    std::u16string_view portText;
    // An IPv6 literal has colons of its own, so the port is looked for only after the bracket. The
    // host is stored without brackets, "::1" for "[::1]:80", which is the form IsLoopbackHost
    // compares with.
    if (authority[0] == u'[') {
        size_t close = authority.find(u']');
        if (close == std::u16string_view::npos) return std::nullopt;
        for (char16_t c : authority.substr(1, close - 1)) a.host.push_back(static_cast<char>(c < 0x80 ? c : '?'));
        std::u16string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != u':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        size_t colon = authority.find(u':');
        // A character outside ASCII becomes '?', and a host containing one cannot pass
        // IsLoopbackHost.
        for (char16_t c : authority.substr(0, colon)) a.host.push_back(static_cast<char>(c < 0x80 ? c : '?'));
        if (colon != std::u16string_view::npos) portText = authority.substr(colon + 1);
    }
    if (a.host.empty()) return std::nullopt;
    // With no port, or a bare colon as in "host:", the default of HttpAddress stays. Five digits
    // at most keep the sum small; 0 and anything above 65535 are refused.
    if (!portText.empty()) {
        long port = 0;
        if (portText.size() > 5) return std::nullopt;
        for (char16_t c : portText) {
            if (!IsDigit(c)) return std::nullopt;
            port = port * 10 + (c - u'0');
        }
        if (port <= 0 || port > 65535) return std::nullopt;
        a.port = static_cast<int>(port);
    }
    // The fragment is for the browser alone and is not sent. An empty target then becomes "/", and
    // "?q=1" becomes "/?q=1".
    if (size_t hash = target.find(u'#'); hash != std::u16string_view::npos) target = target.substr(0, hash);
    if (target.empty() || target[0] != u'/') a.target.push_back('/');
    // Anything outside printable ASCII goes percent-encoded as UTF-8.
    static const char hex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < target.size(); ++i) {
        uint32_t c = target[i];
        // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < target.size() && target[i + 1] >= 0xDC00 && target[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (target[i + 1] - 0xDC00);
            ++i;
        }
        // '%' passes unchanged, so escapes already in the address are not encoded twice. A space
        // goes on to become "%20".
        if (c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>') {
            a.target.push_back(static_cast<char>(c));
            continue;
        }
        char bytes[4];
        int n = 0;
        if (c < 0x80) bytes[n++] = static_cast<char>(c);
        else if (c < 0x800) {
            // U+00E9 gives the bytes C3 A9 and so "%C3%A9" in the target.
            bytes[n++] = static_cast<char>(0xC0 | (c >> 6));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes[n++] = static_cast<char>(0xE0 | (c >> 12));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes[n++] = static_cast<char>(0xF0 | (c >> 18));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes[n++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        for (int k = 0; k < n; ++k) {
            auto b = static_cast<unsigned char>(bytes[k]);
            a.target.push_back('%');
            a.target.push_back(hex[b >> 4]);
            a.target.push_back(hex[b & 0xF]);
        }
    }
    return a;
}

bool IsLoopbackHost(std::string_view host) {
    std::string lower;
    for (char c : host) lower.push_back((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c);
    if (lower == "localhost" || lower == "::1") return true;
    // Exactly four decimal parts, each 0..255, the first 127.
    int parts[4];
    int count = 0;
    size_t i = 0;
    while (count < 4) {
        if (i >= lower.size() || lower[i] < '0' || lower[i] > '9') return false;
        int v = 0, digits = 0;
        while (i < lower.size() && lower[i] >= '0' && lower[i] <= '9') {
            v = v * 10 + (lower[i] - '0');
            if (++digits > 3) return false;
            ++i;
        }
        if (v > 255) return false;
        parts[count++] = v;
        if (count < 4) {
            if (i >= lower.size() || lower[i] != '.') return false;
            ++i;
        }
    }
    return i == lower.size() && parts[0] == 127;
}

std::u16string ResolveUrl(std::u16string_view base, std::u16string_view link) {
    if (link.empty()) return std::u16string(base);
    if (IsDrivePath(link) || SchemeLength(link) > 0) return std::u16string(link);
    std::u16string_view b = base;
    if (size_t hash = b.find(u'#'); hash != std::u16string_view::npos) b = b.substr(0, hash);
    // A fragment link stays on the same document, so it keeps the base's query.
    if (link[0] == u'#') return std::u16string(b) + std::u16string(link);
    std::u16string_view noQuery = b.substr(0, b.find(u'?'));
    // The root: the scheme and authority ("res://module", "http://host:port") or the drive.
    size_t rootEnd = 0;
    if (size_t sep = noQuery.find(u"://"); sep != std::u16string_view::npos) {
        rootEnd = noQuery.find(u'/', sep + 3);
        if (rootEnd == std::u16string_view::npos) rootEnd = noQuery.size();
    } else if (IsDrivePath(noQuery)) {
        rootEnd = 2;
    }
    if (link[0] == u'/' || link[0] == u'\\') return std::u16string(noQuery.substr(0, rootEnd)) + std::u16string(link);
    if (link[0] == u'?') return std::u16string(noQuery) + std::u16string(link);
    // Only a drive path may be split at a backslash; in other addresses it is an ordinary
    // character.
    size_t lastSep = noQuery.find_last_of(IsDrivePath(noQuery) ? u"\\/" : u"/");
    if (lastSep == std::u16string_view::npos || lastSep < rootEnd) {
        return std::u16string(noQuery.substr(0, rootEnd)) + u"/" + std::u16string(link);
    }
    return std::u16string(noQuery.substr(0, lastSep + 1)) + std::u16string(link);
}

}  // namespace win32::detail
