// Pumping the user-interface thread's queue while the host is busy.
#pragma once

#include "mfc/cstring.h"
#include "win32/base_types.h"
#include "win32/user_types.h"

// The first of the environment's notification messages, and the one the pump holds back.
inline constexpr UINT WM_AF_NOTIF_FIRST = 0x0400 + 128;
inline constexpr UINT CO_NOTIFICATION = WM_AF_NOTIF_FIRST + 34;
// How long a CO_NOTIFICATION waits before it is dispatched.
inline constexpr DWORD c_nNotificationHoldMs = 150;

// Dispatches the paint messages now due, each window's once (a handler that leaves its
// window invalid would otherwise keep the loop going); leaves every other message queued.
void QvPumpAllPaintMessages();
// Runs the queue until it is empty (TRUE) or a quit request is met (FALSE; the request is
// queued again with its own exit code).
BOOL QvWaitForMessageQueue();
// Waits, without dispatching, until a message of first..last is queued for the window, then
// lets the thread's pump take one message: TRUE. FALSE when the seconds pass first (a
// negative count counts as 0), also when the message comes in the pass that runs out of time.
BOOL QvWaitForMessage(HWND window, UINT firstMessage, UINT lastMessage, int seconds);

// One step of the queue: FALSE when it took the quit request. Drops WM_KICKIDLE, lets the
// framework pre-translate, and holds CO_NOTIFICATION back (with an audit-trail entry).
BOOL QvInternalPumpMessage();
