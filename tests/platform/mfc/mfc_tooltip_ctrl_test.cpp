// CToolTipCtrl: tools named the framework's way (a window, or a rectangle with an id) and
// the wrappers of the control's messages.
#include <string>

#include "mfc/afxcmn.h"
#include "mfc/extension_module.h"
#include "qvtest/clock.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Runs the tooltip wrapper against a parent window that copies each WM_NOTIFY header it gets and
// supplies the text when the control asks for one. The fixture creates parent, child and tip in
// that order, because the later windows need the earlier ones, and destroys them in reverse. Mouse
// moves are made up as MSG blocks and handed to the control by Relay. Time comes from a manual
// clock, so a tip appears once a test has advanced the clock by the delay and pumped the messages.
class CNotifiedWnd : public CWnd {
public:
    std::vector<NMHDR> notes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // Copied by value, since the sender's block is good only during the call.
            notes.push_back(*header);
            if (header->code == TTN_NEEDTEXTW) {
                auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                // A literal lives as long as the program, so the pointer stays good after the
                // handler returns. The cast is needed because the field is not const.
                info->lpszText = const_cast<LPWSTR>(u"Asked for");
                return 0;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class ToolTipCtrlTest : public PlatformTest {
protected:
    CNotifiedWnd parent;
    CWnd child;
    CToolTipCtrl tip;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(0);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, u"", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 4));
        ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
    }
    void TearDown() override {
        tip.DestroyWindow();
        child.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    // The coordinates are relative to the client area of the window given, as in a real
    // WM_MOUSEMOVE.
    void Relay(CWnd& from, int x, int y) {
        MSG m{};
        m.hwnd = from.m_hWnd;
        m.message = WM_MOUSEMOVE;
        m.lParam = MAKELPARAM(x, y);
        tip.RelayEvent(&m);
    }
};

TEST_F(ToolTipCtrlTest, CreatesAPopupOwnedByTheParent) {
    EXPECT_TRUE(tip.GetStyle() & WS_POPUP);
    EXPECT_TRUE(tip.GetStyle() & TTS_ALWAYSTIP);
    // A pop-up has an owner rather than a parent, hence the query by GW_OWNER.
    EXPECT_EQ(::GetWindow(tip.m_hWnd, GW_OWNER), parent.m_hWnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(tip.m_hWnd), &tip);
}

TEST_F(ToolTipCtrlTest, WindowAndRectangleToolsAreNamedAsTheFrameworkNamesThem) {
    // A window tool is filed under the parent's handle with the child's handle as its id; a
    // rectangle tool has the window given and a plain number. The checks below look for both
    // forms.
    ASSERT_TRUE(tip.AddTool(&child, u"Child text"));
    CRect area(100, 20, 150, 40);
    ASSERT_TRUE(tip.AddTool(&parent, u"Area", &area, 7));
    EXPECT_EQ(tip.GetToolCount(), 2);

    CToolInfo info;
    ASSERT_TRUE(tip.GetToolInfo(info, &child));
    EXPECT_EQ(info.uFlags & TTF_IDISHWND, TTF_IDISHWND);
    EXPECT_EQ(info.hwnd, parent.m_hWnd);
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(child.m_hWnd));
    EXPECT_EQ(std::u16string(info.szText), u"Child text");
    ASSERT_TRUE(tip.GetToolInfo(info, &parent, 7));
    EXPECT_EQ(info.rect.left, 100);
    EXPECT_EQ(std::u16string(info.szText), u"Area");

    tip.UpdateTipText(u"Renamed", &parent, 7);
    CString text;
    tip.GetText(text, &parent, 7);
    EXPECT_EQ(text, CString(u"Renamed"));
    CRect moved(0, 0, 5, 5);
    tip.SetToolRect(&parent, 7, &moved);
    TOOLINFOW hit{};
    hit.cbSize = sizeof hit;
    EXPECT_TRUE(tip.HitTest(&parent, CPoint(2, 2), &hit));
    EXPECT_EQ(hit.uId, 7u);
    // The point (120, 30) lay in the old rectangle, 100 to 150 by 20 to 40, so a miss proves that
    // the new one replaced it.
    EXPECT_FALSE(tip.HitTest(&parent, CPoint(120, 30), &hit));

    // A resource text is kept as its id in the resource module.
    tip.UpdateTipText(123u, &parent, 7);
    tip.GetToolInfo(info, &parent, 7);
    EXPECT_EQ(info.lpszText, MAKEINTRESOURCEW(123));
    EXPECT_EQ(info.hinst, AfxGetResourceHandle());

    tip.DelTool(&child);
    EXPECT_EQ(tip.GetToolCount(), 1);
    EXPECT_FALSE(tip.GetToolInfo(info, &child));
}

TEST_F(ToolTipCtrlTest, RelayedMovesShowTheTipAndTheWrappersControlIt) {
    ASSERT_TRUE(tip.AddTool(&child));  // a callback text, asked of the child's parent
    // Without a kind, the call sets the delays together from one value: the initial delay is 200
    // and the tip stays up ten times as long, 2000.
    tip.SetDelayTime(200);
    EXPECT_EQ(tip.GetDelayTime(TTDT_INITIAL), 200);
    EXPECT_EQ(tip.GetDelayTime(TTDT_AUTOPOP), 2000);
    tip.SetDelayTime(TTDT_RESHOW, 15);
    EXPECT_EQ(tip.GetDelayTime(TTDT_RESHOW), 15);
    // The previous width comes back; -1 means that no limit was set.
    EXPECT_EQ(tip.SetMaxTipWidth(200), -1);
    EXPECT_EQ(tip.GetMaxTipWidth(), 200);

    Relay(child, 5, 5);
    qvtest::AdvanceClock(200);
    qvtest::PumpUntilIdle();
    ASSERT_TRUE(tip.IsWindowVisible());
    ASSERT_FALSE(parent.notes.empty());
    EXPECT_EQ(parent.notes.front().code, TTN_NEEDTEXTW);
    // The tool's id is the child's window handle, so the notification names the child although the
    // parent receives it.
    EXPECT_EQ(parent.notes.front().idFrom, reinterpret_cast<UINT_PTR>(child.m_hWnd));
    TOOLINFOW current{};
    current.cbSize = sizeof current;
    EXPECT_TRUE(tip.GetCurrentTool(&current));

    CRect text(0, 0, 40, 13);
    CRect window = text;
    // By default a text rectangle grows to the window that would hold it; with FALSE the step is
    // undone, which must give back exactly the text rectangle.
    ASSERT_TRUE(tip.AdjustRect(&window));
    EXPECT_LT(window.left, text.left);
    EXPECT_GT(window.Width(), text.Width());
    ASSERT_TRUE(tip.AdjustRect(&window, FALSE));
    EXPECT_EQ(window, text);

    tip.Pop();
    EXPECT_FALSE(tip.IsWindowVisible());
    tip.Activate(FALSE);
    // This point is outside the child, so the next move enters the tool afresh. Even then, and
    // after 1000 ms against a delay of 200, an inactive control shows nothing.
    Relay(parent, 200, 150);
    Relay(child, 6, 6);
    qvtest::AdvanceClock(1000);
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(tip.IsWindowVisible());
}

}  // namespace
