// The help requests WinHelpW was given since the last reset, in order.
#pragma once

#include <string>
#include <vector>

#include "win32/base_types.h"

namespace win32::detail {

struct HelpRecord {
    HWND window;
    std::u16string file;
    UINT command;
    ULONG_PTR data;
};

std::vector<HelpRecord> RecordedHelpRequests();
void ClearRecordedHelpRequests();

}  // namespace win32::detail
