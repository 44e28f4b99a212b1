// The animation control: clips opened from "AVI" resources of a module (what each control
// opened), sizing to the clip, frames at the clip's rate on the manual clock, play ranges and
// repeats with their notifications, closing, and the transparent colour showing the parent's
// WM_CTLCOLORSTATIC brush.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/controls/animate/avi_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/animate.h"
#include "win32/detail/animate_class.h"
#include "win32/gdi_objects.h"
#include "win32/modules.h"
#include "win32/user.h"
#include "win32/window_classes.h"

namespace {

using avitest::Bytes;
using win32::detail::AnimateOpenedOf;

constexpr WORD kClipId = 300;
constexpr int kControlId = 40;

// The window procedure is a free function and cannot reach the fixture, so what it records and the
// brush it hands out are globals, reset in SetUp.
std::vector<WORD> g_notes;
HBRUSH g_background = nullptr;

// Keeps the notification code, the high word of wParam, for the control with the tests' id, and
// offers the brush only when a test has set one. WM_COMMAND still goes on to DefWindowProcW.
LRESULT CALLBACK ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND && LOWORD(wParam) == kControlId) g_notes.push_back(HIWORD(wParam));
    if (msg == WM_CTLCOLORSTATIC && g_background) return reinterpret_cast<LRESULT>(g_background);
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Three frames of 4 x 2: each shows its number's colour at the bottom left; the top row is the
// key colour (index 0, teal) but for one blue pixel.
Bytes ThreeFrameClip() {
    avitest::Clip c;
    c.palette = {0x008080, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Seven frames take 999.999 ms, so a clock at 1000 ms has just reached the seventh change of
    // frame.
    c.microsecondsPerFrame = 142857;
    // For n = 2 the bottom row is 2 2 4 4, green green white white, and the top row 0 0 3 0, with
    // its blue pixel at x = 2.
    for (BYTE n = 1; n <= 3; ++n) c.frames.push_back(avitest::KeyFrame({{n, n, 4, 4}, {0, 0, 3, 0}}));
    return c.Build();
}

class AnimateControlTest : public PlatformTest {
protected:
    // Declared before resources, whose initialiser uses it; members are initialised in the order
    // of declaration.
    Bytes clip = ThreeFrameClip();
    // The same clip is stored by number and by name, and 301 holds three bytes that are no clip,
    // for the refusal test.
    Bytes resources = avitest::AviResources().Add(kClipId, clip).Add(u"PUMP", clip).Add(301, Bytes{1, 2, 3}).bytes();
    HWND parent = nullptr;

    void SetUp() override {
        PlatformTest::SetUp();
        g_notes.clear();
        g_background = nullptr;
        // Time stands still from here on except when Wait moves it, so frame changes can be tested
        // to the millisecond.
        qvtest::InstallManualClock(1000);
        qvtest::SetHostResources(resources.data(), resources.size());
        WNDCLASSW wc{};
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = u"AnimateParent";
        RegisterClassW(&wc);
        parent = CreateWindowExW(0, u"AnimateParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    void TearDown() override {
        // A test that sets the brush leaves it to be deleted here.
        if (g_background) DeleteObject(g_background);
        g_background = nullptr;
        // The image was handed over as a pointer into a member, so it is withdrawn before the
        // fixture is destroyed.
        qvtest::SetHostResources(nullptr, 0);
        PlatformTest::TearDown();
    }
    // The default 30 x 20 is larger than the clip's 4 x 2, so sizing to the clip and centring
    // within the control give different results. The control id travels in the menu argument, as
    // for any child window.
    HWND Make(DWORD style, int w = 30, int h = 20) {
        return CreateWindowExW(0, ANIMATE_CLASSW, u"", WS_CHILD | WS_VISIBLE | style, 10, 10, w, h, parent,
                               reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kControlId)), nullptr, nullptr);
    }
    static HINSTANCE Exe() { return GetModuleHandleW(nullptr); }
    // With no clip open this gives -1, which no frame number equals.
    static int Frame(HWND a) { return AnimateOpenedOf(a) ? AnimateOpenedOf(a)->frame : -1; }
    static qvtest::Image Shot(HWND a) {
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(a, true);
    }
    // Moving the clock alone shows nothing: the pump lets the timers that have come due be
    // handled.
    void Wait(ULONGLONG ms) {
        qvtest::AdvanceClock(ms);
        qvtest::PumpUntilIdle();
    }
};

