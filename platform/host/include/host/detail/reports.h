// Test controls of the reports bridge (see qvtest/host.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mfc/cstring.h"

namespace host::detail {

struct ReportRequest {
    std::string method;
    std::string path;
    std::string contentType;
    std::string body;
};

void StopReportServers();
// The server then reports itself failed with these texts.
void FailReportServer(const CString& name, const CString& shortErrors, const CString& fullErrors);
std::vector<ReportRequest> ReportServerRequests(const CString& name);
std::string ReportPageFromXml(std::string_view page, std::string_view xml);

}  // namespace host::detail
