// Opening, closing and emptying the clipboard, and who has it.
#include "clipboard_store.h"
#include "win32/clipboard.h"
#include "win32/detail/window_registry.h"
#include "win32/error_codes.h"
#include "win32/messages.h"
#include "win32/process_thread.h"

using win32::detail::clipboard::Store;
using win32::detail::clipboard::TheStore;

BOOL OpenClipboard(HWND hWndNewOwner) {
    if (hWndNewOwner && !win32::detail::WindowOrError(hWndNewOwner)) return FALSE;
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    // Called for its side effect: it drops an open state left by a destroyed window, which would
    // otherwise block every later open.
    win32::detail::clipboard::OpenByCaller(s);
    DWORD thread = GetCurrentThreadId();
    // The same thread may open again with the same window. Opens are not counted, so a single
    // CloseClipboard ends them all.
    if (s.open && (s.openThread != thread || s.openWindow != hWndNewOwner)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    s.open = true;
    s.openWindow = hWndNewOwner;
    s.openThread = thread;
    return TRUE;
}

BOOL CloseClipboard() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    if (!win32::detail::clipboard::OpenByCaller(s)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return FALSE;
    }
    // Entries and owner stay as they are, so the data outlives the close and promises can still be
    // rendered.
    s.open = false;
    s.openWindow = nullptr;
    s.openThread = 0;
    return TRUE;
}

BOOL EmptyClipboard() {
    Store& s = TheStore();
    HWND previous;
    {
        std::lock_guard lock(s.mutex);
        if (!win32::detail::clipboard::OpenByCaller(s)) {
            SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
            return FALSE;
        }
        previous = win32::detail::clipboard::LiveOwner(s);
    }
    // The previous owner frees what it keeps for the data (private formats) first.
    if (previous) SendMessageW(previous, WM_DESTROYCLIPBOARD, 0, 0);
    // The lock was released for the message because the window's handler may call clipboard
    // functions that take it.
    std::lock_guard lock(s.mutex);
    win32::detail::clipboard::ClearEntries(s);
    // This is null when the clipboard was opened without a window, and then nobody is asked to
    // render promised data.
    s.owner = s.openWindow;
    ++s.sequence;
    return TRUE;
}

HWND GetClipboardOwner() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return win32::detail::clipboard::LiveOwner(s);
}

HWND GetOpenClipboardWindow() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    win32::detail::clipboard::OpenByCaller(s);
    // Null can mean either that the clipboard is closed or that it was opened without a window.
    return s.open ? s.openWindow : nullptr;
}

DWORD GetClipboardSequenceNumber() {
    Store& s = TheStore();
    std::lock_guard lock(s.mutex);
    return s.sequence;
}
