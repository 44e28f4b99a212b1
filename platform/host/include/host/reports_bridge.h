// The reports bridge: the host's library that runs the report web servers, one per name,
// each serving a folder of pages over HTTP on the loopback. Loaded on first use; when it
// cannot be loaded every answer is empty (no URL, no failure) and no server is added.
#pragma once

#include "mfc/cstring.h"

namespace Brannock::Reports::Generator {

class TarvelWebServer {
public:
    TarvelWebServer();
    ~TarvelWebServer();
    TarvelWebServer(const TarvelWebServer&) = delete;
    TarvelWebServer& operator=(const TarvelWebServer&) = delete;

    // Starts the server of the name on 127.0.0.1 at a free port, serving the folder (a path
    // in the original syntax). False when the name is taken, the folder is empty or the server cannot start.
    bool AddServer(const CString& name, const CString& folder);
    // "http://127.0.0.1:port/"; empty for an unknown server.
    CString GetServerUrl(const CString& name);
    bool HasServerFailed(const CString& name);
    // The full text for the log, or the short one for the error page.
    CString GetServerErrors(const CString& name, bool full);
    // The folder, ending with a separator.
    CString GetPhysicalPath(const CString& name);

private:
    bool m_loaded;
};

}  // namespace Brannock::Reports::Generator

// The file name of the bridge library in the module registry.
inline constexpr const char16_t* kReportsBridgeModule = u"C:\\Program Files\\Env\\Bin\\ReportsBridge.dll";
