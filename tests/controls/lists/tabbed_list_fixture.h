// A tabbed list box in a popup parent at a known place on the screen, driven by injected input
// through the framework's pump (so that PreTranslateMessage sees every move), with a manual
// clock for the tooltip's delays.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "controls/lists/tabbed_list_box.h"
#include "mfc/afxwin.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/command_recorder.h"
#include "support/platform_test.h"
#include "win32/listbox.h"

namespace tabbed_list_test {

struct ProbeList : AF_CTabbedListBox {
    using AF_CTabbedListBox::GetItemFromPoint;
    using AF_CTabbedListBox::GetTextUnderPoint;
    using AF_CTabbedListBox::ItemFromPoint;
};

class TabbedListFixture : public PlatformTest {
protected:
    static constexpr int kParentX = 100;
    static constexpr int kParentY = 100;
    static constexpr int kListX = 10;
    static constexpr int kListY = 40;
    static constexpr int kListWidth = 240;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(10000);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, kParentX, kParentY,
                                    400, 300, nullptr, nullptr));
        app.m_pMainWnd = &parent;
        ::SetActiveWindow(parent.m_hWnd);
        list.emplace();
    }
    void TearDown() override {
        if (list) list->DestroyWindow();
        list.reset();
        app.m_pMainWnd = nullptr;
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(DWORD extraStyle = 0) {
        ASSERT_TRUE(list->Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | extraStyle,
                                 CRect(kListX, kListY, kListX + kListWidth, kListY + 150), &parent, 9));
    }
    void Pump() {
        MSG msg;
        for (int guard = 0; guard < 10000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE); ++guard)
            ASSERT_TRUE(app.PumpMessage());
    }
    // A client point of the list on the screen.
    POINT Screen(int x, int y) const { return POINT{kParentX + kListX + x, kParentY + kListY + y}; }
    void MoveTo(int x, int y) {
        POINT p = Screen(x, y);
        qvtest::MovePointer(p.x, p.y);
        Pump();
    }
    int RowHeight() { return list->GetItemHeight(0); }
    HWND Tip() const { return list->GetToolTip() ? list->GetToolTip()->m_hWnd : nullptr; }
    bool TipShown() const { return Tip() && ::IsWindowVisible(Tip()); }
    // What the list answers its tooltip's text request with, for the cursor where it is.
    std::u16string TipText() {
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = Tip();
        info.hdr.code = TTN_NEEDTEXTW;
        ::SendMessageW(list->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return info.lpszText ? std::u16string(info.lpszText) : std::u16string();
    }

    CWinApp app{u"TabbedListTest"};
    test_support::CommandRecorder parent;
    std::optional<ProbeList> list;
};

}  // namespace tabbed_list_test
