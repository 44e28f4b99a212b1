// Message maps: lookup order, ranges, command routing from controls, reflection to the
// control and the rule between a parent's WM_CTLCOLOR handler and the control's.
#include <string>
#include <vector>

#include "mfc/afxwin.h"
#include "support/platform_test.h"

namespace {

// One log shared by the handlers below. SetUp empties it, and the tests that read it empty it
// again once their windows exist, so calls made during creation don't enter the expected lists.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}
void Call(std::string s) { Calls().push_back(std::move(s)); }

constexpr UINT WM_TEST1 = WM_USER + 1;
constexpr UINT WM_TEST2 = WM_USER + 2;
// Zero until the RegisteredMessage test fills it in. ON_REGISTERED_MESSAGE takes the variable and
// not a constant, so the entry matches the id it holds when a message is looked up.
UINT g_registeredMessage = 0;

class CBaseWnd : public CWnd {
protected:
    afx_msg void OnSize(UINT nType, int cx, int cy) { Call("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy)); }
    afx_msg LRESULT OnTest1(WPARAM, LPARAM) { return 11; }
    afx_msg LRESULT OnTest2(WPARAM, LPARAM) { return 12; }
    // A range handler is passed the command id, since one function serves all ids from 100 to 110.
    afx_msg void OnRange(UINT id) { Call("base range " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_WM_SIZE()
    ON_MESSAGE(WM_TEST1, &CBaseWnd::OnTest1)
    ON_MESSAGE(WM_TEST2, &CBaseWnd::OnTest2)
    ON_COMMAND_RANGE(100, 110, &CBaseWnd::OnRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    BOOL enable105 = TRUE;

protected:
    // The parameters don't include the message number, so the handler reads it from
    // GetCurrentMessage. WM_TEST1 is WM_USER + 1, so a send with wParam 7 logs "current 1 7".
    afx_msg LRESULT OnTest1First(WPARAM, LPARAM) {
        const MSG* current = GetCurrentMessage();
        Call("current " + std::to_string(current->message - WM_USER) + " " + std::to_string(current->wParam));
        return 21;
    }
    // Second entry for WM_TEST1 in the same map. Its 22 would show up as the result of the send if
    // lookup went past the first match.
    afx_msg LRESULT OnTest1Second(WPARAM, LPARAM) { return 22; }
    afx_msg void OnCommand105() { Call("derived 105"); }
    // Runs for DoUpdate and also before menu command 105 is carried out, which is how enable105
    // can stop OnCommand105.
    afx_msg void OnUpdate105(CCmdUI* ui) { ui->Enable(enable105); }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w) * 2; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_TEST1, &CDerivedWnd::OnTest1First)
    ON_MESSAGE(WM_TEST1, &CDerivedWnd::OnTest1Second)
    ON_COMMAND(105, &CDerivedWnd::OnCommand105)
    ON_UPDATE_COMMAND_UI(105, &CDerivedWnd::OnUpdate105)
    ON_REGISTERED_MESSAGE(g_registeredMessage, &CDerivedWnd::OnRegistered)
END_MESSAGE_MAP()

class MessageMapTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        Calls().clear();
    }
    static BOOL CreateTop(CWnd& wnd) {
        return wnd.CreateEx(0, nullptr, u"top", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr);
    }
    // For a child window the last argument of Create is the control id. The tests send
    // notifications with the same id, and the parent's entries are matched on it.
    static BOOL CreateChild(CWnd& wnd, CWnd& parent, UINT id) {
        return wnd.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 20, 20), &parent, id);
    }
};

TEST_F(MessageMapTest, DerivedMapIsSearchedBeforeBaseAndFirstEntryWins) {
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    Calls().clear();
    EXPECT_EQ(wnd.SendMessage(WM_TEST1, 7), 21);
    EXPECT_EQ(Calls(), std::vector<std::string>{"current 1 7"});
    // The derived map has no WM_TEST2 entry, so lookup goes on to the base map and OnTest2 answers
    // 12.
    EXPECT_EQ(wnd.SendMessage(WM_TEST2), 12);
    Calls().clear();
    wnd.SendMessage(WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(640, 480));
    EXPECT_EQ(Calls(), std::vector<std::string>{"base size 2 640x480"});
}

TEST_F(MessageMapTest, CommandRangesAndSingleIds) {
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    Calls().clear();
    // Both ends of the range belong to it: 110 is handled, while 111 finds no entry and leaves
    // nothing in the log.
    for (WORD id : {100, 105, 110, 111}) wnd.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    // 105 has an entry in the derived map, ahead of the base map's range.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"base range 100", "derived 105", "base range 110"}));
}

TEST_F(MessageMapTest, DisabledMenuCommandIsSwallowed) {
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    wnd.enable105 = FALSE;
    Calls().clear();
    // lParam 0 marks a menu command, not a control's notification. The answer 1 means handled
    // although OnCommand105 did not run: the disabled command ends here.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, MAKEWPARAM(105, 0), 0), 1);
    EXPECT_TRUE(Calls().empty());

    CCmdUI ui;
    ui.m_nID = 105;
    // TRUE tells that an update handler was found, whatever it decided. This one disables the item
    // because enable105 is still FALSE.
    EXPECT_TRUE(ui.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(ui.m_bEnabled);
    // No update handler and no command handler: disabled when asked to.
    CCmdUI orphan;
    orphan.m_nID = 999;
    EXPECT_FALSE(orphan.DoUpdate(&wnd, TRUE));
    EXPECT_FALSE(orphan.m_bEnabled);
    // A command handler without an update handler keeps the item enabled.
    CCmdUI ranged;
    ranged.m_nID = 101;
    // Id 101 lies in the base map's range from 100 to 110 and has no update entry, so the TRUE
    // argument finds a command handler and doesn't disable the item.
    ranged.DoUpdate(&wnd, TRUE);
    EXPECT_TRUE(ranged.m_bEnabled);
}

TEST_F(MessageMapTest, RegisteredMessage) {
    g_registeredMessage = RegisterWindowMessageW(u"QvMfcMessageMapTest");
    // Registered messages lie from 0xC000 to 0xFFFF and a failed registration gives 0, so the test
    // stops here before it sends an unrelated message.
    ASSERT_GE(g_registeredMessage, 0xC000u);
    CDerivedWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    EXPECT_EQ(wnd.SendMessage(g_registeredMessage, 21), 42);
}

// ---- controls and their parent -----------------------------------------------------------------

constexpr UINT kButton = 200;
// Negative, while the code field of NMHDR is unsigned, so SendNotify casts it. The ON_NOTIFY
// entries must match it in that form.
constexpr int kCustomNotify = -100;

class CParentWnd : public CWnd {
public:
    // What OnNotifyEx returns: TRUE ends the handling with its result, FALSE declines the
    // notification.
    BOOL notifyExAnswer = TRUE;

protected:
    afx_msg void OnClicked() { Call("parent clicked"); }
    afx_msg void OnChanged(UINT id) { Call("parent changed " + std::to_string(id)); }
    // A notify handler returns nothing; the value stored through result becomes the answer to
    // WM_NOTIFY, here 5.
    afx_msg void OnNotifyCustom(NMHDR* hdr, LRESULT* result) {
        Call("parent notify " + std::to_string(hdr->idFrom));
        *result = 5;
    }
    afx_msg BOOL OnNotifyEx(UINT id, NMHDR*, LRESULT* result) {
        Call("parent notify ex " + std::to_string(id));
        *result = 6;
        return notifyExAnswer;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CParentWnd, CWnd)
    ON_BN_CLICKED(kButton, &CParentWnd::OnClicked)
    ON_CONTROL_RANGE(EN_CHANGE, 300, 310, &CParentWnd::OnChanged)
    ON_NOTIFY(kCustomNotify, kButton, &CParentWnd::OnNotifyCustom)
    ON_NOTIFY_EX(kCustomNotify, kButton + 1, &CParentWnd::OnNotifyEx)
END_MESSAGE_MAP()

class CReflectChild : public CWnd {
public:
    BOOL answer = TRUE;

protected:
    // A reflect handler without a return value counts as having handled the notification, so the
    // parent's entries aren't asked.
    afx_msg void OnReflectClicked() { Call("child clicked"); }
    afx_msg void OnReflectNotify(NMHDR*, LRESULT* result) {
        Call("child notify");
        *result = 7;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectChild, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &CReflectChild::OnReflectClicked)
    ON_NOTIFY_REFLECT(kCustomNotify, &CReflectChild::OnReflectNotify)
END_MESSAGE_MAP()

class CReflectExChild : public CWnd {
public:
    BOOL answer = FALSE;

protected:
    // TRUE keeps the click with the control, FALSE passes it on to the parent's own entries.
    afx_msg BOOL OnReflectClicked() {
        Call("child clicked ex");
        return answer;
    }
    afx_msg BOOL OnReflectNotify(NMHDR*, LRESULT* result) {
        Call("child notify ex");
        *result = 8;
        return answer;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CReflectExChild, CWnd)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectExChild::OnReflectClicked)
    ON_NOTIFY_REFLECT_EX(kCustomNotify, &CReflectExChild::OnReflectNotify)
END_MESSAGE_MAP()

LRESULT SendClick(CWnd& parent, CWnd& child, UINT id, int code = BN_CLICKED) {
    // WM_COMMAND carries the id in the low word of wParam and the notification code in the high
    // word. The child's handle in lParam marks it as a control's notification and tells the parent
    // which control to reflect it to.
    return parent.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(child.m_hWnd));
}
LRESULT SendNotify(CWnd& parent, CWnd& child, UINT id) {
    // A header on the stack is enough because SendMessage returns only after the handlers have
    // run.
    NMHDR hdr{child.m_hWnd, id, static_cast<UINT>(kCustomNotify)};
    return parent.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&hdr));
}

TEST_F(MessageMapTest, ControlNotificationReachesParent) {
    CParentWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CWnd button, edit;
    ASSERT_TRUE(CreateChild(button, parent, kButton));
    ASSERT_TRUE(CreateChild(edit, parent, 305));
    Calls().clear();
    EXPECT_EQ(SendClick(parent, button, kButton), 1);
    SendClick(parent, edit, 305, EN_CHANGE);
    // Another notification code of the same control has no entry.
    EXPECT_EQ(SendClick(parent, edit, 305, EN_UPDATE), 0);
    EXPECT_EQ(SendNotify(parent, button, kButton), 5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent clicked", "parent changed 305", "parent notify 200"}));
}

TEST_F(MessageMapTest, ReflectedNotificationStaysWithTheControl) {
    CParentWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CReflectChild child;
    ASSERT_TRUE(CreateChild(child, parent, kButton));
    Calls().clear();
    // The parent has click and notify entries for this id too, so a log without any parent call
    // shows that reflection comes first and ends the search.
    EXPECT_EQ(SendClick(parent, child, kButton), 1);
    EXPECT_EQ(SendNotify(parent, child, kButton), 7);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child clicked", "child notify"}));
}

TEST_F(MessageMapTest, ReflectExLetsTheParentSeeWhatTheControlDeclines) {
    CParentWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CReflectExChild child;
    ASSERT_TRUE(CreateChild(child, parent, kButton));

    Calls().clear();
    child.answer = FALSE;
    SendClick(parent, child, kButton);
    // The child stores 8 and returns FALSE; the parent's handler then stores 5 in its place, and 5
    // is what the sender gets.
    EXPECT_EQ(SendNotify(parent, child, kButton), 5);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child clicked ex", "parent clicked", "child notify ex",
                                                 "parent notify 200"}));

    Calls().clear();
    child.answer = TRUE;
    SendClick(parent, child, kButton);
    EXPECT_EQ(SendNotify(parent, child, kButton), 8);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"child clicked ex", "child notify ex"}));
}

