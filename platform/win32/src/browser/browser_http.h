// One HTTP exchange through cpp-httplib, kept apart from the platform's headers (the
// system's resolver headers define names those declare).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace win32::detail {

struct HttpExchange {
    std::string host;
    int port = 80;
    bool post = false;
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::size_t limit = 0;  // the response is refused beyond it
    // The outcome.
    bool sent = false;
    bool tooLarge = false;
    int status = 0;
    std::string contentType;
    std::string response;
};

// Connection time-out 5 s, read and write 15 s.
void HttpSend(HttpExchange& x);

}  // namespace win32::detail
