#include "qvtest/dialogs.h"

#include "win32/detail/dialog_class.h"

namespace qvtest {

void RespondToModalDialogs(ModalDialogResponder responder) {
    win32::detail::SetModalDialogResponder(std::move(responder));
}

void OnUnansweredModalLoop(std::function<void(HWND dialog)> handler) {
    win32::detail::SetUnansweredModalLoopHandler(std::move(handler));
}

int TakeUnansweredModalLoops() { return win32::detail::TakeUnansweredModalLoops(); }

}  // namespace qvtest