TEST_F(MessageMapTest, NotifyExDecliningFallsToDefault) {
    CParentWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CWnd control;
    ASSERT_TRUE(CreateChild(control, parent, kButton + 1));
    Calls().clear();
    parent.notifyExAnswer = TRUE;
    EXPECT_EQ(SendNotify(parent, control, kButton + 1), 6);
    parent.notifyExAnswer = FALSE;
    // Declined: the default procedure answers WM_NOTIFY with 0.
    EXPECT_EQ(SendNotify(parent, control, kButton + 1), 0);
    // Two entries show that the handler ran both times; the 6 it stored the second time was
    // discarded.
    EXPECT_EQ(Calls().size(), 2u);
}

// ---- owner draw and control colours ---------------------------------------------------------------

HBRUSH Brush(LONG_PTR v) { return reinterpret_cast<HBRUSH>(v); }

class COwnerDrawChild : public CWnd {
public:
    HBRUSH brush = nullptr;
    // 99 matches no CTLCOLOR_ constant, so it can't be mistaken for a type that a handler
    // recorded.
    UINT ctlType = 99;
    std::vector<UINT> drawn;

protected:
    afx_msg HBRUSH CtlColor(CDC* dc, UINT nCtlColor) {
        EXPECT_EQ(dc, nullptr);  // no device-context objects before the GDI wrappers
        ctlType = nCtlColor;
        Call("child ctlcolor");
        return brush;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT dis) { drawn.push_back(dis->itemID); }
    // The return value travels back through the parent as the answer to WM_COMPAREITEM.
    afx_msg int CompareItem(LPCOMPAREITEMSTRUCT cis) { return cis->itemID1 < cis->itemID2 ? -1 : 1; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerDrawChild, CWnd)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_COMPAREITEM_REFLECT()
END_MESSAGE_MAP()

class CColorParent : public CWnd {
public:
    bool callBase = false;
    UINT ctlType = 99;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        Call("parent ctlcolor");
        ctlType = nCtlColor;
        // The base handler is what reflects the message to the control. Without this call the
        // control is not asked and the parent's own brush stands.
        if (callBase) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        return Brush(0x5000);
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CColorParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LRESULT SendCtlColor(CWnd& parent, CWnd& child, UINT message) {
    // The WM_CTLCOLOR messages name the control in lParam, which is how the parent finds it; the
    // device context in wParam is left 0.
    return parent.SendMessage(message, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
}

TEST_F(MessageMapTest, OwnerDrawIsReflectedByTheDefaultHandler) {
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerDrawChild child;
    ASSERT_TRUE(CreateChild(child, parent, 400));
    // Describes item 3 of the child named in hwndItem. The parent has no handler of its own, so
    // the default handling passes the structure to that child.
    DRAWITEMSTRUCT dis{ODT_BUTTON, 400, 3, ODA_DRAWENTIRE, 0, child.m_hWnd, nullptr, {}, 0};
    EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 400, reinterpret_cast<LPARAM>(&dis)), TRUE);
    EXPECT_EQ(child.drawn, std::vector<UINT>{3});
    // Compares item 5 with item 2: 5 < 2 is false, so the child's CompareItem answers 1 and the
    // parent returns it.
    COMPAREITEMSTRUCT cis{ODT_LISTBOX, 400, child.m_hWnd, 5, 0, 2, 0, 0};
    EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 400, reinterpret_cast<LPARAM>(&cis)), 1);
    // Menus are drawn by their owner, never reflected.
    dis.CtlType = ODT_MENU;
    dis.itemID = 4;
    parent.SendMessage(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    EXPECT_EQ(child.drawn, std::vector<UINT>{3});
}

