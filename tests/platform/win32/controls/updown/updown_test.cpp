// The up-down control: its range and position messages (16 and 32 bits), the buddy's text
// read and written through the buddy's procedure, the parent's veto by UDN_DELTAPOS, the
// steps of a click (wrapping, inverted ranges), the held arrow's acceleration on the manual
// clock, the arrow keys of the buddy, and its classic arrows.
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/user/window_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "win32/commctrl.h"
#include "win32/edit_control.h"
#include "win32/gdi.h"
#include "win32/updown.h"
#include "win32/virtual_keys.h"

namespace {

using namespace window_test;

constexpr int kBuddyId = 5, kSpinId = 6;

// Reads at most 63 characters, more than enough for any number written here.
std::u16string TextOf(HWND h) {
    WCHAR t[64] = {};
    GetWindowTextW(h, t, 64);
    return t;
}

// Puts an edit control and an up-down control side by side in a logged parent and drives them by
// messages, pointer and keys. SetUp makes the parent and the buddy; each test then calls MakeSpin,
// sets the range and acts. Results come back by three paths: the buddy's text, the UDN_DELTAPOS
// values caught by the hook, and the scroll messages in the shared log.
class UpDownTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        parent = Create(WS_POPUP | WS_VISIBLE, 20, 20, 300, 200);
        buddy = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 100, 22, parent,
                                reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kBuddyId)), nullptr, nullptr);
        // The hook answers only UDN_DELTAPOS sent to this parent and returns nullopt for
        // everything else. It captures the fixture, so it is valid only while the fixture lives.
        TheLog().hook = [this](HWND h, UINT msg, WPARAM, LPARAM l) -> std::optional<LRESULT> {
            if (h == parent && msg == WM_NOTIFY) {
                // NMUPDOWN begins with an NMHDR, so hdr.code can be read before the kind of
                // notification is known. The other fields are used only once it matches.
                auto* nm = reinterpret_cast<NMUPDOWN*>(l);
                if (nm->hdr.code == UDN_DELTAPOS) {
                    // iPos is the position before the step, so a click from 5 upward is recorded
                    // as {5, 1}.
                    deltas.push_back({nm->iPos, nm->iDelta});
                    return veto ? 1 : 0;
                }
            }
            return std::nullopt;
        };
    }
    // Places the control against the buddy's right edge, at 10 + 100. With UDS_AUTOBUDDY it must
    // find the buddy by itself, so the message is left out. Tests that call this in a loop destroy
    // the previous control first.
    HWND MakeSpin(DWORD style) {
        spin = CreateWindowExW(0, UPDOWN_CLASSW, u"", WS_CHILD | WS_VISIBLE | style, 110, 10, 16, 22, parent,
                               reinterpret_cast<HMENU>(static_cast<LONG_PTR>(kSpinId)), nullptr, nullptr);
        if (!(style & UDS_AUTOBUDDY)) SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
        return spin;
    }
    // Aims three pixels inside the top or bottom edge, well within either half of a vertical
    // control, and leaves the button down. A Release() must follow, or the arrow stays held.
    void Press(bool up) {
        RECT r{};
        GetWindowRect(spin, &r);
        int y = up ? r.top + 3 : r.bottom - 3;
        qvtest::MovePointer((r.left + r.right) / 2, y);
        qvtest::ButtonDown();
        qvtest::PumpUntilIdle();
    }
    void Release() {
        qvtest::ButtonUp();
        qvtest::PumpUntilIdle();
    }
    void Click(bool up) {
        Press(up);
        Release();
    }
    // The codes of both scroll messages in the order they arrived. Entries for other windows are
    // skipped, because the log is shared.
    std::vector<WORD> ScrollCodes() const {
        std::vector<WORD> out;
        for (const Entry& e : TheLog().entries)
            if (e.hwnd == parent && (e.msg == WM_VSCROLL || e.msg == WM_HSCROLL)) out.push_back(LOWORD(e.wParam));
        return out;
    }

    HWND parent = nullptr, buddy = nullptr, spin = nullptr;
    std::vector<std::pair<int, int>> deltas;
    bool veto = false;
};

