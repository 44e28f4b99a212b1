// A popup parent that records what a list view (and, through it, its header) sends, and a
// fixture that makes report views under it.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/user/control_parent_support.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/commctrl.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace listview_test {

// Captures what a list view and its header report to their parent window, and builds small
// report-mode lists for tests to act on. The fixture resets the one shared record, registers a
// window class around the procedure and opens a popup; lists are then created as its children.
// Helpers drive a list by sending messages synchronously, so its notifications are already in the
// record when a helper returns. Answers the procedure should give are set in that same record,
// before the action that asks for them.
struct Parent : control_test::OwnerDrawLog {
    std::vector<NMLISTVIEW> changes;
    std::vector<std::pair<UINT, int>> header;  // code, width carried (-1 without one)
    LRESULT beginTrackAnswer = 0;
    UINT measuredHeight = 0;  // answered to WM_MEASUREITEM when not 0
};

// A static local of an inline function is one object for the whole program, so the procedure and
// tests in different source files share it.
inline Parent& TheParent() {
    static Parent parent;
    return parent;
}

inline LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Parent& p = TheParent();
    if (msg == WM_NOTIFY) {
        auto* nm = reinterpret_cast<NMHDR*>(lParam);
        // Copied, because the sender's structure need only live until this call returns.
        if (nm->code == LVN_ITEMCHANGED) p.changes.push_back(*reinterpret_cast<NMLISTVIEW*>(lParam));
        // Header codes count down from HDN_FIRST as unsigned values, so HDN_TRACKW is the low end
        // of this range and HDN_ITEMCHANGINGW the high end.
        if (nm->code >= HDN_TRACKW && nm->code <= HDN_ITEMCHANGINGW) {
            auto* hd = reinterpret_cast<NMHEADERW*>(lParam);
            // cxy means something only with HDI_WIDTH in the mask; a divider dragged to 95 gives
            // {code, 95}.
            p.header.emplace_back(nm->code, hd->pitem && (hd->pitem->mask & HDI_WIDTH) ? hd->pitem->cxy : -1);
            // Recorded before it is answered, so a refused drag still shows up; nonzero refuses
            // it.
            if (nm->code == HDN_BEGINTRACKW) return p.beginTrackAnswer;
        }
        return 0;
    }
    // No return here: Record still sees the message, with the height already filled in.
    if (msg == WM_MEASUREITEM && p.measuredHeight) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = p.measuredHeight;
    }
    // Tests for presence, not value: an answer of 0 is returned too, and only an empty one reaches
    // DefWindowProcW.
    if (std::optional<LRESULT> answer = p.Record(msg, lParam)) return *answer;
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

inline constexpr LPCWSTR kParentClass = u"QvListViewParent";
inline constexpr int kListId = 7;

class ListViewTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Must precede window creation, which already sends messages to ParentProc.
        TheParent() = Parent{};
        ASSERT_NE(control_test::RegisterTestClass(kParentClass, &ParentProc), 0);
        parent = CreateWindowExW(0, kParentClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        TheParent() = Parent{};
        PlatformTest::TearDown();
    }

    // Pass no other view type in style: LVS_SMALLICON (2) joined with LVS_REPORT (1) makes 3,
    // which is LVS_LIST.
    HWND Make(DWORD style, DWORD exStyle = 0, int width = 300, int height = 200) {
        HWND h = CreateWindowExW(exStyle, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | style, 0, 0, width,
                                 height, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kListId)), nullptr,
                                 nullptr);
        EXPECT_NE(h, nullptr);
        return h;
    }
    static LRESULT Send(HWND h, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(h, msg, wParam, lParam);
    }
    static LRESULT AddColumn(HWND h, int index, LPCWSTR title, int width, int fmt = LVCFMT_LEFT) {
        LVCOLUMNW c{};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        c.pszText = const_cast<LPWSTR>(title);
        c.cx = width;
        c.fmt = fmt;
        return Send(h, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&c));
    }
    static LRESULT AddItem(HWND h, int index, LPCWSTR text, LPARAM data = 0) {
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<LPWSTR>(text);
        item.lParam = data;
        return Send(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    static void SetSubText(HWND h, int row, int sub, LPCWSTR text) {
        LVITEMW item{};
        // LVM_SETITEMTEXTW takes the row from wParam and needs no mask.
        item.iSubItem = sub;
        item.pszText = const_cast<LPWSTR>(text);
        Send(h, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static std::u16string Text(HWND h, int row, int sub) {
        WCHAR buffer[64] = {};
        LVITEMW item{};
        item.iSubItem = sub;
        item.pszText = buffer;
        // Counts the terminator, so longer text comes back cut to 63 characters.
        item.cchTextMax = 64;
        LRESULT n = Send(h, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        return std::u16string(buffer, static_cast<std::size_t>(n));
    }
    static RECT ItemRect(HWND h, int row, int part) {
        // LVM_GETITEMRECT reads the wanted part from left, then overwrites it with the result.
        RECT r{part, 0, 0, 0};
        Send(h, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // The mask takes in the state image bits: focused (1), selected (2) and image 2 (0x2000) give
    // 0x2003.
    static UINT State(HWND h, int row) { return static_cast<UINT>(Send(h, LVM_GETITEMSTATE, static_cast<WPARAM>(row), 0xFFFF)); }
    // The WORD casts keep negative coordinates intact: -1 travels as 0xFFFF and is read back as a
    // signed short.
    static LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }
    static void Click(HWND h, int x, int y, WPARAM keys = 0) {
        Send(h, WM_LBUTTONDOWN, keys | MK_LBUTTON, Point(x, y));
        // MK_LBUTTON is left out because the button is no longer down at its release.
        Send(h, WM_LBUTTONUP, keys, Point(x, y));
    }
    // Three columns and `rows` rows "r0", "r1", ... with item data 100 + row.
    HWND Filled(DWORD style, int rows, DWORD exStyle = 0) {
        HWND h = Make(style, exStyle);
        AddColumn(h, 0, u"Name", 80);
        AddColumn(h, 1, u"Type", 60);
        AddColumn(h, 2, u"Scope", 70, LVCFMT_RIGHT);
        for (int i = 0; i < rows; ++i) {
            // One digit only, so texts repeat after ten rows: row 12 is "r2" with data 112. Tell
            // rows apart by data.
            std::u16string text = u"r" + std::u16string(1, static_cast<char16_t>(u'0' + i % 10));
            AddItem(h, i, text.c_str(), 100 + i);
        }
        return h;
    }

    HWND parent = nullptr;
};

}  // namespace listview_test
