/*
 * Fetches the bytes of a document by its address and turns bytes into UTF-8 text, as two separate
 * steps. LoadDocument picks a loader by the kind of URL, and what comes back is a LoadResult
 * holding either a body with its content type or an error text for the user. The decoders settle
 * on an encoding in a fixed order (byte-order mark, content type, declaration inside the text) and
 * pass through UTF-16 on the way to UTF-8. The size limit is shared by the loaders and is atomic;
 * the worker threads sit in a locked list until JoinBrowserWorkers collects them.
 */
#include "win32/detail/browser_load.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "win32/code_pages.h"
#include "win32/detail/browser_url.h"
#include "browser_http.h"
#include "win32/detail/platform_state.h"
#include "win32/files.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace win32::detail {
namespace {
// 16u << 20 is 16,777,216 bytes, that is 16 MiB.
constexpr std::size_t kDefaultLimit = 16u << 20;
// Atomic, so one thread may set it while another is loading. The loaders read it afresh at each
// check instead of keeping one value for the whole load.
std::atomic<std::size_t> g_limit{kDefaultLimit};

// The first call only measures and the second fills the buffer. The length is passed explicitly,
// so no terminator is needed or counted; a failed measurement gives an empty string.
std::string Narrow(std::u16string_view s) {
    if (s.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) WideCharToMultiByte(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n, nullptr, nullptr);
    return out;
}

LoadResult Fail(std::u16string why) {
    LoadResult r;
    r.error = std::move(why);
    return r;
}

// Maps the module as data only, so none of its code runs, and copies the bytes out before the
// module is freed, because the locked pointer leads into the mapping. Once the module is loaded
// there is no early return, so FreeLibrary is reached on each path.
LoadResult LoadResource(const std::u16string& url) {
    auto a = ParseResUrl(url);
    if (!a) return Fail(u"The address is not valid.");
    HMODULE module = LoadLibraryExW(a->module.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (module == nullptr) return Fail(u"The module could not be found.");
    // A numeric type or name travels inside the pointer value itself. The textual ones point into
    // a, which therefore has to outlive the FindResourceW call.
    LPCWSTR type = a->typeIsNumber ? MAKEINTRESOURCEW(a->typeNumber) : a->typeName.c_str();
    LPCWSTR name = a->nameIsNumber ? MAKEINTRESOURCEW(a->nameNumber) : a->name.c_str();
    LoadResult r;
    if (HRSRC res = FindResourceW(module, name, type)) {
        // The leading :: selects the Win32 function; without it the name would find this
        // namespace's own LoadResource, which takes a URL.
        HGLOBAL g = ::LoadResource(module, res);
        const void* p = LockResource(g);
        DWORD size = SizeofResource(module, res);
        if (p != nullptr) {
            if (size > BrowserDocumentLimit()) {
                r.error = u"The document is too large.";
            } else {
                r.ok = true;
                r.body.assign(static_cast<const char*>(p), size);
                // A bitmap resource is a packed DIB, without a file header.
                r.contentType = a->typeIsNumber && a->typeNumber == 2 ? "image/x-dib" : "text/html";
            }
        }
    }
    FreeLibrary(module);
    // A resource that is absent and one that cannot be locked both arrive here with no error set;
    // the size error set above is kept.
    if (!r.ok && r.error.empty()) r.error = u"The resource could not be found.";
    return r;
}

// Reads the whole file into memory. Sharing is for reading only, so the open fails while another
// handle has the file open for writing, and any failure to open is reported as not found.
LoadResult LoadFile(const std::u16string& url) {
    auto path = FilePathOfUrl(url);
    if (!path) return Fail(u"The address is not valid.");
    HANDLE h = CreateFileW(path->c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Fail(u"The file could not be found.");
    DWORD high = 0;
    DWORD size = GetFileSize(h, &high);
    LoadResult r;
    // The size comes in two halves. A file of 4 GiB plus 10 bytes has a low half of just 10, so
    // the high half must be tested as well.
    if (high != 0 || size > BrowserDocumentLimit()) {
        r.error = u"The document is too large.";
    } else {
        r.body.resize(size);
        DWORD read = 0;
        // An empty file skips ReadFile and succeeds with an empty body.
        if (size == 0 || ReadFile(h, r.body.data(), size, &read, nullptr)) {
            // Cuts the buffer to what was really read, in case the file shrank after its size was
            // taken.
            r.body.resize(read);
            r.ok = true;
            // No charset is given here, so DecodeDocument has to find one in the bytes or fall
            // back to UTF-8.
            r.contentType = "text/html";
        } else {
            r.error = u"The file could not be read.";
        }
    }
    CloseHandle(h);
    return r;
}

// Checks everything that can be refused before any traffic: the address, the host, which must be
// loopback, and the size of the posted data, held to the same limit as a document. Only then is
// the exchange filled in and sent.
LoadResult LoadHttp(const LoadRequest& request) {
    auto a = ParseHttpUrl(request.url);
    if (!a) return Fail(u"The address is not valid.");
    if (!IsLoopbackHost(a->host)) return Fail(u"The server could not be reached.");
    if (request.postData.size() > BrowserDocumentLimit()) return Fail(u"The data to send is too large.");
    // The name is replaced by the IPv4 literal, so the exchange is given an address and not a name
    // to look up.
    const std::string host = a->host == "localhost" ? "127.0.0.1" : a->host;
    HttpExchange x;
    x.host = host;
    x.port = a->port;
    x.post = request.post;
    x.target = a->target;
    x.body = request.postData;
    x.limit = BrowserDocumentLimit();
    // Header lines as given; each "Name: value".
    std::string headers = Narrow(request.headers);
    size_t at = 0;
    // Splits at CRLF; the last line may lack one. "A: 1\r\nB:2" gives ("A", "1") and ("B", "2"):
    // the second line ends at 9, the start moves to 11, and that ends the loop.
    while (at < headers.size()) {
        size_t end = headers.find("\r\n", at);
        if (end == std::string::npos) end = headers.size();
        std::string line = headers.substr(at, end - at);
        at = end + 2;
        size_t colon = line.find(':');
        // Blank lines, lines without a colon and lines with an empty name are dropped.
        if (colon == std::string::npos || colon == 0) continue;
        size_t v = colon + 1;
        while (v < line.size() && line[v] == ' ') ++v;
        x.headers.emplace_back(line.substr(0, colon), line.substr(v));
    }
    HttpSend(x);
    // Tested before sent, so an oversized reply gets its own message whatever sent says.
    if (x.tooLarge) return Fail(u"The document is too large.");
    if (!x.sent) return Fail(u"The server could not be reached.");
    LoadResult r;
    // Only 2xx counts as success, but body and content type are filled in either way: a 404 gives
    // ok false, an error text and the server's page.
    r.ok = x.status >= 200 && x.status < 300;
    r.body = std::move(x.response);
    r.contentType = x.contentType;
    if (!r.ok) r.error = u"The server answered with an error.";
    return r;
}

// Changes ASCII letters only and independently of the locale. The length stays the same, so
// offsets found in the copy also fit the original.
std::string Lowered(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Serves both a Content-Type value and the text of a <meta> tag: it skips spaces, equals signs and
// quotes after the first "charset" and takes letters, digits, '-' and '_'. From text/html;
// charset="UTF-8" it returns utf-8; with no charset it returns an empty string.
std::string CharsetIn(std::string_view text) {
    std::string lower = Lowered(text);
    size_t at = lower.find("charset");
    if (at == std::string::npos) return {};
    at += 7;
    while (at < lower.size() && (lower[at] == ' ' || lower[at] == '=' || lower[at] == '"' || lower[at] == '\''))
        ++at;
    size_t end = at;
    while (end < lower.size() && (isalnum(static_cast<unsigned char>(lower[end])) || lower[end] == '-' || lower[end] == '_'))
        ++end;
    return lower.substr(at, end - at);
}

// Even UTF-8 input makes the trip through UTF-16, which is what replaces ill-formed sequences. The
// API counts in int, so a longer body gives an empty string.
std::string FromCodePage(std::string_view body, UINT codePage) {
    if (body.empty()) return {};
    if (body.size() > 0x7FFFFFFF) return {};
    int n = MultiByteToWideChar(codePage, 0, body.data(), static_cast<int>(body.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n > 0 ? n : 0), u'\0');
    if (n > 0) MultiByteToWideChar(codePage, 0, body.data(), static_cast<int>(body.size()), wide.data(), n);
    return Narrow(wide);
}

std::string FromUtf16(std::string_view body, bool bigEndian) {
    std::u16string wide;
    wide.reserve(body.size() / 2);
    // Takes whole pairs; an odd last byte is dropped. The bytes 41 00 give U+0041 in little-endian
    // order and U+4100 in big-endian order.
    for (size_t i = 0; i + 1 < body.size(); i += 2) {
        auto a = static_cast<unsigned char>(body[i]), b = static_cast<unsigned char>(body[i + 1]);
        wide.push_back(static_cast<char16_t>(bigEndian ? (a << 8 | b) : (b << 8 | a)));
    }
    return Narrow(wide);
}

std::mutex g_workerLock;
std::vector<std::thread> g_workers;
std::atomic<int> g_pending{0};

// The workers are joined first, so none of them sees the limit change halfway through a load.
void ResetBrowserLoading() {
    JoinBrowserWorkers();
    g_limit = kDefaultLimit;
}
ResetRegistration s_reset(reset_order::Windows - 1, &ResetBrowserLoading);
}  // namespace

std::size_t BrowserDocumentLimit() { return g_limit; }
void SetBrowserDocumentLimit(std::size_t bytes) { g_limit = bytes; }

LoadResult LoadDocument(const LoadRequest& request) {
    const UrlKind kind = KindOfUrl(request.url);
    const bool fromHttp = KindOfUrl(request.referrer) == UrlKind::Http;
    switch (kind) {
    case UrlKind::Res:
        if (fromHttp) return Fail(u"Access is denied.");
        return LoadResource(request.url);
    case UrlKind::File:
        if (fromHttp) return Fail(u"Access is denied.");
        return LoadFile(request.url);
    case UrlKind::Http: return LoadHttp(request);
    // Any about address is an empty page that loaded successfully.
    case UrlKind::About: {
        LoadResult r;
        r.ok = true;
        r.contentType = "text/html";
        return r;
    }
    default: return Fail(u"The address is not supported.");
    }
}

// Returns 0 for a label it does not know, which DecodeText takes as UTF-8. The table wins over the
// pattern below it.
UINT CodePageOfCharset(std::string_view label) {
    std::string name = Lowered(label);
    // The names pages use for each, as browsers take them (ISO-8859-1 and ASCII are read as
    // Windows-1252, ISO-8859-9 as 1254 and TIS-620 as 874, their supersets).
    static const std::pair<const char*, UINT> names[] = {
        {"utf-8", CP_UTF8}, {"utf8", CP_UTF8}, {"unicode-1-1-utf-8", CP_UTF8},
        {"windows-1252", 1252}, {"cp1252", 1252}, {"x-cp1252", 1252}, {"iso-8859-1", 1252}, {"iso8859-1", 1252},
        {"iso_8859-1", 1252}, {"latin1", 1252}, {"l1", 1252}, {"us-ascii", 1252}, {"ascii", 1252},
        {"windows-874", 874}, {"tis-620", 874}, {"iso-8859-11", 874}, {"cp874", 874},
        {"iso-8859-2", 28592}, {"iso8859-2", 28592}, {"latin2", 28592}, {"l2", 28592},
        {"iso-8859-3", 28593}, {"latin3", 28593}, {"iso-8859-4", 28594}, {"latin4", 28594},
        {"iso-8859-5", 28595}, {"cyrillic", 28595}, {"iso-8859-6", 28596}, {"arabic", 28596},
        {"iso-8859-7", 28597}, {"greek", 28597}, {"iso-8859-8", 28598}, {"hebrew", 28598},
        {"iso-8859-9", 1254}, {"latin5", 1254}, {"iso-8859-13", 28603}, {"iso-8859-15", 28605},
        {"latin9", 28605}, {"koi8-r", 20866}, {"koi8", 20866}, {"koi8-u", 21866}, {"ibm866", 866},
        {"cp866", 866}, {"866", 866},
    };
    for (const auto& [n, cp] : names)
        if (name == n) return cp;
    // windows-125x, cp125x and x-cp125x.
    for (std::string_view prefix : {"windows-", "cp", "x-cp"}) {
        // "cp1251" has 2 + 4 characters, "125" after the prefix and a final 1, so it gives 1250 +
        // 1 = 1251. The length test must come first, as the later tests index into the name.
        if (name.size() == prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(prefix.size(), 3, "125") == 0 && name.back() >= '0' && name.back() <= '8')
            return static_cast<UINT>(1250 + (name.back() - '0'));
    }
    return 0;
}

std::string DecodeDocument(std::string_view body, std::string_view contentType) {
    // After a UTF-8 mark the bytes are still checked: ill-formed ones become replacement characters.
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") return FromCodePage(body.substr(3), CP_UTF8);
    // The mark itself is cut off, or it would show up as U+FEFF at the start of the text.
    if (body.size() >= 2 && body.substr(0, 2) == "\xFF\xFE") return FromUtf16(body.substr(2), false);
    if (body.size() >= 2 && body.substr(0, 2) == "\xFE\xFF") return FromUtf16(body.substr(2), true);
    std::string charset = CharsetIn(contentType);
    if (charset.empty()) {
        std::string head = Lowered(body.substr(0, 1024));
        size_t meta = head.find("<meta");
        // Looks at each <meta tag in the first 1024 bytes until one names a charset. A tag cut off
        // by that bound has no '>' and is searched to the end of the head.
        while (meta != std::string::npos && charset.empty()) {
            size_t end = head.find('>', meta);
            charset = CharsetIn(std::string_view(head).substr(meta, end == std::string::npos ? std::string::npos : end - meta));
            meta = head.find("<meta", meta + 5);
        }
    }
    return DecodeText(body, charset);
}

std::string DecodeText(std::string_view body, std::string_view charset) {
    std::string name = Lowered(charset);
    // The UTF-16 names are handled here because CodePageOfCharset does not know them and would
    // send them to UTF-8.
    if (name == "utf-16" || name == "utf-16le" || name == "unicode") return FromUtf16(body, false);
    if (name == "utf-16be" || name == "unicodefffe") return FromUtf16(body, true);
    UINT cp = CodePageOfCharset(name);
    // Unknown or none: UTF-8, ill-formed sequences becoming replacement characters.
    return FromCodePage(body, cp != 0 ? cp : CP_UTF8);
}

std::string DecodeStyleSheet(std::string_view body, std::string_view contentType) {
    if (body.size() >= 3 && body.substr(0, 3) == "\xEF\xBB\xBF") return FromCodePage(body.substr(3), CP_UTF8);
    if (body.size() >= 2 && body.substr(0, 2) == "\xFF\xFE") return FromUtf16(body.substr(2), false);
    if (body.size() >= 2 && body.substr(0, 2) == "\xFE\xFF") return FromUtf16(body.substr(2), true);
    std::string charset = CharsetIn(contentType);
    // @charset "name"; opens the sheet when it names one.
    if (charset.empty() && body.substr(0, 10) == "@charset \"") {
        // The opening @charset " is 10 characters long. In @charset "utf-8"; the closing quote is
        // at 15, so five characters are taken; a quote at 64 or later is ignored.
        size_t end = body.find('"', 10);
        if (end != std::string_view::npos && end < 64) charset = std::string(body.substr(10, end - 10));
    }
    return DecodeText(body, charset);
}

// The count goes up before the thread exists, so PendingBrowserWork cannot miss work that is about
// to start. The work must not throw: an exception leaving a thread's function ends the process. A
// finished thread stays in the list until it is joined.
void RunBrowserWorker(std::function<void()> work) {
    ++g_pending;
    std::lock_guard lock(g_workerLock);
    g_workers.emplace_back([w = std::move(work)] {
        w();
        --g_pending;
    });
}

int PendingBrowserWork() { return g_pending; }

// The list is swapped out under the lock and joined outside it, so a worker that starts another
// one meanwhile does not block. Such a late thread lands in the new list and is not waited for
// here. A worker must not call this, as it would wait for itself.
void JoinBrowserWorkers() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(g_workerLock);
        workers.swap(g_workers);
    }
    for (auto& t : workers)
        if (t.joinable()) t.join();
}

}  // namespace win32::detail
