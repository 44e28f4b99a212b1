// WinHelpW: recorded rather than shown; there is no help viewer here.
#include <mutex>

#include "win32/detail/help_record.h"
#include "win32/detail/platform_state.h"
#include "win32/help.h"

namespace win32::detail {
namespace {

struct HelpLog {
    std::mutex mutex;
    std::vector<HelpRecord> requests;
};

HelpLog& TheLog() {
    static HelpLog log;
    return log;
}

ResetRegistration g_reset(reset_order::Windows, &ClearRecordedHelpRequests);

}  // namespace

std::vector<HelpRecord> RecordedHelpRequests() {
    std::lock_guard lock(TheLog().mutex);
    return TheLog().requests;
}

void ClearRecordedHelpRequests() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().requests.clear();
}

}  // namespace win32::detail

BOOL WinHelpW(HWND hWndMain, LPCWSTR lpszHelp, UINT uCommand, ULONG_PTR dwData) {
    std::lock_guard lock(win32::detail::TheLog().mutex);
    win32::detail::TheLog().requests.push_back({hWndMain, lpszHelp ? std::u16string(lpszHelp) : std::u16string(), uCommand, dwData});
    return TRUE;
}
