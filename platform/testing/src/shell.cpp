#include "qvtest/shell.h"

#include <memory>
#include <mutex>

namespace qvtest {
namespace {

struct Opens {
    std::mutex mutex;
    std::vector<ShellOpenRequest> received;
};

// Shared with the handler so that a handler outliving a reset still writes somewhere valid.
std::shared_ptr<Opens>& Current() {
    static std::shared_ptr<Opens> opens = std::make_shared<Opens>();
    return opens;
}

}  // namespace

void AnswerShellOpens(INT_PTR result) {
    auto opens = std::make_shared<Opens>();
    Current() = opens;
    win32::detail::SetShellOpenHandler([opens, result](const ShellOpenRequest& request) {
        std::lock_guard lock(opens->mutex);
        opens->received.push_back(request);
        return result;
    });
}

void RemoveShellOpenHandler() { win32::detail::SetShellOpenHandler(nullptr); }

std::vector<ShellOpenRequest> ShellOpens() {
    auto opens = Current();
    std::lock_guard lock(opens->mutex);
    return opens->received;
}

std::vector<ShellRequest> ShellRequests() { return win32::detail::RecordedShellRequests(); }
void ClearShellRequests() { win32::detail::ClearRecordedShellRequests(); }

}  // namespace qvtest