TEST_F(AnimateControlTest, OpensAResourceClipAndSizesItselfToIt) {
    HWND a = Make(0);
    EXPECT_FALSE(AnimateOpenedOf(a));
    ASSERT_TRUE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(kClipId)));
    auto opened = AnimateOpenedOf(a);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->module, Exe());
    EXPECT_EQ(opened->resourceId, kClipId);
    EXPECT_EQ(opened->width, 4);
    EXPECT_EQ(opened->height, 2);
    EXPECT_EQ(opened->frameCount, 3);
    EXPECT_EQ(opened->microsecondsPerFrame, 142857u);
    EXPECT_EQ(opened->frame, 0);
    EXPECT_FALSE(opened->playing);
    RECT r{};
    GetClientRect(a, &r);
    EXPECT_EQ(r.right, 4);
    EXPECT_EQ(r.bottom, 2);
    const qvtest::Image shot = Shot(a);
    // Captured rows run from the top, while the clip's rows run bottom-up, so y = 1 is the row
    // with the frame's number colour.
    EXPECT_EQ(shot.At(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(shot.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(shot.At(0, 0), RGB(0, 128, 128));  // the key colour shows without ACS_TRANSPARENT
    EXPECT_TRUE(g_notes.empty());
}

TEST_F(AnimateControlTest, OpensByNameFromTheWindowsModuleAndRefusesWhatItCannotRead) {
    HWND a = Make(ACS_CENTER);
    ASSERT_TRUE(Animate_Open(a, u"PUMP"));  // no module given: the window's own
    ASSERT_TRUE(AnimateOpenedOf(a));
    EXPECT_EQ(AnimateOpenedOf(a)->resourceName, u"PUMP");
    EXPECT_EQ(AnimateOpenedOf(a)->resourceId, 0);
    RECT r{};
    GetClientRect(a, &r);
    EXPECT_EQ(r.right, 30);  // ACS_CENTER keeps the control's size and centres the frame
    // Centred, the 4 x 2 frame starts at ((30 - 4) / 2, (20 - 2) / 2) = (13, 9). So (13, 10) is
    // its bottom left pixel, red in the first frame, and (12, 10) lies just outside.
    const qvtest::Image shot = Shot(a);
    EXPECT_EQ(shot.At(13, 10), RGB(255, 0, 0));
    EXPECT_EQ(shot.At(12, 10), GetSysColor(COLOR_BTNFACE));

    EXPECT_FALSE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(301)));  // not a clip
    // A failed open also drops the clip that was open before; the control does not go back to
    // "PUMP".
    EXPECT_FALSE(AnimateOpenedOf(a));
    EXPECT_FALSE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(999)));  // no such resource
    EXPECT_FALSE(Animate_OpenEx(a, Exe(), u"NOPE"));
    EXPECT_FALSE(AnimateOpenedOf(a));
}

TEST_F(AnimateControlTest, AutoplayShowsFramesAtTheClipsRateAndLoops) {
    HWND a = Make(ACS_AUTOPLAY);
    ASSERT_TRUE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(kClipId)));
    EXPECT_TRUE(Animate_IsPlaying(a));
    // Nothing has been pumped since the open, so the notification came before Animate_OpenEx
    // returned.
    EXPECT_EQ(g_notes, std::vector<WORD>{ACN_START});
    qvtest::PumpUntilIdle();
    EXPECT_EQ(Frame(a), 0);
    Wait(142);
    EXPECT_EQ(Frame(a), 0);  // a frame lasts 142.857 ms
    Wait(1);
    EXPECT_EQ(Frame(a), 1);
    EXPECT_EQ(Shot(a).At(0, 1), RGB(0, 255, 0));
    // The changes fall at 142.857, 285.714 and 428.571 ms; the waits bring the clock to 143, 286
    // and 429, just past each.
    Wait(143);
    EXPECT_EQ(Frame(a), 2);
    Wait(143);
    EXPECT_EQ(Frame(a), 0);  // again from the start
    // A late timer skips to the frame the time calls for: 1000 ms is seven frames in.
    Wait(1000 - 429);
    // The waits add up to 1000 ms. Counting from the start of play gives frame 7, and 7 % 3 = 1,
    // where adding one frame per timer would give another result.
    EXPECT_EQ(Frame(a), 7 % 3);
    EXPECT_TRUE(Animate_Stop(a));
    EXPECT_FALSE(Animate_IsPlaying(a));
    EXPECT_EQ(g_notes, (std::vector<WORD>{ACN_START, ACN_STOP}));
    Wait(1000);
    EXPECT_EQ(Frame(a), 1);
}

