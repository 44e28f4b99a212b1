// The fixtures the tree list box tests build on: an owner window and a tree list box in it,
// either made at once (OwnedTreeTest) or driven by injected input through the framework's
// pump (PumpedTreeTest).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "support/framework_pump.h"
#include "support/platform_test.h"
#include "win32/listbox.h"
#include "win32/owner_draw.h"

namespace tree_test {

inline constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
inline constexpr UINT kTreeId = 100;

// The rows as the tree shows them.
inline std::vector<std::u16string> DisplayRows(QV_CTreeListBox& tree) {
    std::vector<std::u16string> rows;
    for (int i = 0; i < tree.GetCount(); ++i) rows.emplace_back(tree.GetDisplayText(i).GetString());
    return rows;
}

// What the list box hands its owner to draw a whole row into a width by height context.
inline DRAWITEMSTRUCT RowDrawItem(HDC dc, int row, UINT state, int width, int height, ULONG_PTR data,
                                  HWND item = nullptr) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_LISTBOX;
    dis.itemID = static_cast<UINT>(row);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = state;
    dis.hDC = dc;
    dis.hwndItem = item;
    dis.rcItem = RECT{0, 0, width, height};
    dis.itemData = data;
    return dis;
}

// A 300 by 200 tree in an overlapped owner, both made in SetUp; nothing pumps messages.
template <class Owner, class Tree>
class OwnedTreeTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   CRect(0, 0, 400, 300), nullptr, 0));
        ASSERT_TRUE(tree.Create(kTreeStyle, CRect(0, 0, 300, 200), &owner, kTreeId));
    }
    void TearDown() override {
        tree.DestroyWindow();
        owner.DestroyWindow();
        PlatformTest::TearDown();
    }

    Owner owner;
    Tree tree;
};

// A popup owner at (kOwnerX, kOwnerY) on the screen under a manual clock; MakeTree puts the
// tree in it with the focus.
template <class Owner, class Tree>
class PumpedTreeTest : public PlatformTest {
protected:
    static constexpr int kOwnerX = 100;
    static constexpr int kOwnerY = 100;

    explicit PumpedTreeTest(const char16_t* appName) : app(appName) {}

    void SetUp() override {
        PlatformTest::SetUp();
        OpenOwner();
    }
    void OpenOwner() {
        qvtest::InstallManualClock(10000);
        ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"Owner", WS_POPUP | WS_VISIBLE, kOwnerX, kOwnerY, 400,
                                   300, nullptr, nullptr));
        app.m_pMainWnd = &owner;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (tree.m_hWnd) tree.DestroyWindow();
        owner.DestroyWindow();
        PlatformTest::TearDown();
    }
    void MakeTree(DWORD extraStyle = 0, int height = 200, int width = 300) {
        ASSERT_TRUE(tree.Create(kTreeStyle | extraStyle, CRect(0, 0, width, height), &owner, kTreeId));
        ::SetActiveWindow(owner.m_hWnd);
        ::SetFocus(tree.m_hWnd);
        Pump();
    }
    int RowHeight() { return static_cast<int>(tree.SendMessage(LB_GETITEMHEIGHT, 0)); }
    // A client point of the tree on the screen.
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(tree.m_hWnd, &p);
        return p;
    }
    // Clicks at x on the middle of a visible row.
    void ClickRow(int row, int x) {
        int top = static_cast<int>(tree.SendMessage(LB_GETTOPINDEX));
        POINT p = Screen(x, (row - top) * RowHeight() + RowHeight() / 2);
        qvtest::ClickAt(p.x, p.y);
        Pump();
    }
    void Press(UINT vk) {
        qvtest::PressKey(vk);
        Pump();
    }
    void Pump() { PumpUntilEmpty(app); }

    CWinApp app;
    Owner owner;
    Tree tree;
};

}  // namespace tree_test
