/*
 * Runs named local report servers, each with a folder and a record of its requests.
 * TarvelWebServer adds a server to a shared map and answers queries by name. A request reaches
 * Serve, which logs it, then turns posted XML into a tag report or sends a file from the folder.
 * One mutex guards the map and the request logs. Servers outlive the TarvelWebServer that added
 * them and go when StopAll runs, through StopReportServers or the platform reset.
 */
#include "host/reports_bridge.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/detail/reports.h"
#include "report_http.h"
#include "win32/detail/module_registry.h"
#include "win32/detail/platform_state.h"
#include "win32/files.h"
#include "win32/handles.h"
#include "win32/modules.h"

namespace host::detail {
namespace {

struct Server {
    CString folder;  // ends with a separator
    std::unique_ptr<ReportHttpServer> http;
    std::vector<ReportRequest> requests;
    bool failed = false;
    CString shortErrors;
    CString fullErrors;
};

std::mutex g_lock;
std::map<CString, std::shared_ptr<Server>>& Servers() {
    static std::map<CString, std::shared_ptr<Server>> servers;
    return servers;
}

// The shared pointer keeps the server alive after the lock is gone, even if StopAll empties the
// map meanwhile.
std::shared_ptr<Server> Find(const CString& name) {
    std::lock_guard lock(g_lock);
    auto it = Servers().find(name);
    return it == Servers().end() ? nullptr : it->second;
}

// One pass over the input, so the ampersands of the entities it writes are not escaped again.
std::string Escape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '&') out += "&amp;";
        else if (c == '"') out += "&quot;";
        else out.push_back(c);
    }
    return out;
}

// The value of an attribute inside one start tag.
std::string Attribute(std::string_view tag, std::string_view name) {
    // With the blank in front, a search for Name does not stop at FullName. Without a match the
    // result is empty.
    std::string key(1, ' ');
    key.append(name);
    key.append("=\"");
    size_t at = tag.find(key);
    if (at == std::string_view::npos) return {};
    at += key.size();
    size_t end = tag.find('"', at);
    return std::string(tag.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}
}  // namespace

// A report of the posted project: one row per Tag element, with its name, data type and description.
std::string ReportPageFromXml(std::string_view page, std::string_view xml) {
    std::string rows;
    size_t count = 0;
    // The blank after Tag keeps a Tags element from matching. The step of 5 is the length of the
    // search text, so the next search starts past this match.
    for (size_t at = xml.find("<Tag "); at != std::string_view::npos; at = xml.find("<Tag ", at + 5)) {
        size_t end = xml.find('>', at);
        std::string_view tag = xml.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        rows += std::string(count % 2 ? "<tr class=\"alt\">" : "<tr>") + "<td>" + Escape(Attribute(tag, "Name")) + "</td><td>" + Escape(Attribute(tag, "DataType")) +
                "</td><td>" + Escape(Attribute(tag, "Description")) + "</td></tr>\n";
        ++count;
    }
    std::string controller;
    if (size_t c = xml.find("<Controller "); c != std::string_view::npos)
        controller = Attribute(xml.substr(c, xml.find('>', c) - c), "Name");
    return "<html><head><meta charset=\"utf-8\"><title>Tag Report</title><style>"
           "body{font-family:Arial;font-size:12px;margin:6px}h2{font-size:15px;margin:2px 0 6px 0;color:#0a246a}"
           "tr.alt{background:#eef2f8}"
           "table{border-collapse:collapse}th{background:#d4d0c8;text-align:left}"
           "td,th{border:1px solid #808080;padding:1px 6px}</style></head><body><h2>Tag Report: " +
           Escape(controller) + "</h2><p>" + Escape(page) + ": " + std::to_string(count) +
           " tags</p><table><tr><th>Name</th><th>Data Type</th><th>Description</th></tr>\n" + rows +
           "</table></body></html>";
}