TEST_F(MessageMapTest, CtlColorWithoutParentHandlerUsesTheControlsBrush) {
    CWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerDrawChild child;
    ASSERT_TRUE(CreateChild(child, parent, 400));
    child.brush = Brush(0x7000);
    EXPECT_EQ(SendCtlColor(parent, child, WM_CTLCOLORSTATIC), reinterpret_cast<LRESULT>(Brush(0x7000)));
    EXPECT_EQ(child.ctlType, CTLCOLOR_STATIC);
    // A null brush from the control leaves the answer to the default procedure.
    child.brush = nullptr;
    // Asks the default procedure directly with the same arguments, so the test doesn't depend on
    // which brush it picks.
    LRESULT expected = DefWindowProcW(parent.m_hWnd, WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(SendCtlColor(parent, child, WM_CTLCOLOREDIT), expected);
    EXPECT_EQ(child.ctlType, CTLCOLOR_EDIT);
}

TEST_F(MessageMapTest, ParentCtlColorHandlerRunsFirstAndDecides) {
    CColorParent parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerDrawChild child;
    ASSERT_TRUE(CreateChild(child, parent, 400));
    child.brush = Brush(0x7000);

    // The parent's handler overrides the control's reflected handler...
    Calls().clear();
    EXPECT_EQ(SendCtlColor(parent, child, WM_CTLCOLORBTN), reinterpret_cast<LRESULT>(Brush(0x5000)));
    EXPECT_EQ(parent.ctlType, CTLCOLOR_BTN);
    EXPECT_EQ(Calls(), std::vector<std::string>{"parent ctlcolor"});

    // ...unless it calls the base class handler, which reflects to the control.
    parent.callBase = true;
    Calls().clear();
    // Both handlers run now: the parent's logs first, then its base call reaches the child, whose
    // 0x7000 is returned where 0x5000 was before.
    EXPECT_EQ(SendCtlColor(parent, child, WM_CTLCOLORLISTBOX), reinterpret_cast<LRESULT>(Brush(0x7000)));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"parent ctlcolor", "child ctlcolor"}));
    EXPECT_EQ(child.ctlType, CTLCOLOR_LISTBOX);
}

}  // namespace
