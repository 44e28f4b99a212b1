#include "qvtest/help.h"

namespace qvtest {

std::vector<HelpRequest> HelpRequests() { return win32::detail::RecordedHelpRequests(); }
void ClearHelpRequests() { win32::detail::ClearRecordedHelpRequests(); }

}  // namespace qvtest
