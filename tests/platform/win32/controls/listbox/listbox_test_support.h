// A parent window that records what its list box child sends it, and a fixture that
// creates list boxes of 10 visible rows under it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/user/control_parent_support.h"
#include "qvtest/listbox.h"
#include "support/platform_test.h"
#include "win32/kernel_strings.h"
#include "win32/listbox.h"
#include "win32/user.h"

namespace listbox_test {

using control_test::Command;

// Keeps what the parent receives, in order of arrival, along with the answers it gives. A test
// sets an answer before the action that asks for it and reads the logs afterwards.
struct Parent : control_test::OwnerDrawLog {
    std::vector<Command> commands;
    std::vector<std::pair<UINT, WPARAM>> keyQueries;  // WM_VKEYTOITEM / WM_CHARTOITEM
    std::vector<std::pair<WPARAM, LPARAM>> ctlColors;

    // For both key messages -1 tells the list box to go on with its default handling, so keys work
    // normally unless a test changes it.
    LRESULT vkeyAnswer = -1;
    LRESULT charAnswer = -1;
    // A made-up value, so that a test can recognise the handle the parent returned.
    HBRUSH brush = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(0x5150));

    std::vector<WORD> Codes() const {
        std::vector<WORD> out;
        for (const Command& c : commands) out.push_back(c.code);
        return out;
    }
};

// The window procedure is a plain function and can't reach the fixture, so it shares this one
// object with the tests. It outlives each test, which is why SetUp and TearDown both reset it.
inline Parent& TheParent() {
    static Parent parent;
    return parent;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Parent& p = TheParent();
    switch (msg) {
    case WM_COMMAND:
        p.commands.push_back(control_test::CommandOf(wParam, lParam));
        return 0;
    case WM_VKEYTOITEM: p.keyQueries.emplace_back(msg, wParam); return p.vkeyAnswer;
    case WM_CHARTOITEM: p.keyQueries.emplace_back(msg, wParam); return p.charAnswer;
    case WM_CTLCOLORLISTBOX: p.ctlColors.emplace_back(wParam, lParam); return reinterpret_cast<LRESULT>(p.brush);
    default:
        // Record gives an answer only for messages it handles. An empty result, unlike an answer
        // of 0, passes the message on to the default procedure.
        if (std::optional<LRESULT> answer = p.Record(msg, lParam)) return *answer;
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

inline constexpr LPCWSTR kParentClass = u"QvListBoxParent";
inline constexpr int kListId = 42;
inline constexpr int kRowHeight = 13;
inline constexpr int kVisibleRows = 10;


class ListBoxTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Reset before any window exists, so that messages sent during creation land in an empty
        // log.
        TheParent() = Parent{};
        // Rows of a fixed height, whatever the system font measures.
        qvtest::ListBoxSeams().fontHeight = [](HFONT) { return kRowHeight; };
        ASSERT_NE(control_test::RegisterTestClass(kParentClass, &ParentProc), 0);
        parent = CreateWindowExW(0, kParentClass, u"", WS_OVERLAPPED, 0, 0, 400, 400, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        TheParent() = Parent{};
        PlatformTest::TearDown();
    }

    // A child list box 100 pixels wide showing kVisibleRows rows of kRowHeight.
    HWND Make(DWORD style, int height = kRowHeight * kVisibleRows) {
        // For a child window the menu parameter carries the control ID, which comes back to the
        // parent in its notifications. The default height is 13 * 10 = 130, so exactly ten rows
        // fit.
        HWND h = CreateWindowExW(0, u"ListBox", u"", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, height, parent,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }

    static LRESULT Send(HWND h, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(h, msg, wParam, lParam);
    }
    static LRESULT Add(HWND h, LPCWSTR text) { return Send(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)); }
    // For lists that hold no strings, where lParam is the item's data instead of a text pointer.
    static LRESULT AddData(HWND h, ULONG_PTR data) { return Send(h, LB_ADDSTRING, 0, static_cast<LPARAM>(data)); }
    static LRESULT Insert(HWND h, int index, LPCWSTR text) {
        return Send(h, LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    }
    // Texts run from "rowA" to "rowZ" and then start over, so row 26 is "rowA" again. Lists of
    // more than 26 rows contain duplicates and can't be searched by text for one particular row.
    static void AddRows(HWND h, int n) {
        for (int i = 0; i < n; ++i) {
            std::u16string text = u"row" + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
            Add(h, text.c_str());
        }
    }
    static std::u16string Text(HWND h, int index) {
        return control_test::ItemText(h, LB_GETTEXTLEN, LB_GETTEXT, index);
    }
    static std::vector<std::u16string> Texts(HWND h) {
        std::vector<std::u16string> out;
        for (int i = 0; i < Send(h, LB_GETCOUNT); ++i) out.push_back(Text(h, i));
        return out;
    }
    static std::vector<int> SelectedRows(HWND h) {
        std::vector<int> out;
        for (int i = 0; i < Send(h, LB_GETCOUNT); ++i)
            if (Send(h, LB_GETSEL, static_cast<WPARAM>(i)) > 0) out.push_back(i);
        return out;
    }
    // The casts keep negative coordinates usable: -1 becomes 0xFFFF, which the receiver reads back
    // as a signed -1.
    static LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
    // The release goes without MK_LBUTTON, since the button is already up by then; modifier keys
    // are passed with both messages.
    static void Click(HWND h, int y, WPARAM keys = 0) {
        Send(h, WM_LBUTTONDOWN, keys | MK_LBUTTON, Point(5, y));
        Send(h, WM_LBUTTONUP, keys, Point(5, y));
    }
    static void Key(HWND h, int vk) { Send(h, WM_KEYDOWN, static_cast<WPARAM>(vk), 0); }

    HWND parent = nullptr;
};

}  // namespace listbox_test
