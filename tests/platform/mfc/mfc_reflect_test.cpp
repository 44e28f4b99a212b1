// Reflection and colour routing of the framework with real controls: which colour handler
// answers a WM_CTLCOLOR* message, and owner-draw messages of a list box reaching the control
// object's virtual functions.
#include <algorithm>
#include <string>
#include <vector>

#include "mfc/afxcmn.h"
#include "mfc/list_box.h"
#include "qvtest/clock.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

HBRUSH Brush(LONG_PTR v) { return reinterpret_cast<HBRUSH>(v); }
LRESULT Value(HBRUSH b) { return reinterpret_cast<LRESULT>(b); }

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// ---- colour routing ----------------------------------------------------------------------

// A control that colours itself through the reflected WM_CTLCOLOR.
class CSelfColoured : public CWnd {
protected:
    afx_msg HBRUSH CtlColor(CDC*, UINT) {
        Calls().push_back("control");
        return Brush(0x7000);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfColoured, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A parent with both the family's entry and a specific one for list boxes.
class CBothEntries : public CWnd {
public:
    bool listCallsDefault = false;
    bool genericCallsBase = false;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT type) {
        Calls().push_back("generic " + std::to_string(type));
        return genericCallsBase ? CWnd::OnCtlColor(dc, wnd, type) : Brush(0x1000);
    }
    afx_msg LRESULT OnCtlColorListBox(WPARAM, LPARAM) {
        Calls().push_back("list box");
        return listCallsDefault ? Default() : Value(Brush(0x2000));
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBothEntries, CWnd)
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_CTLCOLORLISTBOX, &CBothEntries::OnCtlColorListBox)
END_MESSAGE_MAP()

// A derived class with only the family's entry: its base's specific entry still answers
// list-box requests.
class CDerivedGeneric : public CBothEntries {
protected:
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT type) {
        Calls().push_back("derived " + std::to_string(type));
        return Brush(0x3000);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedGeneric, CBothEntries)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ReflectTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Calls().clear();
    }
    static bool CreateTop(CWnd& wnd) {
        return wnd.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr);
    }
    static LRESULT CtlColor(CWnd& parent, CWnd& child, UINT message) {
        return parent.SendMessage(message, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
    }
};

TEST_F(ReflectTest, SpecificColourEntriesWinOverTheFamilysEntry) {
    CBothEntries parent;
    ASSERT_TRUE(CreateTop(parent));
    CSelfColoured child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 9));

    struct Case {
        UINT message;
        bool genericCallsBase;
        LRESULT answer;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        // The specific entry takes its message; the family's entry takes the others.
        {WM_CTLCOLORLISTBOX, false, Value(Brush(0x2000)), {"list box"}},
        {WM_CTLCOLOREDIT, false, Value(Brush(0x1000)), {"generic 1"}},
        // The parent's handler comes first; the control is asked only through CWnd's handler.
        {WM_CTLCOLORSTATIC, true, Value(Brush(0x7000)), {"generic 6", "control"}},
        {WM_CTLCOLORLISTBOX, true, Value(Brush(0x2000)), {"list box"}},
    };
    for (const Case& c : cases) {
        Calls().clear();
        parent.genericCallsBase = c.genericCallsBase;
        EXPECT_EQ(CtlColor(parent, child, c.message), c.answer) << c.message;
        EXPECT_EQ(Calls(), c.calls) << c.message;
    }
    // Default() in a specific handler is the window procedure's answer: no reflection.
    parent.listCallsDefault = true;
    Calls().clear();
    const LRESULT system = DefWindowProcW(parent.m_hWnd, WM_CTLCOLORLISTBOX, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(CtlColor(parent, child, WM_CTLCOLORLISTBOX), system);
    EXPECT_EQ(Calls(), std::vector<std::string>{"list box"});
}

TEST_F(ReflectTest, ASpecificEntryOfABaseClassBeatsTheDerivedFamilyEntry) {
    CDerivedGeneric parent;
    ASSERT_TRUE(CreateTop(parent));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 9));
    EXPECT_EQ(CtlColor(parent, child, WM_CTLCOLORLISTBOX), Value(Brush(0x2000)));
    EXPECT_EQ(CtlColor(parent, child, WM_CTLCOLORBTN), Value(Brush(0x3000)));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"list box", "derived 3"}));
}

// ---- owner draw through the control's virtual functions -----------------------------------

struct Item {
    int key;
};

