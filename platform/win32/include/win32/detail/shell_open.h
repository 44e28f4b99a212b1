// The open handler behind ShellExecuteW: the host (or a test) decides what opening a
// document or an address means. It receives the target as text, never a command line.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct ShellOpenRequest {
    HWND owner = nullptr;
    std::u16string target;  // the document path or the address, exactly as given
    bool address = false;   // target has a scheme ("https:", "mailto:", ...)
    INT show = 0;           // the SW_* show command
};

// Answers a ShellExecuteW result: above 32 for success, else an SE_ERR_* or error code.
using ShellOpenHandler = std::function<INT_PTR(const ShellOpenRequest&)>;

// Installs (an empty function removes) the handler; a reset removes it.
void SetShellOpenHandler(ShellOpenHandler handler);

// Every request that reached ShellExecuteW's checks, with the result it got, in order.
struct ShellRecord {
    std::u16string verb;  // as given; empty for a null verb
    std::u16string file;
    std::u16string parameters;
    INT show = 0;
    INT_PTR result = 0;
    bool handled = false;  // it went to the handler
};
std::vector<ShellRecord> RecordedShellRequests();
void ClearRecordedShellRequests();

}  // namespace win32::detail
