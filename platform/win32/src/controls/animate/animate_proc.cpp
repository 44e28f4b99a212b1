// The window procedure of the animation control. A clip is opened from a module's "AVI"
// resource (its bytes are copied, so the module may go), shown from its first frame and
// played by a window timer at the clip's rate on the platform clock. The frame shown follows
// the time since play began, so a late timer skips frames instead of slowing the clip down.
// Under ACS_TRANSPARENT the first frame's top-left colour lets the background through: the
// brush the parent answers to WM_CTLCOLORSTATIC.
#include <algorithm>
#include <memory>
#include <vector>

#include "../common/state_registry.h"
#include "../common/state_window_proc.h"
#include "win32/detail/bitmap_pixels.h"
#include "win32/animate.h"
#include "win32/bitmaps.h"
#include "win32/detail/animate_class.h"
#include "win32/detail/avi_clip.h"
#include "win32/detail/platform_state.h"
#include "win32/device_context.h"
#include "win32/drawing.h"
#include "win32/gdi_objects.h"
#include "win32/gdi_types.h"
#include "win32/kernel_time.h"
#include "win32/messages.h"
#include "win32/painting.h"
#include "win32/raster_ops.h"
#include "win32/resources.h"
#include "win32/timers.h"
#include "win32/window_dcs.h"
#include "win32/window_position.h"
#include "win32/window_relations.h"
#include "win32/window_styles.h"
#include "win32/windows_core.h"

namespace win32::detail::animate {

// Per-window state. `file` and `clip` belong together: the clip's frames are offsets and sizes
// into `file`, so one can't be replaced without the other. `opened` is the record handed out by
// AnimateOpenedOf, and the functions that change the frame or the play state update it as well.
struct State {
    HWND hwnd = nullptr;
    std::vector<BYTE> file;
    std::optional<avi::Clip> clip;
    AnimateOpened opened;
    // One palette index per pixel, width * height of them, rows bottom-up. It must persist between
    // frames, because run-length frames only code changes on it.
    std::vector<BYTE> indices;  // the decoded frame
    // -1 while no frame is held; Paint then draws the background alone.
    int decoded = -1;           // its number
    bool playing = false;
    // Both ends are included, so from 2 to 4 is three frames.
    int from = 0, to = 0;
    // Times to play the range; 0xFFFFFFFF plays until stopped.
    UINT repeat = 0;
    ULONGLONG started = 0;
};

namespace {

ResetRegistration g_reset(reset_order::Windows, &ResetStatesOf<State>);

constexpr UINT_PTR kPlayTimer = 1;

DWORD Style(const State& s) { return static_cast<DWORD>(GetWindowLongPtrW(s.hwnd, GWL_STYLE)); }

// Sent, not posted: the parent's handler runs before this returns and may send messages back to
// the control, so callers finish their own state changes first.
void Notify(const State& s, WORD code) {
    HWND parent = GetParent(s.hwnd);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetWindowLongPtrW(s.hwnd, GWLP_ID));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(s.hwnd));
}

// Decodes up to frame n: onward from the frame held, or again from the first.
void ShowFrame(State& s, int n) {
    if (!s.clip || n == s.decoded) return;
    if (n < s.decoded || s.decoded < 0) {
        std::fill(s.indices.begin(), s.indices.end(), BYTE{0});
        s.decoded = -1;
    }
    while (s.decoded < n) {
        ++s.decoded;
        avi::DecodeFrame(*s.clip, s.file, static_cast<std::size_t>(s.decoded), s.indices);
    }
    s.opened.frame = n;
    InvalidateRect(s.hwnd, nullptr, FALSE);
}

// `playing` is cleared before the notification, so an ACM_STOP sent from the parent's handler
// finds nothing to do.
void Stop(State& s, bool notify) {
    if (!s.playing) return;
    s.playing = false;
    s.opened.playing = false;
    KillTimer(s.hwnd, kPlayTimer);
    if (notify) Notify(s, ACN_STOP);
}

