// Modal dialogs: the owner is disabled while the dialog's own loop runs, and enabled again
// before the dialog hides. Headless, the loop's input comes from the modal-loop responder; a
// loop that runs out of input before EndDialog would wait for ever, so it ends with IDCANCEL
// and is reported.
#include <mutex>

#include "dialog_create.h"
#include "dialog_state.h"
#include "win32/detail/dialog_class.h"
#include "win32/detail/platform_state.h"
#include "win32/dialogs.h"
#include "win32/error_codes.h"
#include "win32/message_queue.h"
#include "win32/resources.h"
#include "win32/user.h"
#include "win32/windows_core.h"

namespace win32::detail {
namespace {

// The mutex guards all three other fields. The callables are copied out and run after it is
// released, so they may call the functions below without deadlock.
struct ModalSeam {
    std::mutex mutex;
    ModalDialogResponder responder;
    std::function<void(HWND)> unanswered;
    int unansweredCount = 0;
};

ModalSeam& Seam() {
    static ModalSeam seam;
    return seam;
}

// The old callables are swapped into locals declared before the lock. Locals are destroyed in
// reverse order, so the mutex is free by the time whatever the callables captured is destroyed.
void ResetSeam() {
    ModalSeam& s = Seam();
    ModalDialogResponder oldResponder;
    std::function<void(HWND)> oldHandler;
    std::lock_guard lock(s.mutex);
    oldResponder.swap(s.responder);
    oldHandler.swap(s.unanswered);
    s.unansweredCount = 0;
}

ResetRegistration g_reset(reset_order::Windows, &ResetSeam);

// The count goes up before the handler runs, so a handler that calls TakeUnansweredModalLoops sees
// this loop included.
void ReportUnanswered(HWND dialog) {
    std::function<void(HWND)> handler;
    {
        std::lock_guard lock(Seam().mutex);
        ++Seam().unansweredCount;
        handler = Seam().unanswered;
    }
    if (handler) handler(dialog);
}

}  // namespace

void SetModalDialogResponder(ModalDialogResponder responder) {
    std::lock_guard lock(Seam().mutex);
    Seam().responder = std::move(responder);
}

void SetUnansweredModalLoopHandler(std::function<void(HWND dialog)> handler) {
    std::lock_guard lock(Seam().mutex);
    Seam().unanswered = std::move(handler);
}

// Reading and clearing under one lock means a loop reported from another thread is counted in this
// call or the next, never lost.
int TakeUnansweredModalLoops() {
    std::lock_guard lock(Seam().mutex);
    int n = Seam().unansweredCount;
    Seam().unansweredCount = 0;
    return n;
}

namespace dialogs {

// When the resource is not found, block and size keep the caller's values. On success block points
// at the loaded resource itself, so the caller must not free it.
bool FindDialogResource(HINSTANCE instance, LPCWSTR name, const void*& block, std::size_t& size) {
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    if (!found) return false;
    HGLOBAL data = LoadResource(instance, found);
    block = data ? LockResource(data) : nullptr;
    size = SizeofResource(instance, found);
    return block != nullptr;
}

namespace {

// Runs a created dialog to its end and destroys it. The shared pointer held here keeps the state
// readable after WM_NCDESTROY has dropped it from the registry, which the loop tests and the
// result depend on.
INT_PTR RunModal(HWND dialog, HWND owner) {
    DialogPtr s = FindDialog(dialog);
    if (!s) return -1;
    // An owner that was already disabled is not recorded, so closing this dialog does not enable a
    // window that someone else had disabled.
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        s->disabledOwner = owner;
    }
    // The dialog procedure may have called EndDialog during WM_INITDIALOG. The dialog is then
    // never shown, and both the responder and the loop are skipped.
    if (!s->ended) ShowWindow(dialog, SW_SHOWNORMAL);

