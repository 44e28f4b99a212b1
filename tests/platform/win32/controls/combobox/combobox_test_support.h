// A parent window that records what its combo box sends it, and a fixture that creates combo
// boxes under it, shown on the screen, with a manual clock so clicks never pair up.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/user/control_parent_support.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/combobox.h"
#include "win32/listbox.h"
#include "win32/user.h"

namespace combo_test {

using control_test::Command;

// One WM_CTLCOLOR* request. The window in from is the combo box when it asks for its field and the
// list window when the dropped rows are painted. The hdc belongs to that painting and is not for
// use afterwards.
struct CtlColor {
    UINT msg;
    HDC hdc;
    HWND from;
};

// The lists grow with each message, so a test clears the one it reads just before the step it
// checks. Assigning a fresh Parent resets everything but only drops the brush handle; the test
// that created the brush deletes it.
struct Parent : control_test::OwnerDrawLog {
    std::vector<Command> commands;
    std::vector<CtlColor> ctlColors;
    HBRUSH brush = nullptr;   // the answer to WM_CTLCOLOR*
    // Called for every WM_COMMAND, after it is recorded.
    std::function<void(const Command&)> onCommand;

    // The cast to SHORT makes negative codes comparable: CBN_ERRSPACE travels as 0xFFFF and comes
    // out as -1, not 65535.
    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const Command& c : commands) out.push_back(static_cast<SHORT>(c.code));
        return out;
    }
};

inline Parent& TheParent() {
    static Parent parent;
    return parent;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Parent& p = TheParent();
    switch (msg) {
    case WM_COMMAND: {
        Command c = control_test::CommandOf(wParam, lParam);
        p.commands.push_back(c);
        // The callback gets the local copy, not the stored element, so it may clear the list or
        // send messages that add to it.
        if (p.onCommand) p.onCommand(c);
        return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
        p.ctlColors.push_back(CtlColor{msg, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)});
        // The message stops here, so with no brush set the answer is 0 and DefWindowProcW is not
        // asked for one.
        return reinterpret_cast<LRESULT>(p.brush);
    default:
        // The test is whether an answer exists, not its value: an owner-draw answer of 0 is still
        // returned as it is.
        if (std::optional<LRESULT> answer = p.Record(msg, lParam)) return *answer;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

inline constexpr LPCWSTR kParentClass = u"QvComboParent";
inline constexpr int kComboId = 77;

class ComboTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Reset before the window exists, because creating it already sends messages to
        // ParentProc.
        TheParent() = Parent{};
        qvtest::InstallManualClock(100000);
        ASSERT_NE(control_test::RegisterTestClass(kParentClass, &ParentProc), 0);
        parent = CreateWindowExW(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
        SetActiveWindow(parent);
    }
    void TearDown() override {
        // The reset drops onCommand, which may capture locals of a test body that has already
        // ended, before the base class cleans up.
        TheParent() = Parent{};
        PlatformTest::TearDown();
    }

    // A combo box at (10, 10) of the parent, 120 wide, created 150 tall (the drop-down's room).
    HWND Make(DWORD style, int height = 150) {
        HWND h = CreateWindowExW(0, u"ComboBox", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, 10, 10, 120, height,
                                 parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboId)), nullptr, nullptr);
        // An ASSERT macro needs a function returning void, so a failed creation is reported here
        // and the null handle goes back to the test.
        EXPECT_NE(h, nullptr);
        return h;
    }

    static LRESULT Send(HWND h, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(h, msg, wParam, lParam);
    }
    static LRESULT Add(HWND h, LPCWSTR text) { return Send(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    static void AddAll(HWND h, std::initializer_list<LPCWSTR> texts) {
        // Indexes are ignored: with CBS_SORT a row may land elsewhere than its place in the list
        // given.
        for (LPCWSTR t : texts) Add(h, t);
    }
    static std::u16string ItemText(HWND h, int index) {
        return control_test::ItemText(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, index);
    }
    static std::u16string WindowText(HWND h) {
        WCHAR buf[256] = {};
        int n = GetWindowTextW(h, buf, 256);
        return std::u16string(buf, static_cast<std::size_t>(n));
    }
    static COMBOBOXINFO Info(HWND h) {
        COMBOBOXINFO info{};
        // GetComboBoxInfo fails unless cbSize is set first. The rectangles it fills are in the
        // combo box's client coordinates.
        info.cbSize = sizeof(info);
        EXPECT_TRUE(GetComboBoxInfo(h, &info));
        return info;
    }
    static RECT ScreenRect(HWND h) {
        RECT r{};
        GetWindowRect(h, &r);
        return r;
    }
    // The centre of the drop-down button, in screen coordinates.
    static POINT ButtonPoint(HWND h) {
        RECT b = Info(h).rcButton;
        POINT p{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
        ClientToScreen(h, &p);
        return p;
    }
    // The centre of a row of the dropped list, in screen coordinates.
    static POINT RowPoint(HWND h, int row) {
        HWND list = Info(h).hwndList;
        RECT r{};
        // The item rectangle is in the list's client coordinates, so it is converted through the
        // list, not the combo box. Ask after dropping the list, as the result depends on where the
        // list window then stands.
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(list, &p);
        return p;
    }
    static void ClickAt(POINT p) {
        qvtest::ClickAt(p.x, p.y);
        qvtest::PumpUntilIdle();
        // The click is handled before the clock moves, and the gap keeps a next click at the same
        // spot from counting as a double click.
        qvtest::AdvanceClock(1000);
    }
    static void Press(UINT vk) {
        qvtest::PressKey(vk);
        qvtest::PumpUntilIdle();
    }

    HWND parent = nullptr;
};

}  // namespace combo_test
