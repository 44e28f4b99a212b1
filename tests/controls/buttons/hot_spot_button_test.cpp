// Hot-spot button: the image and hot-spot layout, the notification on release and on Space
// (BM_SETSTATE first), the hover frame, the tooltips, and the disabled and depressed looks.
#include "controls/buttons/hot_spot_button.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"
#include "support/bitmap_resources.h"
#include "support/platform_test.h"
#include "win32/focus.h"
#include "win32/tooltips.h"
#include "win32/virtual_keys.h"

namespace {

constexpr UINT kImages = 401;
constexpr UINT kButtonId = 17;
constexpr COLORREF kMask = RGB(255, 0, 255);
constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kHighlight = RGB(250, 240, 230);
constexpr int kParentX = 100;
constexpr int kParentY = 100;

// Image i of the strip: column x in colour RGB(x * 10, i * 100, 50), row 0 the mask colour.
testres::Bytes Strip() {
    // Two 16-pixel images side by side make the 32-pixel strip. The green channel tells them
    // apart: 0 in image 0, 100 in image 1, so pixel (21, 3) is RGB(50, 100, 50), column 5 of image
    // 1.
    return testres::Dib24(32, 16, [](int x, int y) {
        if (y == 0) return kMask;
        return RGB((x % 16) * 10, (x / 16) * 100, 50);
    });
}

TEST(HotSpotLayout, PlacesTheImageByTheButtonsHeight) {
    // An empty expected rectangle means that nothing can be placed.
    struct Case {
        CRect client;
        CRect image;
        CRect expected;
    };
    // A placed image ends 3 pixels before the client's right edge, at 97 here. An image too tall
    // is fitted to the client height less 4: height 15 leaves 11 rows, and height 10 leaves 6,
    // which at 2:1 makes 12 columns, 85 to 97. In the last row the image would have to start at 7
    // - 16 = -9, so it is not placed.
    const Case cases[] = {
        {CRect(0, 0, 100, 20), CRect(0, 0, 16, 16), CRect(81, 1, 97, 17)},
        {CRect(0, 0, 100, 15), CRect(0, 0, 16, 16), CRect(86, 1, 97, 12)},  // fitted: 11 wide
        {CRect(0, 0, 100, 30), CRect(0, 0, 16, 8), CRect(81, 10, 97, 18)},
        {CRect(0, 0, 100, 10), CRect(0, 0, 32, 16), CRect(85, 1, 97, 7)},  // 2:1 over 6 rows
        // Nothing to place: no image height, no room under the fitting, no room at the left.
        {CRect(0, 0, 100, 20), CRect(0, 0, 16, 0), CRect(0, 0, 0, 0)},
        {CRect(0, 0, 100, 20), CRect(0, 0, 0, 0), CRect(0, 0, 0, 0)},
        {CRect(0, 0, 100, 4), CRect(0, 0, 16, 16), CRect(0, 0, 0, 0)},
        {CRect(0, 0, 10, 20), CRect(0, 0, 16, 16), CRect(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        const CRect pos = QvHotSpotImagePlacement(c.client, c.image);
        EXPECT_EQ(pos, c.expected) << c.client.Height() << " " << c.image.Width() << "x" << c.image.Height();
        const CRect area = QvHotSpotArea(c.client, pos);
        // An empty placement has to give an empty area. The margin rule applied to it would start
        // at 0 - 3 and run to the right edge, turning the whole button into a hot spot.
        if (pos.IsRectEmpty())
            EXPECT_TRUE(area.IsRectEmpty());
        else
            EXPECT_EQ(area, CRect(pos.left - 3, 0, c.client.right, c.client.bottom));
    }
}

// Logs the button's notifications in order of arrival and still hands each one to CWnd. An
// ordinary click reads "command 0", because BN_CLICKED is 0.
class Parent : public CWnd {
public:
    std::vector<std::string>* log = nullptr;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (log && LOWORD(wParam) == kButtonId)
            log->push_back(HIWORD(wParam) == QV_BN_HOTSPOTCLICKED ? "hotspot"
                                                                  : "command " + std::to_string(HIWORD(wParam)));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Logs a message on entry, before the base class handles it. Whatever the base class sends while
// handling a release therefore stands after "up" in the log.
class Probe : public QV_CHotSpotButton {
public:
    std::vector<std::string>* log = nullptr;
    using QV_CHotSpotButton::m_bTracking;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (log && message == BM_SETSTATE) log->push_back("setstate " + std::to_string(wParam));
        if (log && message == WM_LBUTTONUP) log->push_back("up");
        return QV_CHotSpotButton::WindowProc(message, wParam, lParam);
    }
};

class HotSpotButtonTest : public PlatformTest {
protected:
    HotSpotButtonTest() : app(u"HotSpot") {}
    void SetUp() override {
        PlatformTest::SetUp();
        // Fixed system colours let the tests compare pixels with exact values whatever the
        // desktop's scheme is.
        qvtest::SetSysColor(COLOR_3DFACE, kFace);
        qvtest::SetSysColor(COLOR_3DHILIGHT, kHighlight);
        // Time stands still until a test advances it, so a hover depends on Hover() and not on the
        // machine's speed.
        qvtest::InstallManualClock(1000);
        resources.Add(kImages, Strip());
        resources.Install();
        // A popup without a border has its client origin at its window origin. The button at (10,
        // 10) therefore starts at screen (110, 110), and client point (88, 10) is screen (198,
        // 120).
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, kParentX, kParentY, 300, 100,
                                    nullptr, nullptr));
        parent.log = &log;
        app.m_pMainWnd = &parent;
        ::SetActiveWindow(parent.m_hWnd);
    }
    void TearDown() override {
        // Cleared before the parent goes, since MFC posts a quit message when the window named by
        // m_pMainWnd is destroyed.
        app.m_pMainWnd = nullptr;
        if (button.m_hWnd) button.DestroyWindow();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    void Make(int height = 20, const char16_t* text = u"Tag") {
        // The client area is 100 pixels wide and height pixels high, the same as in most rows of
        // the layout table, so its expected rectangles hold for the real button too. A failed
        // ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(button.Create(text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 10 + height), &parent,
                                  kButtonId));
        button.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
        button.SetAppBmp(kImages, 16, kMask);
        // Set after creation and set-up, so the messages of those steps are not logged.
        button.log = &log;
        Pump();
    }
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(button.m_hWnd, &p);
        return p;
    }
    // Rests the pointer on a client point until the hover is reported.
    void Hover(int x, int y) {
        const POINT p = Screen(x, y);
        qvtest::MovePointer(p.x, p.y);
        Pump();
        // The move has to be pumped before the clock advances, so that the button already knows of
        // the pointer when the time passes. The second pump then delivers what fell due.
        qvtest::AdvanceClock(50);
        Pump();
    }
    // Input through the framework's pump (PreTranslateMessage sees it), paint dispatched.
    void Pump() {
        MSG msg;
        // Only looks at the message and leaves it queued, because PumpMessage fetches it again
        // itself.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (msg.message == WM_PAINT) {
                ::PeekMessageW(&msg, msg.hwnd, WM_PAINT, WM_PAINT, PM_REMOVE);
                ::DispatchMessageW(&msg);
                continue;
            }
            // PumpMessage returns FALSE on a quit message, which ends the loop as a failure.
            ASSERT_TRUE(app.PumpMessage());
        }
    }
    qvtest::Image Shown() { return qvtest::CaptureWindow(button.m_hWnd, true); }

    CWinApp app;
    testres::BitmapResources resources;
    Parent parent;
    Probe button;
    // Parent and button hold plain pointers to this log. Being declared last it is destroyed
    // first, which works because TearDown has destroyed both windows by then.
    std::vector<std::string> log;
};

