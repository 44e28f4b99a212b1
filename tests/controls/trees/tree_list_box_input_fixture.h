// A tree list box in a popup owner at a known place on the screen, driven by injected input
// through the framework's pump (so PreTranslateMessage sees every message, as in a host).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "support/platform_test.h"
#include "win32/listbox.h"

namespace tree_input_test {

struct Command {
    WORD id;
    WORD code;
    HWND from;
};

// The owner records the list box's WM_COMMAND notifications; owner-draw messages are
// reflected to the control by the framework.
class OwnerWindow : public CWnd {
public:
    std::vector<Command> commands;
    int Count(WORD code) const {
        int n = 0;
        for (const Command& c : commands) n += c.code == code;
        return n;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Opens the protected geometry and records the search's questions about rows.
class TestTree : public QV_CTreeListBox {
public:
    using QV_CTreeListBox::DoesTextFitWithinRect;
    using QV_CTreeListBox::GetItemFromPoint;
    using QV_CTreeListBox::IsPointOnDropDown;
    using QV_CTreeListBox::IsPointOnScrollbar;

    CToolTipCtrl* ToolTip() { return m_pToolTip; }
    HWND TipWindow() { return m_pToolTip ? m_pToolTip->m_hWnd : nullptr; }
    RECT TipRect() const { return m_tipRect; }
    int TipRow() const { return m_nTipRow; }

    int skipRow = -2;  // the row FindNoCaseChildStringItem answers 0 for
    std::vector<int> askedRows;
    int FindNoCaseChildStringItem(const CString& prefix, const CString& text, int length, int row,
                                  int isLeaf) override {
        askedRows.push_back(row);
        if (row == skipRow) return 0;
        return QV_CTreeListBox::FindNoCaseChildStringItem(prefix, text, length, row, isLeaf);
    }
};

class TreeInputTest : public PlatformTest {
protected:
    static constexpr int kOwnerX = 100;
    static constexpr int kOwnerY = 100;
    static constexpr UINT kTreeId = 100;

    void SetUp() override {
        PlatformTest::SetUp();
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
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY | extraStyle,
                                CRect(0, 0, width, height), &owner, kTreeId));
        ::SetActiveWindow(owner.m_hWnd);
        ::SetFocus(tree.m_hWnd);
        Pump();
        owner.commands.clear();
    }
    int Add(const char16_t* text, int parent = -1, bool expand = false, DWORD data = 0) {
        int handle = -1;
        tree.AddItem(CString(text), 0, 1, data, parent, &handle, expand);
        return handle;
    }
    int RowHeight() { return static_cast<int>(tree.SendMessage(LB_GETITEMHEIGHT, 0)); }
    // A client point of the tree on the screen.
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(tree.m_hWnd, &p);
        return p;
    }
    void MoveTo(int x, int y) {
        POINT p = Screen(x, y);
        qvtest::MovePointer(p.x, p.y);
    }
    // Clicks at x on the middle of a visible row.
    void ClickRow(int row, int x) {
        int top = static_cast<int>(tree.SendMessage(LB_GETTOPINDEX));
        POINT p = Screen(x, (row - top) * RowHeight() + RowHeight() / 2);
        qvtest::ClickAt(p.x, p.y);
        Pump();
    }
    void DoubleClickRow(int row, int x) {
        ClickRow(row, x);
        qvtest::AdvanceClock(50);
        qvtest::Click();
        Pump();
        // Far enough from the next click that it is no double click.
        qvtest::AdvanceClock(::GetDoubleClickTime() + 1);
    }
    void Press(UINT vk) {
        qvtest::PressKey(vk);
        Pump();
    }
    // The framework's pump until the queue is empty; paint messages are only validated.
    void Pump() {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_PAINT) {
                ::ValidateRect(msg.hwnd, nullptr);
                continue;
            }
            ASSERT_TRUE(app.PumpMessage());
        }
    }
    std::vector<std::u16string> Rows() {
        std::vector<std::u16string> rows;
        for (int i = 0; i < tree.GetCount(); ++i) rows.emplace_back(tree.GetDisplayText(i).GetString());
        return rows;
    }

    CWinApp app{u"TreeInputTest"};
    OwnerWindow owner;
    TestTree tree;
};

using RowList = std::vector<std::u16string>;

}  // namespace tree_input_test
