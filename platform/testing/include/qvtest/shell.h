// Shell requests for tests and the gallery: a recording open handler that answers as told,
// and the record of every ShellExecuteW call. A reset removes the handler.
#pragma once

#include <vector>

#include "win32/detail/shell_open.h"

namespace qvtest {

using ShellRequest = win32::detail::ShellRecord;
using ShellOpenRequest = win32::detail::ShellOpenRequest;

// Installs a handler that records each open it receives and answers `result` (above 32:
// opened; e.g. SE_ERR_NOASSOC: refused).
void AnswerShellOpens(INT_PTR result);
// Removes the handler: opens are refused with SE_ERR_NOASSOC, as without a host.
void RemoveShellOpenHandler();
// What the installed recording handler received, in order.
std::vector<ShellOpenRequest> ShellOpens();
// Every ShellExecuteW call with its result, handled or refused.
std::vector<ShellRequest> ShellRequests();
void ClearShellRequests();

}  // namespace qvtest