TEST_F(HotSpotButtonTest, TheImageIsPlacedAndCutToTheButton) {
    Make(20);
    // Make asks for BS_PUSHBUTTON, yet the finished button has to be owner-drawn.
    EXPECT_EQ(button.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_EQ(button.GetImagePosition(), CRect(81, 1, 97, 17));
    EXPECT_EQ(button.GetHotSpotRect(), CRect(78, 0, 100, 20));
    qvtest::Image shown = Shown();
    EXPECT_EQ(shown.At(81, 1), kFace);  // row 0: the mask colour is transparent
    // The image starts at (81, 1), so this is its column 4, row 4: red 4 * 10 = 40, and green 0
    // for image 0.
    EXPECT_EQ(shown.At(85, 5), RGB(40, 0, 50));
    button.UseBitmap(1);
    Pump();
    EXPECT_EQ(Shown().At(85, 5), RGB(40, 100, 50));

    // The same object is created a second time, so its first window has to go before that.
    button.DestroyWindow();
    Make(15);
    EXPECT_EQ(button.GetImagePosition(), CRect(86, 1, 97, 12));
    // Pixel 96 is 96 - 86 = column 10, hence red 100. Squeezing 16 columns into 11 would bring a
    // column near 15 there. Green 0 also shows that the button made anew is back at image 0,
    // although index 1 was set before.
    shown = Shown();
    // Cut, not scaled: column 10 of the image is the last one drawn.
    EXPECT_EQ(shown.At(96, 6), RGB(100, 0, 50));
    EXPECT_EQ(shown.At(97, 6), kFace);
}

TEST_F(HotSpotButtonTest, ReleasingOnTheHotSpotNotifiesAndResetsTheButtonFirst) {
    Make();
    // Client x 88 lies in the hot spot, which runs from 78 to 100.
    const POINT spot = Screen(88, 10);
    qvtest::MovePointer(spot.x, spot.y);
    qvtest::ButtonDown();
    Pump();
    // Drops what the press logged, so the first entries belong to the release.
    log.clear();
    qvtest::ButtonUp();
    Pump();
    // The button's own release handling (and click) follows.
    ASSERT_GE(log.size(), 3u);
    // "up" is logged on entry to the window procedure, so the two entries before it show that the
    // notification and the reset happen before the button sees the release at all.
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"hotspot", "setstate 0", "up"}));

    // Elsewhere on the button: an ordinary click.
    log.clear();
    qvtest::ClickAt(Screen(20, 10).x, Screen(20, 10).y);
    Pump();
    // The whole log is compared: away from the hot spot there is neither a "hotspot" nor a
    // BM_SETSTATE.
    EXPECT_EQ(log, (std::vector<std::string>{"up", "command 0"}));
}

