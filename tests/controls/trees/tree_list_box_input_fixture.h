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
#include "support/command_recorder.h"
#include "tree_fixture.h"
#include "win32/listbox.h"

namespace tree_input_test {

using test_support::Command;
// The owner records the list box's WM_COMMAND notifications; owner-draw messages are
// reflected to the control by the framework.
using OwnerWindow = test_support::CommandRecorder;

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

class TreeInputTest : public tree_test::PumpedTreeTest<OwnerWindow, TestTree> {
protected:
    static constexpr UINT kTreeId = tree_test::kTreeId;

    TreeInputTest() : PumpedTreeTest(u"TreeInputTest") {}

    void MakeTree(DWORD extraStyle = 0, int height = 200, int width = 300) {
        PumpedTreeTest::MakeTree(extraStyle, height, width);
        owner.commands.clear();
    }
    int Add(const char16_t* text, int parent = -1, bool expand = false, DWORD data = 0) {
        int handle = -1;
        tree.AddItem(CString(text), 0, 1, data, parent, &handle, expand);
        return handle;
    }
    void MoveTo(int x, int y) {
        POINT p = Screen(x, y);
        qvtest::MovePointer(p.x, p.y);
    }
    void DoubleClickRow(int row, int x) {
        ClickRow(row, x);
        qvtest::AdvanceClock(50);
        qvtest::Click();
        Pump();
        // Far enough from the next click that it is no double click.
        qvtest::AdvanceClock(::GetDoubleClickTime() + 1);
    }
    std::vector<std::u16string> Rows() { return tree_test::DisplayRows(tree); }
};

using RowList = std::vector<std::u16string>;

}  // namespace tree_input_test