TEST_F(UpDownTest, RangeAndPositionMessagesIn16And32Bits) {
    MakeSpin(0);
    // The default range runs from 100 down to 0: up goes toward 0.
    EXPECT_EQ(SendMessageW(spin, UDM_GETRANGE, 0, 0), MAKELONG(0, 100));
    SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(-100000), 100000);
    int lo = 0, hi = 0;
    SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(lo, -100000);
    EXPECT_EQ(hi, 100000);
    // Setting a position returns the one before it, here the initial 0.
    EXPECT_EQ(SendMessageW(spin, UDM_SETPOS32, 0, 70000), 0);
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 70000);
    // Outside the range: the nearest bound.
    SendMessageW(spin, UDM_SETPOS32, 0, 500000);
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 100000);
    SendMessageW(spin, UDM_SETRANGE, 0, MAKELPARAM(50, static_cast<WORD>(-50)));
    // The old position, 100000, comes back as 50 because it lies above the new range. The casts to
    // short restore the sign: -20 travels as 65516 in a 16-bit word.
    EXPECT_EQ(static_cast<short>(LOWORD(SendMessageW(spin, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(-20), 0)))), 50);
    EXPECT_EQ(static_cast<short>(LOWORD(SendMessageW(spin, UDM_GETPOS, 0, 0))), -20);
    // Base: 10 and 16 only.
    EXPECT_EQ(SendMessageW(spin, UDM_SETBASE, 16, 0), 10);
    // A refused base returns 0 and changes nothing, so the next line still finds 16.
    EXPECT_EQ(SendMessageW(spin, UDM_SETBASE, 8, 0), 0);
    EXPECT_EQ(SendMessageW(spin, UDM_GETBASE, 0, 0), 16);
    // Acceleration: the default table, replaced.
    UDACCEL table[4]{};
    // The answer is the number of entries in the control's table, not the room offered.
    EXPECT_EQ(SendMessageW(spin, UDM_GETACCEL, 4, reinterpret_cast<LPARAM>(table)), 3);
    EXPECT_EQ(table[0].nInc, 1u);
    UDACCEL mine[] = {{0, 2}, {1, 10}};
    EXPECT_TRUE(SendMessageW(spin, UDM_SETACCEL, 2, reinterpret_cast<LPARAM>(mine)));
    // With no room given, the message only reports how many entries there are.
    EXPECT_EQ(SendMessageW(spin, UDM_GETACCEL, 0, 0), 2);
    EXPECT_FALSE(SendMessageW(spin, UDM_SETACCEL, 0, 0));
}

TEST_F(UpDownTest, TheBuddysTextIsWrittenInTheBaseAndReadBack) {
    // Base 10 groups digits by thousands unless told not to. Base 16 is padded to at least four
    // digits, so 255 becomes 0x00FF while 0x12345 keeps its five.
    struct Case {
        DWORD style;
        int base;
        int pos;
        std::u16string text;
    } cases[] = {
        {UDS_SETBUDDYINT, 10, 12345, u"12,345"},
        {UDS_SETBUDDYINT, 10, -1234567, u"-1,234,567"},
        {UDS_SETBUDDYINT | UDS_NOTHOUSANDS, 10, 12345, u"12345"},
        {UDS_SETBUDDYINT, 16, 255, u"0x00FF"},
        {UDS_SETBUDDYINT, 16, 0x12345, u"0x12345"},
        {0, 10, 12345, u""},  // without UDS_SETBUDDYINT the buddy is left alone
    };
    for (const Case& c : cases) {
        MakeSpin(c.style);
        // Wide enough for every case; a narrower range would clamp the positions and change the
        // expected texts.
        SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(-10000000), 10000000);
        SendMessageW(spin, UDM_SETBASE, static_cast<WPARAM>(c.base), 0);
        // Clears what the previous case wrote, so that the last case can show an untouched buddy.
        SetWindowTextW(buddy, u"");
        SendMessageW(spin, UDM_SETPOS32, 0, c.pos);
        EXPECT_EQ(TextOf(buddy), c.text) << c.pos;
        if (c.style) {
            // Read back through the buddy: the separators and "0x" are understood.
            SendMessageW(spin, UDM_SETPOS32, 0, 0);
            SetWindowTextW(buddy, c.text.c_str());
            // Starts as TRUE to show that a successful reading clears it. The position was moved
            // to 0 just before, so the value can only come from the buddy's text.
            BOOL error = TRUE;
            EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), c.pos);
            EXPECT_FALSE(error);
        }
        DestroyWindow(spin);
    }
}

