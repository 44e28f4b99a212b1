// Fetching a browser document: resources of a module, files, and http to the loopback only,
// bounded in size; text decoded to UTF-8 from its declared charset.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace win32::detail {

struct LoadRequest {
    std::u16string url;
    std::u16string referrer;  // the page the navigation starts from (empty: the host)
    std::string postData;     // sent as it is; a POST when not empty
    bool post = false;
    std::u16string headers;   // "Name: value\r\n" lines
};

struct LoadResult {
    bool ok = false;
    std::string body;         // as received
    std::string contentType;
    std::u16string error;     // why it failed
};

// The largest document or post data the browser moves (16 MiB unless a test changes it).
std::size_t BrowserDocumentLimit();
void SetBrowserDocumentLimit(std::size_t bytes);

// Synchronous; http runs with connection and read time-outs. Refuses res: and file: from an
// http page, http to any host but the loopback, and every other scheme.
LoadResult LoadDocument(const LoadRequest& request);

// The document's text as UTF-8: a UTF-8 or UTF-16 byte order mark, else the charset of the
// content type or of a meta element in its first 1024 bytes ("charset=" in either form).
std::string DecodeDocument(std::string_view body, std::string_view contentType);
// A style sheet's text as UTF-8: a byte order mark, else the charset of the content type,
// else its @charset rule.
std::string DecodeStyleSheet(std::string_view body, std::string_view contentType);
// Text of a named charset as UTF-8: UTF-8, UTF-16 (either order) and every single-byte code
// page the platform converts, by its usual names. A charset that is unknown, or none, reads
// as UTF-8 with ill-formed bytes as replacement characters.
std::string DecodeText(std::string_view body, std::string_view charset);
// The code page of a charset name (case-insensitive), 0 when it names none the platform
// converts (UTF-16 included: it is no code page).
unsigned CodePageOfCharset(std::string_view charset);

// Work done on worker threads; the UI thread learns of completion through its queue.
void RunBrowserWorker(std::function<void()> work);
int PendingBrowserWork();
void JoinBrowserWorkers();

}  // namespace win32::detail
