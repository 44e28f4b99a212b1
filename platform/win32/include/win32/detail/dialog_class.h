// The dialog class (#32770) as the class table registers it, and the modal-loop seam tests
// answer in place of a user.
#pragma once

#include <functional>

#include "win32/base_types.h"

namespace win32::detail {

inline constexpr LPCWSTR kDialogClassName = u"#32770";
inline constexpr ATOM kDialogClassAtom = 0x8002;

LRESULT DialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Called with the dialog as each modal loop starts, to act as the user inside it (inject input
// or call EndDialog). A loop that runs out of input before EndDialog ends with IDCANCEL and is
// reported to the unanswered-loop handler. Both are reset with the windows.
using ModalDialogResponder = std::function<void(HWND dialog)>;
void SetModalDialogResponder(ModalDialogResponder responder);
void SetUnansweredModalLoopHandler(std::function<void(HWND dialog)> handler);
// The loops that ended unanswered since the last reset or call.
int TakeUnansweredModalLoops();

}  // namespace win32::detail
