#include "browser_http.h"

#include <httplib.h>
#include <strings.h>

namespace win32::detail {

void HttpSend(HttpExchange& x) {
    httplib::Client client(x.host, x.port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(15, 0);
    client.set_write_timeout(15, 0);
    httplib::Request req;
    req.method = x.post ? "POST" : "GET";
    req.path = x.target;
    std::string contentType;
    for (const auto& [name, value] : x.headers) {
        if (strcasecmp(name.c_str(), "Content-Type") == 0) contentType = value;
        else req.headers.emplace(name, value);
    }
    if (x.post) {
        req.body = x.body;
        req.headers.emplace("Content-Type", contentType.empty() ? "application/x-www-form-urlencoded" : contentType);
    }
    req.content_receiver = [&x](const char* data, size_t length, uint64_t, uint64_t) {
        if (x.response.size() + length > x.limit) {
            x.tooLarge = true;
            return false;
        }
        x.response.append(data, length);
        return true;
    };
    httplib::Response res;
    httplib::Error err = httplib::Error::Success;
    x.sent = client.send(req, res, err);
    x.status = res.status;
    x.contentType = res.get_header_value("Content-Type");
}

}  // namespace win32::detail
