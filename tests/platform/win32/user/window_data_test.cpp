// Window data: subclassing through GWLP_WNDPROC, extra bytes, styles, properties, text.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;
using WindowDataTest = WindowTest;

// Swaps procedures, extra bytes, styles, properties and text on live windows, then checks the
// values returned and the messages in TheLog. A window procedure has no argument for the one it
// replaced, so SubclassProc finds it in g_previous, which must hold the result of
// SetWindowLongPtrW before a message reaches the subclass. Many setters return the previous value,
// and that may be 0 just as on failure; tests that must tell the two apart clear the last error
// first.
WNDPROC g_previous = nullptr;
// From the range private to a window class, so default handling answers 0 and a 42 can have come
// only from SubclassProc.
constexpr UINT kPing = WM_USER + 1;

// Shows the three things a subclass can do: answer a message alone, alter the reply of the
// previous procedure, or pass the message on unchanged. CallWindowProcW keeps the rest of the
// window working.
LRESULT SubclassProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kPing) return 42;
    if (msg == WM_GETTEXTLENGTH) return 1 + CallWindowProcW(g_previous, h, msg, wParam, lParam);
    return CallWindowProcW(g_previous, h, msg, wParam, lParam);
}

TEST_F(WindowDataTest, SubclassingChainsToThePreviousProcedure) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, 0, u"abc");
    g_previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    EXPECT_EQ(g_previous, &RecordingProc);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&SubclassProc));
    TheLog().entries.clear();

    EXPECT_EQ(SendMessageW(h, kPing, 0, 0), 42);
    EXPECT_TRUE(TheLog().entries.empty());  // answered by the subclass alone
    // The original procedure says 3 for "abc" and the subclass adds 1.
    EXPECT_EQ(GetWindowTextLengthW(h), 4);  // the subclass adds to what the original says
    EXPECT_EQ(TheLog().Messages(h), (std::vector<UINT>{WM_GETTEXTLENGTH}));
    EXPECT_TRUE(SetWindowTextW(h, u"hello"));
    WCHAR text[8];
    // WM_GETTEXT passes through unaltered, so the count is the real length of "hello", not one
    // more.
    EXPECT_EQ(GetWindowTextW(h, text, 8), 5);

    // Restoring the original procedure ends the subclass.
    SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_previous));
    EXPECT_EQ(SendMessageW(h, kPing, 0, 0), 0);
}

TEST_F(WindowDataTest, ExtraBytesAreBoundsChecked) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);  // kWndExtra = 12 bytes
    // pointerSized selects the 8-byte calls over the 4-byte ones.
    struct Case {
        int index;
        bool pointerSized;
        bool valid;
    };
    // An index is valid if it is not negative and index plus size stays within 12: 4 + 8 = 12 fits
    // and 5 + 8 = 13 does not; 8 + 4 fits and 9 + 4 does not. The negative ones here match no
    // named field.
    const Case cases[] = {
        {0, true, true},  {4, true, true},    {5, true, false},  {12, true, false},
        {8, false, true}, {9, false, false},  {-1, false, false}, {-2, true, false},
    };
    for (const Case& c : cases) {
        // An error from the previous case would otherwise survive a successful call and fail this
        // one.
        SetLastError(0);
        if (c.pointerSized) {
            SetWindowLongPtrW(h, c.index, 0x0102030405060708);
            EXPECT_EQ(GetWindowLongPtrW(h, c.index), c.valid ? 0x0102030405060708 : 0) << c.index;
        } else {
            SetWindowLongW(h, c.index, 0x0A0B0C0D);
            EXPECT_EQ(GetWindowLongW(h, c.index), c.valid ? 0x0A0B0C0D : 0) << c.index;
        }
        EXPECT_EQ(GetLastError(), c.valid ? 0u : static_cast<DWORD>(ERROR_INVALID_INDEX)) << c.index;
    }
    // The bytes overlap as memory does, and a change returns the previous value.
    SetWindowLongPtrW(h, 0, 0);
    SetWindowLongW(h, 4, 0x11111111);
    EXPECT_EQ(SetWindowLongW(h, 4, 0x22222222), 0x11111111);
    // Bytes 4 to 7 form the high half of the 8-byte value at offset 0, and the low half is still
    // the zero written first.
    EXPECT_EQ(GetWindowLongPtrW(h, 0), static_cast<LONG_PTR>(0x2222222200000000));
}