void Close(State& s) {
    // Stopping comes first, so ACN_STOP goes out while the clip is still open.
    Stop(s, true);
    s.clip.reset();
    s.file.clear();
    s.indices.clear();
    s.decoded = -1;
    s.opened = AnimateOpened{};
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// The timer is set for the millisecond at which the next frame is due.
void ArmTimer(State& s, ULONGLONG elapsedMs, ULONGLONG steps) {
    const ULONGLONG dueUs = (steps + 1) * s.clip->microsecondsPerFrame;
    // Rounded up, or the timer could fire just before the frame is due. With 66667 us a frame, 100
    // ms elapsed and 1 step, the next frame is due at 133334 us, so 134 ms, and the wait is 34 ms.
    const ULONGLONG dueMs = (dueUs + 999) / 1000;
    const ULONGLONG wait = dueMs > elapsedMs ? dueMs - elapsedMs : 1;
    // Setting the same id again replaces the timer, so each frame gets its own wait.
    SetTimer(s.hwnd, kPlayTimer, static_cast<UINT>(std::min<ULONGLONG>(wait, 0x7FFFFFFF)), nullptr);
}

void Advance(State& s) {
    // A WM_TIMER already queued can still arrive after KillTimer.
    if (!s.playing || !s.clip) return;
    const ULONGLONG elapsedMs = GetTickCount64() - s.started;
    const ULONGLONG steps = elapsedMs * 1000ull / s.clip->microsecondsPerFrame;
    const ULONGLONG length = static_cast<ULONGLONG>(s.to - s.from + 1);
    // `steps` counts whole frame periods since the start. For frames 2 to 4 played twice, step 5
    // shows frame 4 and step 6 ends the play, leaving frame 4 up.
    if (s.repeat != 0xFFFFFFFFu && steps >= length * s.repeat) {
        ShowFrame(s, s.to);
        Stop(s, true);
        return;
    }
    // For frames 2 to 4, step 7 gives 2 + 7 % 3 = frame 3.
    ShowFrame(s, s.from + static_cast<int>(steps % length));
    ArmTimer(s, elapsedMs, steps);
}

BOOL Play(State& s, UINT repeat, int from, int to) {
    if (!s.clip) return FALSE;
    const int last = static_cast<int>(s.clip->frames.size()) - 1;
    if (to == 0xFFFF) to = last;
    // Refused before anything is stopped, so a bad range leaves a running play alone.
    if (from > last || to > last || from > to) return FALSE;
    // A restart or a seek ends the earlier play without ACN_STOP.
    Stop(s, false);
    ShowFrame(s, from);
    if (repeat == 0 || (from == to && repeat == 1)) return TRUE;  // a seek
    s.from = from;
    s.to = to;
    s.repeat = repeat;
    s.started = GetTickCount64();
    s.playing = true;
    s.opened.playing = true;
    ArmTimer(s, 0, 0);
    // Last, so a parent that stops or reopens from its handler isn't overridden here.
    Notify(s, ACN_START);
    return TRUE;
}

BOOL Open(State& s, WPARAM wParam, LPARAM lParam) {
    // The old clip goes whatever follows: a null name just closes, and a failed open leaves the
    // control empty.
    Close(s);
    const auto name = reinterpret_cast<LPCWSTR>(lParam);
    if (!name) return TRUE;
    auto module = reinterpret_cast<HINSTANCE>(wParam);
    if (!module) module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(s.hwnd, GWLP_HINSTANCE));
    HRSRC found = FindResourceW(module, name, u"AVI");
    if (!found) return FALSE;
    HGLOBAL loaded = LoadResource(module, found);
    const auto* bytes = static_cast<const BYTE*>(LockResource(loaded));
    const DWORD size = SizeofResource(module, found);
    if (!bytes) return FALSE;
    std::vector<BYTE> file(bytes, bytes + size);
    std::optional<avi::Clip> clip = avi::ReadClip(file);
    if (!clip) return FALSE;

    // Moving the bytes keeps the clip valid, as it refers to them by offset.
    s.file = std::move(file);
    s.clip = std::move(clip);
    s.indices.assign(static_cast<std::size_t>(s.clip->width) * static_cast<std::size_t>(s.clip->height), 0);
    s.decoded = -1;
    AnimateOpened& o = s.opened;
    o.module = module;
    if (IS_INTRESOURCE(name))
        o.resourceId = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    else
        o.resourceName = name;
    o.width = s.clip->width;
    o.height = s.clip->height;
    o.frameCount = static_cast<int>(s.clip->frames.size());
    o.microsecondsPerFrame = s.clip->microsecondsPerFrame;
    // Must come before the colour key below, which is read from the decoded pixels.
    ShowFrame(s, 0);
    o.transparent = (Style(s) & ACS_TRANSPARENT) != 0;
    // The top-left pixel: rows are held bottom-up.
    const DWORD key = s.clip->palette[s.indices[static_cast<std::size_t>(s.clip->height - 1) * s.clip->width]];
    // The palette holds red in the high byte and COLORREF in the low: 0x00FF8000 becomes RGB(255,
    // 128, 0), which is 0x000080FF.
    o.transparentColour = RGB((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF);

    if (!(Style(s) & ACS_CENTER))
        SetWindowPos(s.hwnd, nullptr, 0, 0, s.clip->width, s.clip->height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    if (Style(s) & ACS_AUTOPLAY) Play(s, 0xFFFFFFFFu, 0, 0xFFFF);
    return TRUE;
}

void Paint(const State& s, HDC dc) {
    RECT client{};
    GetClientRect(s.hwnd, &client);
    HWND parent = GetParent(s.hwnd);
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(s.hwnd)))
                        : nullptr;
    // The whole client area is filled on each paint, since WM_ERASEBKGND leaves it untouched.
    FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    if (!s.clip || s.decoded < 0) return;

    const int w = s.clip->width, h = s.clip->height;
    DWORD* out = nullptr;
    HBITMAP frame = CreateTopDownSection(dc, w, h, &out);
    if (!frame) return;
    for (int row = 0; row < h; ++row) {
        // Turns the rows over: with h = 3, output row 0 takes stored row 2.
        const BYTE* in = s.indices.data() + static_cast<std::size_t>(h - 1 - row) * w;
        for (int col = 0; col < w; ++col) out[static_cast<std::size_t>(row) * w + col] = s.clip->palette[in[col]];
    }
    int x = 0, y = 0;
    if (Style(s) & ACS_CENTER) {
        // Negative when the clip is wider than the client area, which crops both sides evenly.
        x = (client.right - w) / 2;
        y = (client.bottom - h) / 2;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, frame);
    if (Style(s) & ACS_TRANSPARENT)
        TransparentBlt(dc, x, y, w, h, memory, 0, 0, w, h, s.opened.transparentColour);
    else
        BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
    // The bitmap has to leave the DC before it can be deleted.
    SelectObject(memory, old);
    DeleteDC(memory);
    DeleteObject(frame);
}