TEST_F(AnimateControlTest, PlaysARangeARepeatCountAndSeeks) {
    HWND a = Make(0);
    ASSERT_TRUE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(kClipId)));
    EXPECT_FALSE(Animate_Play(a, 2, 1, 1));  // backwards
    EXPECT_FALSE(Animate_Play(a, 0, 3, 1));  // past the last frame
    // An end of -1 stands for the last frame, so the range is frames 1 to 2. Played twice it shows
    // 1, 2, 1, 2 and ends after four frame times.
    ASSERT_TRUE(Animate_Play(a, 1, static_cast<UINT>(-1), 2));
    EXPECT_EQ(Frame(a), 1);
    Wait(143);
    EXPECT_EQ(Frame(a), 2);
    Wait(143);
    EXPECT_EQ(Frame(a), 1);
    Wait(143);
    EXPECT_EQ(Frame(a), 2);
    EXPECT_TRUE(Animate_IsPlaying(a));
    Wait(143);  // twice through: it stops on the range's last frame
    EXPECT_EQ(Frame(a), 2);
    EXPECT_FALSE(Animate_IsPlaying(a));
    EXPECT_EQ(g_notes, (std::vector<WORD>{ACN_START, ACN_STOP}));

    g_notes.clear();
    ASSERT_TRUE(Animate_Seek(a, 0));
    EXPECT_EQ(Frame(a), 0);
    EXPECT_FALSE(Animate_IsPlaying(a));
    // Seeking moves to a frame without playing, so it sends neither start nor stop; the list was
    // emptied above to make that visible.
    EXPECT_TRUE(g_notes.empty());
    EXPECT_EQ(Shot(a).At(0, 1), RGB(255, 0, 0));
}

TEST_F(AnimateControlTest, NullClosesTheClip) {
    HWND a = Make(ACS_AUTOPLAY | ACS_CENTER);
    ASSERT_TRUE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(kClipId)));
    // Drops the ACN_START from autoplay, leaving only what closing sends.
    g_notes.clear();
    EXPECT_TRUE(Animate_Close(a));
    EXPECT_FALSE(AnimateOpenedOf(a));
    EXPECT_EQ(g_notes, std::vector<WORD>{ACN_STOP});
    const qvtest::Image shot = Shot(a);
    // This pixel is red while the first frame shows, so the button face colour proves that closing
    // repaints the control.
    EXPECT_EQ(shot.At(13, 10), GetSysColor(COLOR_BTNFACE));
    EXPECT_FALSE(Animate_Play(a, 0, 0, 1));
}

TEST_F(AnimateControlTest, TransparentShowsTheParentsBackgroundForTheFirstFramesTopLeftColour) {
    // This colour is not in the clip's palette, so a pixel that shows it can only come from the
    // parent's brush.
    g_background = CreateSolidBrush(RGB(200, 100, 50));
    HWND a = Make(ACS_TRANSPARENT);
    ASSERT_TRUE(Animate_OpenEx(a, Exe(), MAKEINTRESOURCEW(kClipId)));
    ASSERT_TRUE(AnimateOpenedOf(a));
    EXPECT_TRUE(AnimateOpenedOf(a)->transparent);
    EXPECT_EQ(AnimateOpenedOf(a)->transparentColour, RGB(0, 128, 128));
    const qvtest::Image shot = Shot(a);
    // Only pixels of the key colour give way to the brush, at both ends of the top row; the blue,
    // red and white ones stay as drawn.
    EXPECT_EQ(shot.At(0, 0), RGB(200, 100, 50));
    EXPECT_EQ(shot.At(3, 0), RGB(200, 100, 50));
    EXPECT_EQ(shot.At(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(shot.At(0, 1), RGB(255, 0, 0));
    EXPECT_EQ(shot.At(3, 1), RGB(255, 255, 255));
}

}  // namespace
