// The help requests the application made (WinHelpW, and CWinApp::WinHelp through it), in
// order; cleared at every reset.
#pragma once

#include <vector>

#include "win32/detail/help_record.h"

namespace qvtest {

using HelpRequest = win32::detail::HelpRecord;
std::vector<HelpRequest> HelpRequests();
void ClearHelpRequests();

}  // namespace qvtest