// An empty result means the message isn't fully handled here.
std::optional<LRESULT> Handle(State& s, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case ACM_OPENW: return Open(s, wParam, lParam);
    case ACM_OPENA: return FALSE;  // narrow names are not supported
    case ACM_PLAY:
        // The words are unsigned, so a `to` of -1 arrives as 0xFFFF, which Play takes as the last
        // frame.
        return Play(s, static_cast<UINT>(wParam), static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
    case ACM_STOP: Stop(s, true); return TRUE;
    case ACM_ISPLAYING: return s.playing ? TRUE : FALSE;
    case WM_TIMER:
        if (wParam != kPlayTimer) break;
        Advance(s);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // A DC passed in wParam is the sender's: it is drawn on without BeginPaint and EndPaint.
        HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(s.hwnd, &ps);
        Paint(s, dc);
        if (!wParam) EndPaint(s.hwnd, &ps);
        return 0;
    }
    case WM_DESTROY: Stop(s, false); break;
    default: break;
    }
    return std::nullopt;
}

}  // namespace
}  // namespace win32::detail::animate

namespace win32::detail {

LRESULT AnimateWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return StateWindowProc<animate::State>(hwnd, msg, wParam, lParam, &animate::Handle);
}

// Returns a copy, so later frame or play changes need a new call; empty when the window has no
// state or no open clip.
std::optional<AnimateOpened> AnimateOpenedOf(HWND hwnd) {
    auto state = StatesOf<animate::State>().Find(hwnd);
    if (!state || !state->clip) return std::nullopt;
    return state->opened;
}

}  // namespace win32::detail
