// MessageBeep: recorded rather than played, so tests can see which sounds a control asked for.
#include <mutex>

#include "win32/beep.h"
#include "win32/detail/beep_record.h"
#include "win32/detail/platform_state.h"

namespace win32::detail {
namespace {

struct BeepLog {
    std::mutex mutex;
    std::vector<UINT> beeps;
};

BeepLog& TheLog() {
    static BeepLog log;
    return log;
}

ResetRegistration g_reset(reset_order::Windows, &ClearRecordedBeeps);

}  // namespace

std::vector<UINT> RecordedBeeps() {
    std::lock_guard lock(TheLog().mutex);
    return TheLog().beeps;
}

void ClearRecordedBeeps() {
    std::lock_guard lock(TheLog().mutex);
    TheLog().beeps.clear();
}

}  // namespace win32::detail

BOOL MessageBeep(UINT uType) {
    std::lock_guard lock(win32::detail::TheLog().mutex);
    win32::detail::TheLog().beeps.push_back(uType);
    return TRUE;
}
