// The per-window state of an up-down control.
#pragma once

#include <vector>

#include "updown_model.h"
#include "win32/base_types.h"

namespace win32::detail::updown {

enum class Part { None, Up, Down };

struct State {
    HWND hwnd = nullptr;
    Range range;
    int position = 0;
    int base = 10;
    HWND buddy = nullptr;
    WNDPROC buddyProc = nullptr;  // the buddy's procedure before UDS_ARROWKEYS subclassed it
    std::vector<UDACCEL> accel = DefaultAcceleration();
    Part pressed = Part::None;
    Part hot = Part::None;  // the pressed part while the pointer is over it
    DWORD pressedAt = 0;
    bool repeating = false;
};

DWORD Style(const State& s);
// The part of the client area at the point: the up arrow is the top (right with UDS_HORZ).
Part PartAt(const State& s, POINT client);
RECT PartRect(const State& s, Part part);
void Paint(State& s, HDC hdc);
// One step from the arrow: reads the buddy, asks the parent, steps, writes the buddy and
// sends the scroll message. false when the parent vetoed it.
bool StepOnce(State& s, bool up, int increment);
// The position after reading the buddy's text; error when the text is no number.
int ReadBuddy(State& s, bool& error);
void WriteBuddy(State& s);
void SetBuddy(State& s, HWND buddy);
void ReleaseBuddy(State& s);

}  // namespace win32::detail::updown