TEST_F(UpDownTest, AnUnreadableBuddySetsTheHighWordAndKeepsThePosition) {
    MakeSpin(UDS_SETBUDDYINT);
    SendMessageW(spin, UDM_SETRANGE32, 0, 100);
    SendMessageW(spin, UDM_SETPOS32, 0, 42);
    // Starts like a number but is not one, so the whole text must be rejected instead of being
    // read as 4.
    SetWindowTextW(buddy, u"4x2");
    LRESULT r = SendMessageW(spin, UDM_GETPOS, 0, 0);
    EXPECT_NE(HIWORD(r), 0);
    EXPECT_EQ(LOWORD(r), 42);
    BOOL error = FALSE;
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&error)), 42);
    EXPECT_TRUE(error);
}

// Each case makes one click and checks the step the parent was asked about, the resulting
// position, the text and the scroll messages. The direction follows the bounds: with 100 and 0, up
// moves toward 0 and the delta is negative.
TEST_F(UpDownTest, AClickStepsTowardTheBoundItNamesWrapsOrStopsAndTellsTheParent) {
    struct Case {
        int minimum, maximum, start;
        DWORD style;
        bool up;
        int delta, after;
    } cases[] = {
        {0, 10, 5, 0, true, 1, 6},
        {0, 10, 5, 0, false, -1, 4},
        {0, 10, 10, 0, true, 1, 10},        // stops at the bound
        {0, 10, 10, UDS_WRAP, true, 1, 0},  // wraps to the other end
        {0, 10, 0, UDS_WRAP, false, -1, 10},
        {100, 0, 50, 0, true, -1, 49},                                    // up toward the maximum, the smaller bound
        {INT32_MIN, INT32_MAX, INT32_MAX, UDS_WRAP, true, 1, INT32_MIN},  // no overflow
    };
    for (const Case& c : cases) {
        // Without separators the buddy's text can be compared directly with std::to_string.
        MakeSpin(UDS_SETBUDDYINT | UDS_NOTHOUSANDS | c.style);
        // Going through UINT passes the 32 bits of a negative minimum without extending the sign
        // into the upper half of WPARAM.
        SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(static_cast<UINT>(c.minimum)), c.maximum);
        SendMessageW(spin, UDM_SETPOS32, 0, c.start);
        deltas.clear();
        TheLog().entries.clear();
        Click(c.up);
        ASSERT_EQ(deltas.size(), 1u) << c.start;
        // The parent hears the step asked for, not the one that results: at 10 in a range of 0 to
        // 10 it is still told {10, 1}, although the position stays at 10.
        EXPECT_EQ(deltas[0], std::make_pair(c.start, c.delta));
        EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), c.after) << c.start;
        // The digits and the minus sign are plain ASCII, so copying them one by one into 16-bit
        // characters gives the same text.
        EXPECT_EQ(TextOf(buddy), std::u16string(std::u16string(u"") + [&] {
                      std::string s = std::to_string(c.after);
                      return std::u16string(s.begin(), s.end());
                  }()));
        // The position is sent on the press and the end on the release, even when the click
        // changed nothing.
        EXPECT_EQ(ScrollCodes(), (std::vector<WORD>{SB_THUMBPOSITION, SB_ENDSCROLL}));
        DestroyWindow(spin);
    }
}

TEST_F(UpDownTest, TheParentsVetoKeepsPositionAndText) {
    MakeSpin(UDS_SETBUDDYINT);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    SendMessageW(spin, UDM_SETPOS32, 0, 3);
    veto = true;
    TheLog().entries.clear();
    Click(true);
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 3);
    EXPECT_EQ(TextOf(buddy), u"3");
    // A refused step sends no position, but releasing the button still ends the scroll.
    EXPECT_EQ(ScrollCodes(), std::vector<WORD>{SB_ENDSCROLL});
}

TEST_F(UpDownTest, AHeldArrowRepeatsOnTheClockAndAccelerates) {
    // Installed before the control exists, so all its repeat timing runs on this clock.
    qvtest::InstallManualClock(1000);
    MakeSpin(UDS_SETBUDDYINT);
    // High enough that the growing steps never reach the bound, which would hide the acceleration.
    SendMessageW(spin, UDM_SETRANGE32, 0, 100000);
    Press(true);
    // The press itself makes the first step, before any timer has run.
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 1);
    qvtest::AdvanceClock(500);  // the first repeat
    qvtest::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 2);
    // The clock moves in small parts with a pump after each, so every repeat is handled in turn.
    // 500 ms and 20 times 100 ms make 2.5 s.
    for (int i = 0; i < 20; ++i) {  // 2.5 s held: steps of 5
        qvtest::AdvanceClock(100);
        qvtest::PumpUntilIdle();
    }
    // Measured anew before a single further repeat, so the check sees one step and not the sum of
    // those made on the way.
    int at = static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
    qvtest::AdvanceClock(100);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), at + 5);
    // From 2.6 s another 3 s bring the hold to 5.6 s, beyond the last threshold of the default
    // table.
    for (int i = 0; i < 30; ++i) {  // past 5 s: steps of 20
        qvtest::AdvanceClock(100);
        qvtest::PumpUntilIdle();
    }
    at = static_cast<int>(SendMessageW(spin, UDM_GETPOS32, 0, 0));
    qvtest::AdvanceClock(100);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), at + 20);
    Release();
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), at + 20);  // no more after the release
}

