// Kept apart from the platform's headers: the resolver headers httplib pulls in define names
// those declare.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "qvtest/browser.h"

namespace qvtest {

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex lock;
    std::vector<HttpRequestRecord> requests;
    Handler handler;
};

LoopbackServer::LoopbackServer(Handler handler) : m_impl(std::make_unique<Impl>()) {
    m_impl->handler = std::move(handler);
    auto serve = [impl = m_impl.get()](const httplib::Request& req, httplib::Response& res) {
        HttpRequestRecord r{req.method, req.path, req.get_header_value("Content-Type"), req.body};
        {
            std::lock_guard g(impl->lock);
            impl->requests.push_back(r);
        }
        res.set_content(impl->handler ? impl->handler(r) : std::string(), "text/html; charset=utf-8");
    };
    m_impl->server.Get(".*", serve);
    m_impl->server.Post(".*", serve);
    m_impl->port = m_impl->server.bind_to_any_port("127.0.0.1");
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->server.listen_after_bind(); });
    while (m_impl->port > 0 && !m_impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() { Stop(); }

int LoopbackServer::Port() const { return m_impl->port; }

std::u16string LoopbackServer::Url(const std::string& path) const {
    std::string s = "http://127.0.0.1:" + std::to_string(m_impl->port) + path;
    return std::u16string(s.begin(), s.end());
}

std::vector<HttpRequestRecord> LoopbackServer::Requests() const {
    std::lock_guard g(m_impl->lock);
    return m_impl->requests;
}

void LoopbackServer::Stop() {
    if (m_impl->thread.joinable()) {
        m_impl->server.stop();
        m_impl->thread.join();
    }
}

}  // namespace qvtest
