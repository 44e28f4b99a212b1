// The caret (one per thread, owned by a window, cumulative hiding) and the key states that
// injected input leaves behind, as the edit controls rely on them.
#include <thread>

#include "qvtest/caret.h"
#include "qvtest/input.h"
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;

class CaretKeyStateTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = Create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
        b = Create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, a, 1);
    }
    void Pump() {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
    }
    HWND a = nullptr;
    HWND b = nullptr;
};

TEST_F(CaretKeyStateTest, OneCaretPerThreadThatGoesWithItsWindow) {
    ASSERT_TRUE(CreateCaret(a, nullptr, 1, 13));
    ASSERT_TRUE(ShowCaret(a));
    EXPECT_TRUE(qvtest::Caret().Visible());
    // A second caret replaces the first, hidden as every new caret is.
    ASSERT_TRUE(CreateCaret(b, nullptr, 0, 0));
    EXPECT_EQ(qvtest::Caret().owner, b);
    EXPECT_EQ(qvtest::Caret().hideCount, 1);
    EXPECT_EQ(qvtest::Caret().size.cx, 1);  // 0 takes the border width
    EXPECT_FALSE(ShowCaret(a));
    EXPECT_FALSE(HideCaret(a));
    ASSERT_TRUE(ShowCaret(nullptr));
    ASSERT_TRUE(SetCaretPos(7, 3));
    EXPECT_EQ(qvtest::Caret().position.x, 7);

    // Painting hides the owner's caret and shows it again: the count comes back where it was.
    InvalidateRect(b, nullptr, TRUE);
    UpdateWindow(b);
    EXPECT_TRUE(qvtest::Caret().Visible());

    // Another thread has a caret of its own and cannot take ours.
    bool created = true;
    LONG error = 0;
    std::thread other([&] {
        created = CreateCaret(a, nullptr, 1, 1);
        error = GetLastError();
    });
    other.join();
    EXPECT_FALSE(created);
    EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    EXPECT_EQ(qvtest::Caret().owner, b);

    DestroyWindow(b);
    EXPECT_EQ(qvtest::Caret().owner, nullptr);
    POINT p{1, 1};
    EXPECT_FALSE(GetCaretPos(&p));
}

TEST_F(CaretKeyStateTest, KeyStatesAgreeWithInjectedInput) {
    SetActiveWindow(a);
    SetFocus(b);
    Pump();
    // The asynchronous state knows of a press at once, and of "pressed since" once.
    qvtest::KeyDown(VK_CONTROL);
    EXPECT_EQ(static_cast<USHORT>(GetAsyncKeyState(VK_CONTROL)), 0x8001u);
    EXPECT_EQ(static_cast<USHORT>(GetAsyncKeyState(VK_CONTROL)), 0x8000u);
    EXPECT_TRUE(GetAsyncKeyState(VK_LCONTROL) & 0x8000);
    EXPECT_FALSE(GetKeyState(VK_CONTROL) & 0x8000);  // the queue has not got there yet
    Pump();
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    qvtest::KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);

    // Every press turns the toggle bit over, of ordinary keys too.
    SHORT before = GetKeyState('K');
    qvtest::PressKey('K');
    Pump();
    EXPECT_NE(GetKeyState('K') & 1, before & 1);
    EXPECT_EQ(GetKeyState('K') & 0x8000, 0);

    // Mouse buttons are keys as well.
    qvtest::MovePointer(20, 20);
    qvtest::ButtonDown();
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    Pump();
    EXPECT_TRUE(GetKeyState(VK_LBUTTON) & 0x8000);
    qvtest::ButtonUp();
    Pump();
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
}

TEST_F(CaretKeyStateTest, PacketsTypeCharactersNoKeyProduces) {
    SetActiveWindow(a);
    SetFocus(b);
    Pump();
    TheLog().entries.clear();
    qvtest::TypeUnicode(u"\u00e4\U0001F600");
    Pump();
    std::u16string typed;
    std::vector<WPARAM> keys;
    for (const Entry& e : TheLog().entries) {
        if (e.hwnd != b) continue;
        if (e.msg == WM_CHAR) typed += static_cast<char16_t>(e.wParam);
        if (e.msg == WM_KEYDOWN) keys.push_back(e.wParam);
    }
    // One press per unit: a surrogate pair arrives as two characters.
    EXPECT_EQ(typed, u"\u00e4\U0001F600");
    EXPECT_EQ(keys, (std::vector<WPARAM>{VK_PACKET, VK_PACKET, VK_PACKET}));
    EXPECT_EQ(GetKeyState(VK_PACKET) & 0x8000, 0);
}

}  // namespace
