// The up-down control's arithmetic, free of windows: stepping within a range (which may run
// either way), wrapping, and the buddy's text in base 10 (with thousands separators) or 16.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win32/base_types.h"
#include "win32/updown.h"

namespace win32::detail::updown {

// The range as set: "up" moves toward maximum, also when it is the smaller bound.
struct Range {
    int minimum = 100;
    int maximum = 0;
};

// The change a press proposes: the increment toward the maximum (up) or the minimum.
int ProposedDelta(const Range& r, bool up, int increment);
// The position after the change: beyond the range it wraps to the other end with wrap, and
// stops at the bound otherwise. Computed in 64 bits so a wide range cannot overflow.
int Step(const Range& r, int position, int delta, bool wrap);
int Clamp(const Range& r, int position);

std::u16string Format(int value, int base, bool thousands);
// nullopt when the text is no number of the base (separators are allowed in base 10, "0x"
// in base 16).
std::optional<int> Parse(const std::u16string& text, int base);

// The increment for a press held this many milliseconds.
int AcceleratedIncrement(const std::vector<UDACCEL>& accel, DWORD heldMs);
std::vector<UDACCEL> DefaultAcceleration();

}  // namespace win32::detail::updown