TEST_F(HotSpotButtonTest, SpaceNotifiesOnlyWhileThePointerRestsOnTheHotSpot) {
    Make();
    ::SetFocus(button.m_hWnd);
    Hover(20, 10);
    EXPECT_FALSE(button.IsHovering());
    qvtest::PressKey(VK_SPACE);
    Pump();
    // Counts one entry instead of comparing the log, since the button's own answer to Space may
    // log others.
    EXPECT_EQ(std::count(log.begin(), log.end(), "hotspot"), 0);

    Hover(90, 10);
    ASSERT_TRUE(button.IsHovering());
    log.clear();
    qvtest::PressKey(VK_SPACE);
    Pump();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "hotspot");
    EXPECT_EQ(log[1], "setstate 0");
}

TEST_F(HotSpotButtonTest, HoveringDrawsTheRaisedFrameUntilThePointerLeaves) {
    Make();
    const qvtest::Image idle = Shown();
    Hover(90, 10);
    ASSERT_TRUE(button.IsHovering());
    const qvtest::Image hovered = Shown();
    const CRect r = button.GetHotSpotRect();
    // The hot spot is (78, 0, 100, 20), so the four samples are (79, 5), (83, 0), (99, 5) and (83,
    // 18). The left line is sampled one pixel in and the bottom line one row up from the edge.
    EXPECT_EQ(hovered.At(r.left + 1, r.top + 5), RGB(255, 255, 255));  // white top and left
    EXPECT_EQ(hovered.At(r.left + 5, r.top), RGB(255, 255, 255));
    EXPECT_EQ(hovered.At(r.right - 1, r.top + 5), RGB(128, 128, 128));  // grey right and bottom
    EXPECT_EQ(hovered.At(r.left + 5, r.bottom - 2), RGB(128, 128, 128));
    EXPECT_NE(idle.At(r.left + 1, r.top + 5), RGB(255, 255, 255));

    Hover(20, 10);
    EXPECT_FALSE(button.IsHovering());
    // Comparing every pixel shows that the frame leaves no trace behind.
    EXPECT_EQ(Shown().pixels, idle.pixels);

    // A disabled hot spot neither hovers nor notifies: the click is the button's.
    button.EnableHotSpot(FALSE);
    Hover(90, 10);
    EXPECT_FALSE(button.IsHovering());
    log.clear();
    // Clicks where the last hover left the pointer, at (90, 10), inside the disabled hot spot.
    qvtest::Click();
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"up", "command 0"}));
}