class COwnerList : public CListBox {
public:
    std::vector<std::string> seen;
    int measureHeight = 17;

    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        seen.push_back("measure");
        mis->itemHeight = static_cast<UINT>(measureHeight);
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        const auto* item = reinterpret_cast<const Item*>(dis->itemData);
        seen.push_back("draw " + std::to_string(item ? item->key : -1));
    }
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        const auto* a = reinterpret_cast<const Item*>(cis->itemData1);
        const auto* b = reinterpret_cast<const Item*>(cis->itemData2);
        return a->key < b->key ? -1 : (a->key > b->key ? 1 : 0);
    }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override {
        seen.push_back("delete " + std::to_string(reinterpret_cast<const Item*>(dis->itemData)->key));
    }
};

// A parent that draws list items itself unless told to leave them to the control.
class CDrawingParent : public CWnd {
public:
    bool callBase = false;
    int drawnHere = 0;

protected:
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT dis) {
        ++drawnHere;
        if (callBase) CWnd::OnDrawItem(id, dis);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDrawingParent, CWnd)
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(ReflectTest, OwnerDrawnListBoxIsAnsweredByItsObject) {
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(0, 0, 100, 100), &parent, 21));
    // Measured while it was being created, before Create returned.
    EXPECT_EQ(list.seen, std::vector<std::string>{"measure"});
    EXPECT_EQ(list.GetItemHeight(0), 17);

    Item items[] = {{30}, {10}, {20}};
    for (Item& item : items) list.AddString(reinterpret_cast<LPCWSTR>(&item));
    // Sorted by CompareItem.
    EXPECT_EQ(list.GetItemDataPtr(0), &items[1]);
    EXPECT_EQ(list.GetItemDataPtr(1), &items[2]);
    EXPECT_EQ(list.GetItemDataPtr(2), &items[0]);

    list.seen.clear();
    ::InvalidateRect(list.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(list.m_hWnd);
    EXPECT_EQ(list.seen, (std::vector<std::string>{"draw 10", "draw 20", "draw 30"}));

    list.seen.clear();
    list.DeleteString(1);
    list.ResetContent();
    EXPECT_EQ(list.seen, (std::vector<std::string>{"delete 20", "delete 10", "delete 30"}));
}

TEST_F(ReflectTest, ParentsOwnDrawItemHandlerDecidesWhetherTheControlDraws) {
    CDrawingParent parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 0, 100, 100), &parent, 21));
    Item item{5};
    list.AddString(reinterpret_cast<LPCWSTR>(&item));
    list.seen.clear();
    ::InvalidateRect(list.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(list.m_hWnd);
    EXPECT_EQ(parent.drawnHere, 1);
    EXPECT_TRUE(list.seen.empty());
    parent.callBase = true;
    ::InvalidateRect(list.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(list.m_hWnd);
    EXPECT_EQ(parent.drawnHere, 2);
    EXPECT_EQ(list.seen, std::vector<std::string>{"draw 5"});
}

// ---- notifications named by the sender's control id ------------------------------------------

// Answers its tooltip's requests the framework's way: by the sending window's id (a tooltip
// has id 0), whatever idFrom holds (the tool's window handle for a window tool).
class CTipParent : public CWnd {
public:
    std::vector<UINT_PTR> asked;
    int shown = 0;

protected:
    afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
        asked.push_back(header->idFrom);
        EXPECT_EQ(id, 0u);
        reinterpret_cast<NMTTDISPINFOW*>(header)->lpszText = const_cast<LPWSTR>(u"Answered");
        *result = 0;
        return TRUE;
    }
    afx_msg void OnToolTipShow(NMHDR*, LRESULT* result) {
        ++shown;
        *result = FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTipParent, CWnd)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CTipParent::OnToolTipText)
    ON_NOTIFY(TTN_SHOW, 0, &CTipParent::OnToolTipShow)
END_MESSAGE_MAP()

TEST_F(ReflectTest, TooltipNotificationsMatchEntriesByTheTooltipsId) {
    qvtest::InstallManualClock(0);
    CTipParent parent;
    ASSERT_TRUE(CreateTop(parent));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 50), &parent, 0x4321));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
    ASSERT_TRUE(tip.AddTool(&child));
    MSG move{child.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {}};
    tip.RelayEvent(&move);
    qvtest::AdvanceClock(500);
    qvtest::PumpUntilIdle();
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(parent.asked, std::vector<UINT_PTR>{reinterpret_cast<UINT_PTR>(child.m_hWnd)});
    EXPECT_EQ(parent.shown, 1);
    CString text;
    tip.GetText(text, &child);
    EXPECT_EQ(text, CString(u"Answered"));
    tip.DestroyWindow();
}

}  // namespace