TEST_F(WindowDataTest, StyleChangesAreAnnouncedAndMayBeAltered) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    STYLESTRUCT changed{};
    TheLog().hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM lp) -> std::optional<LRESULT> {
        // The cast is made for every message, but the pointer is used only for the two style
        // messages, where lParam really is a STYLESTRUCT.
        auto* ss = reinterpret_cast<STYLESTRUCT*>(lp);
        // What is written to styleNew at this point becomes the stored style. The check of wParam
        // keeps WS_BORDER out of the extended style set at the end of the test.
        if (msg == WM_STYLECHANGING && wParam == static_cast<WPARAM>(GWL_STYLE)) ss->styleNew |= WS_BORDER;
        if (msg == WM_STYLECHANGED) changed = *ss;
        return std::nullopt;
    };
    TheLog().entries.clear();
    LONG old = SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(WS_POPUP | WS_DISABLED));
    EXPECT_EQ(static_cast<DWORD>(old), WS_POPUP);
    EXPECT_EQ(TheLog().Messages(h), (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));
    EXPECT_EQ(changed.styleOld, WS_POPUP);
    EXPECT_EQ(changed.styleNew, WS_POPUP | WS_DISABLED | WS_BORDER);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)), WS_POPUP | WS_DISABLED | WS_BORDER);
    EXPECT_FALSE(IsWindowEnabled(h));
    SetWindowLongPtrW(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(GetWindowLongPtrW(h, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_TOOLWINDOW));
}

TEST_F(WindowDataTest, WindowFields) {
    HWND owner = Create(WS_POPUP, 0, 0, 10, 10);
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetWindowLongPtrW(h, GWLP_USERDATA, -77), 0);
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), -77);
    // The 32-bit read gives the low half, which still reads as -77.
    EXPECT_EQ(GetWindowLongW(h, GWLP_USERDATA), -77);
    SetWindowLongPtrW(h, GWLP_ID, 1234);
    // GWLP_ID and GWL_ID reach the same field, one through each width of call.
    EXPECT_EQ(GetWindowLongW(h, GWL_ID), 1234);
    HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<ULONG_PTR>(0x40000));
    SetWindowLongPtrW(h, GWLP_HINSTANCE, reinterpret_cast<LONG_PTR>(module));
    EXPECT_EQ(GetWindowLongPtrW(h, GWLP_HINSTANCE), reinterpret_cast<LONG_PTR>(module));
    // GWLP_HWNDPARENT of a top-level window is its owner.
    EXPECT_EQ(SetWindowLongPtrW(h, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner)), 0);
    EXPECT_EQ(GetWindow(h, GW_OWNER), owner);
    // Handles and procedures do not fit the 32-bit forms.
    SetLastError(0);
    EXPECT_EQ(GetWindowLongW(h, GWLP_WNDPROC), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
    SetLastError(0);
    EXPECT_EQ(GetWindowLongPtrW(nullptr, GWL_STYLE), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowDataTest, PropertiesByStringAndAtom) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10);
    HANDLE a = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0xA));
    HANDLE b = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0xB));
    EXPECT_TRUE(SetPropW(h, u"Node", a));
    EXPECT_EQ(GetPropW(h, u"NODE"), a);  // names compare without regard to case
    // A property under an atom is separate from those under strings; it survives the replacing and
    // removing of Node below.
    EXPECT_TRUE(SetPropW(h, MAKEINTATOM(0x4321), b));
    EXPECT_EQ(GetPropW(h, MAKEINTATOM(0x4321)), b);
    EXPECT_TRUE(SetPropW(h, u"node", b));  // replaces
    EXPECT_EQ(GetPropW(h, u"Node"), b);
    EXPECT_EQ(RemovePropW(h, u"Node"), b);
    EXPECT_EQ(GetPropW(h, u"Node"), nullptr);
    // A second removal finds nothing and returns null.
    EXPECT_EQ(RemovePropW(h, u"Node"), nullptr);
    EXPECT_EQ(GetPropW(h, MAKEINTATOM(0x4321)), b);
    EXPECT_FALSE(SetPropW(h, nullptr, a));
    EXPECT_FALSE(SetPropW(nullptr, u"Node", a));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(WindowDataTest, TextGoesThroughTheTextMessages) {
    HWND h = Create(WS_POPUP, 0, 0, 10, 10, nullptr, 0, 0, u"Caption");
    WCHAR buffer[4];
    EXPECT_EQ(GetWindowTextW(h, buffer, 4), 3);  // truncated and terminated
    EXPECT_EQ(std::u16string(buffer), u"Cap");
    // With no room at all not even a terminator is written, and the count is 0.
    EXPECT_EQ(GetWindowTextW(h, buffer, 0), 0);
    EXPECT_EQ(GetWindowTextLengthW(h), 7);

    TheLog().hook = [](HWND, UINT msg, WPARAM wParam, LPARAM lp) -> std::optional<LRESULT> {
        // Steps in only if the buffer has room for two letters and the terminator.
        if (msg != WM_GETTEXT || wParam < 3) return std::nullopt;
        auto* out = reinterpret_cast<WCHAR*>(lp);
        out[0] = u'x';
        out[1] = u'y';
        out[2] = 0;
        return 2;
    };
    WCHAR big[16];
    // Both the count and the characters come from the reply to WM_GETTEXT, not from the stored
    // "Caption".
    EXPECT_EQ(GetWindowTextW(h, big, 16), 2);
    EXPECT_EQ(std::u16string(big), u"xy");
    TheLog().hook = nullptr;
    // A null string clears the text.
    EXPECT_TRUE(SetWindowTextW(h, nullptr));
    EXPECT_EQ(GetWindowTextLengthW(h), 0);
    EXPECT_EQ(SendMessageW(h, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(big)), 0);
}

}  // namespace
