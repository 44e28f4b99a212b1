// The report servers' HTTP side, kept apart from the platform's headers (the resolver
// headers cpp-httplib pulls in define names those declare).
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host::detail {

struct ReportHttpRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};
struct ReportHttpAnswer {
    int status = 200;
    std::string contentType = "text/html; charset=utf-8";
    std::string body;
};

class ReportHttpServer {
public:
    using Handler = std::function<ReportHttpAnswer(const ReportHttpRequest&)>;
    explicit ReportHttpServer(Handler handler);
    ~ReportHttpServer();
    // 0 when it could not bind.
    int Port() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace host::detail