namespace {
ReportHttpAnswer Serve(const std::shared_ptr<Server>& server, const ReportHttpRequest& r) {
    {
        // Requests arrive on the HTTP side's threads, so the log entry is added under the lock,
        // which is dropped before the page is built or the file read.
        std::lock_guard lock(g_lock);
        server->requests.push_back(ReportRequest{r.method, r.path, r.contentType, r.body});
    }
    ReportHttpAnswer a;
    if (r.method == "POST") {
        std::string xml = r.body;
        // One trailing zero byte is cut from the text for the report; the logged body keeps it.
        if (!xml.empty() && xml.back() == '\0') xml.pop_back();
        a.body = ReportPageFromXml(r.path, xml);
        return a;
    }
    // A page of the folder; nothing above it.
    std::string path = r.path.substr(0, r.path.find('?'));
    // The path is joined to the folder as text, so one with two dots in a row or a backslash gets
    // 404 before a file is opened, even a name like a..b.
    if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos) {
        a.status = 404;
        return a;
    }
    CString file = server->folder;
    for (char c : path.substr(path.empty() || path[0] != '/' ? 0 : 1)) file += static_cast<WCHAR>(c == '/' ? '\\' : static_cast<unsigned char>(c));
    HANDLE h = CreateFileW(file, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        a.status = 404;
        a.body = "<html><body>Not found</body></html>";
        return a;
    }
    DWORD size = GetFileSize(h, nullptr);
    a.body.resize(size);
    DWORD read = 0;
    if (size > 0) ReadFile(h, a.body.data(), size, &read, nullptr);
    // Cut to the bytes ReadFile delivered, which may be fewer than the size asked for.
    a.body.resize(read);
    CloseHandle(h);
    return a;
}

void StopAll() {
    // The map is taken under the lock, but the servers are stopped outside it: Stop joins the
    // listening thread, and a request still in Serve needs the same lock to finish.
    std::map<CString, std::shared_ptr<Server>> servers;
    {
        std::lock_guard lock(g_lock);
        servers.swap(Servers());
    }
    for (auto& [name, s] : servers)
        if (s->http) s->http->Stop();
}

win32::detail::ResetRegistration s_reset(win32::detail::reset_order::Host, &StopAll);

BOOL BridgeEntry(HINSTANCE, DWORD, LPVOID) { return TRUE; }
win32::detail::SystemModuleRegistration s_module({kReportsBridgeModule, nullptr, 0, {}, &BridgeEntry});
}  // namespace

void StopReportServers() { StopAll(); }

void FailReportServer(const CString& name, const CString& shortErrors, const CString& fullErrors) {
    if (auto s = Find(name)) {
        std::lock_guard lock(g_lock);
        s->failed = true;
        s->shortErrors = shortErrors;
        s->fullErrors = fullErrors;
    }
}

std::vector<ReportRequest> ReportServerRequests(const CString& name) {
    auto s = Find(name);
    std::lock_guard lock(g_lock);
    return s ? s->requests : std::vector<ReportRequest>{};
}

}  // namespace host::detail

namespace Brannock::Reports::Generator {
using namespace host::detail;

TarvelWebServer::TarvelWebServer() : m_loaded(::LoadLibraryW(kReportsBridgeModule) != nullptr) {}

// Undoes only a load that succeeded. The servers stay in the map.
TarvelWebServer::~TarvelWebServer() {
    if (m_loaded) ::FreeLibrary(::GetModuleHandleW(kReportsBridgeModule));
}

bool TarvelWebServer::AddServer(const CString& name, const CString& folder) {
    if (!m_loaded || name.IsEmpty() || folder.IsEmpty()) return false;
    auto server = std::make_shared<Server>();
    server->folder = folder;
    if (server->folder.Right(1) != u"\\") server->folder += u"\\";
    {
        // The name is taken before the HTTP side starts, so a second call with it fails; a failed
        // bind gives it back below.
        std::lock_guard lock(g_lock);
        if (Servers().count(name)) return false;
        Servers()[name] = server;
    }
    // Server owns the HTTP side, which owns this handler, so a shared pointer here would form a
    // cycle and never be freed.
    std::weak_ptr<Server> weak = server;
    server->http = std::make_unique<ReportHttpServer>([weak](const ReportHttpRequest& r) {
        auto s = weak.lock();
        return s ? Serve(s, r) : ReportHttpAnswer{503, "text/plain", {}};
    });
    if (server->http->Port() == 0) {
        std::lock_guard lock(g_lock);
        Servers().erase(name);
        return false;
    }
    return true;
}

CString TarvelWebServer::GetServerUrl(const CString& name) {
    auto s = m_loaded ? Find(name) : nullptr;
    if (!s || !s->http) return CString();
    CString url;
    url.Format(u"http://127.0.0.1:%d/", s->http->Port());
    return url;
}

// Only FailReportServer sets the flag; a server that could not bind was erased and counts as
// unknown, so this gives false.
bool TarvelWebServer::HasServerFailed(const CString& name) {
    auto s = m_loaded ? Find(name) : nullptr;
    return s && s->failed;
}

CString TarvelWebServer::GetServerErrors(const CString& name, bool full) {
    auto s = m_loaded ? Find(name) : nullptr;
    if (!s) return CString();
    return full ? s->fullErrors : s->shortErrors;
}

CString TarvelWebServer::GetPhysicalPath(const CString& name) {
    auto s = m_loaded ? Find(name) : nullptr;
    return s ? s->folder : CString();
}

}  // namespace Brannock::Reports::Generator