TEST_F(HotSpotButtonTest, TheButtonAndTheHotSpotHaveTooltipsOfTheirOwn) {
    Make();
    button.SetHotSpotTooltipText(nullptr);
    // A null text must not bring the tooltip control into being.
    EXPECT_EQ(button.GetToolTip().m_hWnd, nullptr);
    button.SetTooltipText(u"Go to the tag");
    button.SetHotSpotTooltipText(u"Browse");
    button.SetHotSpotTooltipText(u"Browse tags");
    CToolTipCtrl& tips = button.GetToolTip();
    ASSERT_NE(tips.m_hWnd, nullptr);
    // The second hot-spot text replaces the first one and adds no third tool.
    EXPECT_EQ(tips.GetToolCount(), 2);
    CToolInfo one{}, two{};
    ASSERT_TRUE(tips.GetToolInfo(one, &button, 1));
    ASSERT_TRUE(tips.GetToolInfo(two, &button, 2));
    // The button's tool stops where the hot spot begins, at 100 - 22 = 78, so the two never
    // overlap.
    EXPECT_EQ(CRect(one.rect), CRect(0, 0, 100 - 22, 20));
    EXPECT_EQ(CRect(two.rect), button.GetHotSpotRect());
    CString text;
    tips.GetText(text, &button, 2);
    EXPECT_EQ(text, CString(u"Browse tags"));
    tips.GetText(text, &button, 1);
    EXPECT_EQ(text, CString(u"Go to the tag"));
    EXPECT_EQ(tips.SendMessage(TTM_GETMAXTIPWIDTH), 400);
}

TEST_F(HotSpotButtonTest, DisabledShowsImageZeroEmbossedAndDepressedIsHighlightedAndBold) {
    Make(20, u"WWW");
    button.UseBitmap(1);
    const qvtest::Image plain = Shown();
    button.DepressButton(TRUE);
    EXPECT_TRUE(button.IsButtonDepressed());
    Pump();
    const qvtest::Image depressed = Shown();
    EXPECT_EQ(depressed.At(40, 15), kHighlight);
    // The bold text covers more pixels than the plain one.
    const auto ink = [](const qvtest::Image& image) {
        int n = 0;
        for (int y = 2; y < 18; ++y)
            for (int x = 2; x < 70; ++x) n += image.At(x, y) == RGB(0, 0, 0);
        return n;
    };
    EXPECT_GT(ink(depressed), ink(plain));
    button.DepressButton(FALSE);
    ::EnableWindow(button.m_hWnd, FALSE);
    Pump();
    // Green 100 marks image 1, so its absence from the image's rectangle shows that the index set
    // by UseBitmap(1) is not what a disabled button draws.
    const qvtest::Image disabled = Shown();
    // No colour of either image is left: image 0 drawn embossed, whatever index is set.
    for (int y = 1; y < 17; ++y)
        for (int x = 81; x < 97; ++x) EXPECT_NE(GetGValue(disabled.At(x, y)), 100) << x << "," << y;
    EXPECT_NE(disabled.pixels, plain.pixels);
}

}  // namespace
