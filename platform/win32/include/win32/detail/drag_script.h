// What the user does inside drag loops, headless: the testing interface queues steps (inject a
// move, a key or a button, advance the manual clock), and a drag loop that runs out of queued
// messages plays the next one. A loop that runs out of steps as well would wait for ever, so it
// ends as cancelled and is counted. Reset with the windows.
#pragma once

#include <functional>
#include <vector>

#include "win32/base_types.h"
#include "win32/user_types.h"

namespace win32::detail {

using DragStep = std::function<void()>;

void QueueDragSteps(std::vector<DragStep> steps);
// Plays the next queued step; false when none is left.
bool PlayNextDragStep();
// How many steps are still queued.
std::size_t PendingDragSteps();
// Drag loops (the system's and the framework's) record that they ran dry.
void ReportUnansweredDragLoop();
int TakeUnansweredDragLoops();

// The input of a drag loop, shared by the system's loop and the framework's wait before a drag:
// the next mouse or keyboard message is handed back undispatched; everything else (timers,
// painting, posted messages) is dispatched meanwhile. When the queue is empty the next scripted
// step is played. False when nothing is left (the loop was reported unanswered) or on WM_QUIT
// (posted again for the loop outside). With `wake`, it is asked after each message dispatched
// and each step played; when it answers true the call returns true with a WM_NULL message.
bool NextDragInput(MSG& msg, const std::function<bool()>& wake = {});
// The MK_* state (MK_ALT included) of the thread's keys, as of the last message retrieved, and
// of the physical keys now.
DWORD DragKeyState();
DWORD AsyncDragKeyState();
// A hidden window of the calling thread that holds the capture for a drag loop.
HWND CreateDragCaptureWindow();

// OLE's per-thread state, for the functions that require OleInitialize.
bool OleInitializedOnThread();

// The registered target of a window (no reference added), null when it has none.
void* RegisteredDropTarget(HWND hwnd);

}  // namespace win32::detail
