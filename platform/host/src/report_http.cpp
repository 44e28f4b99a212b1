/*
 * Runs an HTTP server on a loopback port chosen by the system and passes GET and POST requests to
 * one handler. The constructor binds, starts the listening thread and waits until it runs; Stop
 * ends the thread and waits for it.
 */
#include "report_http.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace host::detail {

struct ReportHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Handler handler;
};

ReportHttpServer::ReportHttpServer(Handler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->handler = std::move(handler);
    // The raw pointer holds because Impl lives on the heap and the destructor stops the thread
    // before freeing it.
    auto serve = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) {
        ReportHttpRequest r{req.method, req.path, req.get_header_value("Content-Type"), req.body};
        ReportHttpAnswer a = impl->handler(r);
        res.status = a.status;
        res.set_content(a.body, a.contentType.c_str());
    };
    m_impl->server.Get(".*", serve);
    m_impl->server.Post(".*", serve);
    m_impl->server.set_payload_max_length(16u << 20);
    m_impl->port = m_impl->server.bind_to_any_port("127.0.0.1");
    if (m_impl->port <= 0) {
        m_impl->port = 0;
        return;
    }
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
    while (!m_impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

ReportHttpServer::~ReportHttpServer() { Stop(); }

int ReportHttpServer::Port() const { return m_impl->port; }

// The joinable test makes a second call, or one after a failed bind, do nothing.
void ReportHttpServer::Stop() {
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

}  // namespace host::detail