    ModalDialogResponder responder;
    {
        std::lock_guard lock(Seam().mutex);
        responder = Seam().responder;
    }
    // Called once, before the loop; messages it posts are taken from the queue below. It may also
    // end or destroy the dialog itself, hence the loop's test before the first message.
    if (responder && IsWindow(dialog) && !s->ended) responder(dialog);

    MSG msg{};
    while (IsWindow(dialog) && !s->ended) {
        // The null window filter takes messages for all of the thread's windows, so the others
        // keep working while the dialog is open.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ReportUnanswered(dialog);
            EndDialog(dialog, IDCANCEL);
            break;
        }
        if (msg.message == WM_QUIT) {
            // The quit belongs to the loop outside.
            PostQuitMessage(static_cast<int>(msg.wParam));
            // PM_REMOVE has already taken the quit off the queue, so it was posted again with its
            // exit code. Leaving the loop at once keeps this loop from picking it up a second
            // time.
            EndDialog(dialog, IDCANCEL);
            break;
        }
        // IsDialogMessageW dispatches what it accepts, so only the messages it refuses, such as
        // those of other windows, are dispatched here.
        if (!IsDialogMessageW(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // A dialog destroyed without EndDialog has no result and counts as cancelled.
    INT_PTR result = s->ended ? s->result : IDCANCEL;
    // EndDialog has normally enabled the owner and cleared this field. The branch serves a dialog
    // that was destroyed directly, whose owner would otherwise stay disabled.
    if (s->disabledOwner && IsWindow(s->disabledOwner)) EnableWindow(s->disabledOwner, TRUE);
    s->disabledOwner = nullptr;
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

// A child window is replaced by its top-level window, because disabling only the child would leave
// the rest of that window open to input.
HWND ModalOwner(HWND parent) {
    if (!parent) return nullptr;
    HWND root = GetAncestor(parent, GA_ROOT);
    return root ? root : parent;
}

}  // namespace
}  // namespace dialogs
}  // namespace win32::detail

using namespace win32::detail::dialogs;

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, LPCDLGTEMPLATEW hDialogTemplate, HWND hWndParent,
                                DLGPROC lpDialogFunc, LPARAM dwInitParam) {
    HWND owner = ModalOwner(hWndParent);
    HWND dialog = CreateDialogFromTemplate(hInstance, hDialogTemplate, TemplateBound(hDialogTemplate), owner,
                                           lpDialogFunc, dwInitParam, true);
    // -1 tells a failed creation apart from a result passed to EndDialog, provided the dialog does
    // not use -1 itself.
    if (!dialog) return -1;
    return RunModal(dialog, owner);
}

INT_PTR DialogBoxParamW(HINSTANCE hInstance, LPCWSTR lpTemplateName, HWND hWndParent, DLGPROC lpDialogFunc,
                        LPARAM dwInitParam) {
    const void* block = nullptr;
    std::size_t size = 0;
    if (!FindDialogResource(hInstance, lpTemplateName, block, size)) return -1;
    HWND owner = ModalOwner(hWndParent);
    HWND dialog = CreateDialogFromTemplate(hInstance, block, size, owner, lpDialogFunc, dwInitParam, true);
    if (!dialog) return -1;
    return RunModal(dialog, owner);
}

// Only marks and hides the dialog. RunModal sees the mark at its next loop test and destroys the
// window there, so a dialog procedure may call this and go on using its handle. A second call
// replaces the result.
BOOL EndDialog(HWND hDlg, INT_PTR nResult) {
    DialogPtr s = FindDialog(hDlg);
    if (!s) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    s->ended = true;
    s->result = nResult;
    // The owner comes back first, so that it can take the activation the dialog gives up.
    if (s->disabledOwner && IsWindow(s->disabledOwner)) EnableWindow(s->disabledOwner, TRUE);
    // Cleared so that RunModal does not enable the owner again after other code may have disabled
    // it for a new purpose.
    s->disabledOwner = nullptr;
    ShowWindow(hDlg, SW_HIDE);
    return TRUE;
}
