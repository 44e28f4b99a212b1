// The window tree: z-order of children and top-level windows, ancestors, dialog items,
// FindWindowW / FindWindowExW.
#include "platform/win32/user/window_test_support.h"

namespace {

using namespace window_test;
using TreeTest = WindowTest;

TEST_F(TreeTest, ChildrenKeepCreationOrderAndTopLevelWindowsEnterAtTheTop) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    HWND a = Create(WS_CHILD, 0, 0, 1, 1, parent, 1);
    HWND b = Create(WS_CHILD, 0, 0, 1, 1, parent, 2);
    HWND c = Create(WS_CHILD, 0, 0, 1, 1, parent, 3);
    EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(c, GW_HWNDPREV), b);
    EXPECT_EQ(GetWindow(a, GW_HWNDPREV), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
    EXPECT_EQ(GetWindow(b, GW_HWNDLAST), c);
    EXPECT_EQ(GetWindow(a, 99), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_GW_COMMAND));

    HWND topmost = Create(WS_POPUP, 0, 0, 1, 1, nullptr, 0, WS_EX_TOPMOST);
    HWND newest = Create(WS_POPUP, 0, 0, 1, 1);
    HWND desktop = GetDesktopWindow();
    EXPECT_EQ(GetTopWindow(nullptr), topmost);  // a new window stays beneath the topmost ones
    EXPECT_EQ(GetWindow(topmost, GW_HWNDNEXT), newest);
    EXPECT_EQ(GetWindow(newest, GW_HWNDNEXT), parent);
    EXPECT_EQ(GetWindow(desktop, GW_CHILD), topmost);
}

TEST_F(TreeTest, AncestorsAndDescendants) {
    HWND main = Create(WS_OVERLAPPEDWINDOW, 0, 0, 400, 300);
    HWND pane = Create(WS_CHILD, 0, 0, 100, 100, main, 1);
    HWND button = Create(WS_CHILD, 0, 0, 10, 10, pane, 2);
    HWND popup = Create(WS_POPUP, 0, 0, 10, 10, main);
    HWND popupChild = Create(WS_CHILD, 0, 0, 1, 1, popup, 3);

    EXPECT_EQ(GetAncestor(button, GA_PARENT), pane);
    EXPECT_EQ(GetAncestor(button, GA_ROOT), main);
    EXPECT_EQ(GetAncestor(popupChild, GA_ROOT), popup);
    EXPECT_EQ(GetAncestor(popupChild, GA_ROOTOWNER), main);
    EXPECT_EQ(GetAncestor(GetDesktopWindow(), GA_PARENT), nullptr);

    EXPECT_TRUE(IsChild(main, button));
    EXPECT_TRUE(IsChild(pane, button));
    EXPECT_FALSE(IsChild(button, pane));
    EXPECT_FALSE(IsChild(main, popup));  // owned, not a child
    EXPECT_FALSE(IsChild(main, popupChild));

    EXPECT_EQ(GetDlgItem(main, 1), pane);
    EXPECT_EQ(GetDlgItem(main, 2), nullptr);  // direct children only
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CONTROL_ID_NOT_FOUND));
    EXPECT_EQ(GetDlgItem(pane, 2), button);
}

TEST_F(TreeTest, FindWindowByClassAndTitle) {
    HWND first = Create(WS_POPUP, 0, 0, 1, 1, nullptr, 0, 0, u"Alpha");
    HWND second = Create(WS_POPUP, 0, 0, 1, 1, nullptr, 0, 0, u"Beta");
    Create(WS_CHILD, 0, 0, 1, 1, first, 1, 0, u"Gamma");
    EXPECT_EQ(FindWindowW(kClass, u"alpha"), first);
    EXPECT_EQ(FindWindowW(nullptr, u"BETA"), second);
    EXPECT_EQ(FindWindowW(MAKEINTATOM(classAtom), u"Alpha"), first);
    EXPECT_EQ(FindWindowW(kClass, nullptr), second);  // the topmost match in z-order
    EXPECT_EQ(FindWindowW(nullptr, u"Gamma"), nullptr);  // children are not searched
    EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
    EXPECT_EQ(FindWindowW(kClass, u"Alp"), nullptr);
}

TEST_F(TreeTest, FindWindowExSearchesChildrenAfterAGivenOne) {
    HWND parent = Create(WS_POPUP, 0, 0, 100, 100);
    HWND a = Create(WS_CHILD, 0, 0, 1, 1, parent, 1, 0, u"Item");
    HWND b = Create(WS_CHILD, 0, 0, 1, 1, parent, 2, 0, u"Other");
    HWND c = Create(WS_CHILD, 0, 0, 1, 1, parent, 3, 0, u"Item");
    EXPECT_EQ(FindWindowExW(parent, nullptr, nullptr, u"Item"), a);
    EXPECT_EQ(FindWindowExW(parent, a, nullptr, u"Item"), c);
    EXPECT_EQ(FindWindowExW(parent, c, nullptr, u"Item"), nullptr);
    EXPECT_EQ(FindWindowExW(parent, a, kClass, nullptr), b);

    HWND message = Create(0, 0, 0, 0, 0, HWND_MESSAGE, 0, 0, u"Sink");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(FindWindowW(nullptr, u"Sink"), nullptr);  // message-only windows are not top-level
    EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, nullptr, u"Sink"), message);
    EXPECT_NE(GetAncestor(message, GA_PARENT), GetDesktopWindow());
}

}  // namespace
