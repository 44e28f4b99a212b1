// The framework's creation hook: an object created on a system class (here LISTBOX) takes
// its window before the window's first message, so its message map sees WM_NCCREATE and
// WM_CREATE, and the class's own procedure still runs underneath it.
#include <algorithm>
#include <vector>

#include "mfc/afxwin.h"
#include "mfc/list_box.h"
#include "support/platform_test.h"

namespace {

class CRecordingListBox : public CListBox {
public:
    std::vector<UINT> seen;
    int createAnswer = 0;
    bool attachedInOnCreate = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        seen.push_back(message);
        return CListBox::WindowProc(message, wParam, lParam);
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        attachedInOnCreate = m_hWnd && FromHandlePermanent(m_hWnd) == this;
        if (CListBox::OnCreate(cs) == -1) return -1;
        // The list box itself is made by now: it answers its messages.
        if (SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"first")) != 0) return -1;
        return createAnswer;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRecordingListBox, CListBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

using CreateHookTest = PlatformTest;

TEST_F(CreateHookTest, AnObjectOnASystemClassSeesItsCreationMessages) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CRecordingListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &parent, 5));
    ASSERT_FALSE(list.seen.empty());
    EXPECT_EQ(list.seen.front(), static_cast<UINT>(WM_NCCREATE));
    EXPECT_NE(std::find(list.seen.begin(), list.seen.end(), static_cast<UINT>(WM_CREATE)), list.seen.end());
    EXPECT_TRUE(list.attachedInOnCreate);
    EXPECT_EQ(list.GetCount(), 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(list.m_hWnd), &list);
    // The next creation belongs to the next object.
    CWnd other;
    ASSERT_TRUE(other.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 6));
    EXPECT_EQ(CWnd::FromHandlePermanent(other.m_hWnd), &other);
    parent.DestroyWindow();
}

TEST_F(CreateHookTest, OnCreateRefusingFailsTheCreation) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr));
    CRecordingListBox list;
    list.createAnswer = -1;
    EXPECT_FALSE(list.Create(WS_CHILD | LBS_HASSTRINGS, CRect(0, 0, 100, 100), &parent, 5));
    EXPECT_EQ(list.m_hWnd, nullptr);
    EXPECT_EQ(::GetWindow(parent.m_hWnd, GW_CHILD), nullptr);
    parent.DestroyWindow();
}

}  // namespace
