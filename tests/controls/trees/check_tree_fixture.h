// A check-box tree in a popup owner at a known place on the screen, driven by injected input
// through the framework's pump, with helpers to find nodes by text and draw single rows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/trees/tree_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "tree_fixture.h"
#include "win32/listbox.h"

namespace check_tree_test {

// Resets the platform before the tree is built: the tree loads its images in its constructor,
// and a reset afterwards would take them away.
struct ResetBeforeMembers {
    ResetBeforeMembers() { qvtest::ResetPlatform(); }
};

template <class Tree>
class CheckTreeTest : private ResetBeforeMembers, public tree_test::PumpedTreeTest<CWnd, Tree> {
protected:
    using Base = tree_test::PumpedTreeTest<CWnd, Tree>;
    using Base::owner;
    using Base::Pump;
    using Base::RowHeight;
    using Base::tree;

    CheckTreeTest() : Base(u"CheckTreeTest") {}

    // The platform was reset before the members were made.
    void SetUp() override { this->OpenOwner(); }
    int Add(const char16_t* text, int parent = -1, DWORD data = 0, bool expand = true) {
        int handle = -1;
        tree.AddItem(CString(text), -1, -1, data, parent, &handle, expand);
        return handle;
    }
    // The first node, in pre-order over all trees, with that text.
    CTreeNode* Node(const char16_t* text) {
        CString wanted(text);
        for (INT_PTR i = 0; i < tree.GetRoots().GetSize(); ++i)
            if (CTreeNode* found = Find(tree.GetRoots()[i], wanted)) return found;
        return nullptr;
    }
    int Row(const char16_t* text) {
        for (int row = 0; row < tree.GetCount(); ++row)
            if (tree.GetDisplayText(row) == CString(text)) return row;
        return -1;
    }
    void ClickRow(int row, int x) {
        Base::ClickRow(row, x);
        // Far enough from the next click that it is no double click.
        qvtest::AdvanceClock(::GetDoubleClickTime() + 1);
    }
    // Two mouse messages on the same spot, then the tooltip's initial delay.
    void Rest(int row, int x) {
        for (int dx : {0, 1}) {
            POINT p{x + dx, row * RowHeight() + RowHeight() / 2};
            ::ClientToScreen(tree.m_hWnd, &p);
            qvtest::MovePointer(p.x, p.y);
            Pump();
        }
        qvtest::AdvanceClock(200);
        Pump();
    }
    std::u16string Tip(int row, int x) {
        int column = -1;
        return std::u16string(tree.GetTextUnderPoint(CPoint(x, row * RowHeight() + 2), row, column).GetString());
    }

    struct DrawnRow {
        qvtest::Canvas canvas;
        std::vector<qvtest::GdiRecord> records;
        std::vector<qvtest::GdiRecord> Find(const char* operation) const {
            std::vector<qvtest::GdiRecord> found;
            for (const auto& r : records)
                if (r.operation == operation) found.push_back(r);
            return found;
        }
    };
    DrawnRow DrawRow(int row, UINT state = 0) {
        DrawnRow out;
        out.canvas = qvtest::CreateCanvas(300, RowHeight(), RGB(1, 2, 3));
        qvtest::StartRecording(out.canvas.dc);
        DRAWITEMSTRUCT dis = tree_test::RowDrawItem(
            out.canvas.dc, row, state, 300, RowHeight(),
            static_cast<ULONG_PTR>(tree.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(row))), tree.m_hWnd);
        tree.DrawItem(&dis);
        out.records = qvtest::Recording(out.canvas.dc);
        qvtest::StopRecording(out.canvas.dc);
        return out;
    }

private:
    static CTreeNode* Find(CTreeNode* node, const CString& text) {
        if (node->GetDisplayText() == text) return node;
        for (INT_PTR i = 0; i < node->GetSize(); ++i)
            if (CTreeNode* found = Find(node->GetAt(i), text)) return found;
        return nullptr;
    }
};

inline std::vector<std::u16string> Texts(const CArray<CString, CString>& names) {
    std::vector<std::u16string> out;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) out.emplace_back(names[i].GetString());
    return out;
}

using TextList = std::vector<std::u16string>;

}  // namespace check_tree_test