TEST_F(UpDownTest, AutoBuddyAlignRightAndTheBuddysArrowKeys) {
    MakeSpin(UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)), buddy);
    RECT b{}, s{};
    GetWindowRect(buddy, &b);
    GetWindowRect(spin, &s);
    EXPECT_EQ(s.left, b.right - 2);  // against the buddy's right edge, over its border
    EXPECT_EQ(s.bottom - s.top, b.bottom - b.top);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    // The keys go to the edit control and not to the spin, so this works only because
    // UDS_ARROWKEYS makes the spin listen to its buddy.
    SetFocus(buddy);
    qvtest::PressKey(VK_UP);
    qvtest::PressKey(VK_UP);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(TextOf(buddy), u"2");
    qvtest::PressKey(VK_DOWN);
    qvtest::PumpUntilIdle();
    EXPECT_EQ(TextOf(buddy), u"1");
}

TEST_F(UpDownTest, AHorizontalControlStepsUpByItsRightArrowAndSendsHorizontalScrolls) {
    MakeSpin(UDS_SETBUDDYINT | UDS_HORZ);
    // Wider than it is high, so that the two arrows lie side by side with room to click each.
    SetWindowPos(spin, nullptr, 110, 10, 32, 16, SWP_NOZORDER);
    SendMessageW(spin, UDM_SETRANGE32, 0, 10);
    TheLog().entries.clear();
    RECT r{};
    GetWindowRect(spin, &r);
    // Two clicks on the right arrow and one on the left: 0, 1, 2 and back to 1.
    for (int x : {r.right - 4, r.right - 4, r.left + 4}) {
        qvtest::ClickAt(x, (r.top + r.bottom) / 2);
        qvtest::PumpUntilIdle();
    }
    EXPECT_EQ(TextOf(buddy), u"1");
    int horizontal = 0, vertical = 0;
    for (const Entry& e : TheLog().entries)
        if (e.hwnd == parent) horizontal += e.msg == WM_HSCROLL, vertical += e.msg == WM_VSCROLL;
    EXPECT_EQ(horizontal, 6);  // a position and an end for each click
    EXPECT_EQ(vertical, 0);
}

TEST_F(UpDownTest, ItDrawsTwoClassicArrowButtonsThePressedOneSunk) {
    MakeSpin(UDS_SETBUDDYINT);
    qvtest::PumpUntilIdle();
    qvtest::Image idle = qvtest::CaptureWindow(spin);
    ASSERT_EQ(idle.width, 16);
    // Each half is a raised button: light top-left edge, dark bottom-right, an arrow glyph.
    EXPECT_EQ(idle.At(0, 0), GetSysColor(COLOR_3DLIGHT));
    // The control is 22 pixels high, so each half has 11 rows and row 10 is the bottom edge of the
    // upper button.
    EXPECT_EQ(idle.At(15, 10), GetSysColor(COLOR_3DDKSHADOW));
    // Looks for at least one pixel in the text colour between top and bottom, with bottom left
    // out. The two ranges used below stay inside the edges of their own half.
    auto hasText = [](const qvtest::Image& im, int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < im.width; ++x)
                if (im.At(x, y) == GetSysColor(COLOR_BTNTEXT)) return true;
        return false;
    };
    EXPECT_TRUE(hasText(idle, 2, 9));
    EXPECT_TRUE(hasText(idle, 13, 20));
    Press(true);
    qvtest::Image pressed = qvtest::CaptureWindow(spin);
    EXPECT_NE(pressed.At(0, 0), idle.At(0, 0));  // the up half sunk
    // The bottom-right part belongs to the other button, which must look the same while the upper
    // one is held.
    EXPECT_EQ(pressed.At(15, 20), idle.At(15, 20));
    // Ends the press before the window goes away, so no held button is left for the next test.
    Release();
}

}  // namespace
