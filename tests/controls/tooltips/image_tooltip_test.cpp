// The image tooltip: a control bar that provides pictures gets, through the framework's tooltip
// filtering, a tip grown to show the picture under its text, kept inside the work area, with the
// picture's transparent colour left out and the safety watermark in the corner for certified
// elements while a safety routine is open. Driven by injected input, checked on captured pixels.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "controls/tooltips/bitmap_display_tool_tip.h"
#include "controls/tooltips/image_tip_layout.h"
#include "controls/tooltips/tool_tip_relay.h"
#include "controls/tooltips/tooltip_image_providing.h"
#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/clock.h"
#include "qvtest/input.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "support/framework_pump.h"
#include "support/platform_test.h"
#include "win32/monitors.h"
#include "win32/virtual_keys.h"

namespace {

constexpr UINT kPromptId = 103;
constexpr UINT kDelay = 500;                        // the tip's default initial delay
constexpr COLORREF kBackground = RGB(255, 0, 255);  // the picture's pixel (2, 2): transparent
constexpr COLORREF kInk = RGB(0, 0, 200);
const CSize kImage(60, 40);
const CRect kInkRect(10, 10, 50, 30);  // in the picture

// A block of the executable's string table with the strings of ids 96 to 111.
dibtest::Bytes StringBlock(int id, const std::u16string& text) {
    dibtest::Bytes b;
    for (int i = 96; i < 112; ++i) {
        const std::u16string s = i == id ? text : std::u16string();
        dibtest::PutWord(b, static_cast<WORD>(s.size()));
        for (char16_t c : s) dibtest::PutWord(b, static_cast<WORD>(c));
    }
    return b;
}

LPWSTR AllocatedText(const std::u16string& text) {
    auto* p = static_cast<LPWSTR>(std::malloc((text.size() + 1) * sizeof(char16_t)));
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(char16_t));
    return p;
}

// Records the position changes the tip makes, to see its flags.
class RecordingTip : public AF_CBitmapDisplayToolTip {
public:
    std::vector<UINT> flags;
    using AF_CBitmapDisplayToolTip::DrawSafetyWaterMark;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_WINDOWPOSCHANGING) flags.push_back(reinterpret_cast<WINDOWPOS*>(lParam)->flags & 0x3FF);
        return AF_CBitmapDisplayToolTip::WindowProc(message, wParam, lParam);
    }
};

class RungBar : public CControlBar, public AF_ATooltipImageProviding {
public:
    bool supply = true;
    COLORREF ink = kInk;
    std::u16string text = u"Rung 3 of MainRoutine";
    BOOL safetyOpen = FALSE;
    BOOL certified = FALSE;
    CSize grow{0, 0};
    bool replaceSize = false;
    CSize replacement{0, 0};

    bool GetToolTipImage(QV_CBitmap& image) override {
        if (!supply) return false;
        CClientDC screen(nullptr);
        image.CreateCompatibleBitmap(&screen, kImage.cx, kImage.cy);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap* old = dc.SelectObject(&image);
        dc.FillSolidRect(0, 0, kImage.cx, kImage.cy, kBackground);
        dc.FillSolidRect(&kInkRect, ink);
        dc.SelectObject(old);
        return true;
    }
    void PerformBitmapSizeAdjustment(CBitmap&, CSize& size) override {
        if (replaceSize) {
            size = replacement;
            return;
        }
        size.cx += grow.cx;
        size.cy += grow.cy;
    }
    BOOL IsSafetyRoutineOpen() override { return safetyOpen; }
    BOOL IsElementSafetyCertified() override { return certified; }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* ti) const override {
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point)) return -1;
        ti->hwnd = m_hWnd;
        ti->uId = 1;
        ti->rect = client;
        ti->lpszText = AllocatedText(text);
        return kPromptId;
    }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        MyFilterToolTipMessage(pMsg);
        return FALSE;
    }

protected:
    CToolTipCtrl* CreateTooltip() override { return new RecordingTip; }
};

// A provider that is no control bar.
class PlainProvider : public CWnd, public AF_ATooltipImageProviding {
public:
    bool GetToolTipImage(QV_CBitmap&) override { return false; }
    BOOL PreTranslateMessage(MSG* pMsg) override {
        MyFilterToolTipMessage(pMsg);
        return FALSE;
    }
};

bool Reddish(COLORREF c) { return GetRValue(c) > 140 && GetGValue(c) < 130 && GetBValue(c) < 130; }

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right < 0; }
};

template <class Pred>
Box BoxOf(const qvtest::Image& image, Pred pred, const CRect& within = CRect(0, 0, 1 << 20, 1 << 20)) {
    Box b;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (within.PtInRect(CPoint(x, y)) && pred(image.At(x, y))) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x + 1);
                b.bottom = std::max(b.bottom, y + 1);
            }
    return b;
}

class ImageToolTip : public PlatformTest {
protected:
    CWinApp app{u"Tips"};
    CFrameWnd frame;
    RungBar bar;
    CStatic status;
    dibtest::Bytes resources;

    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::InstallManualClock(1000);
        resources = imagetest::ResWriter().Add(6, 7, StringBlock(kPromptId, u"Rung 3 of MainRoutine\nRung")).bytes();
        qvtest::SetHostResources(resources.data(), resources.size());
        ASSERT_TRUE(frame.Create(nullptr, u"Routine", WS_POPUP | WS_VISIBLE, CRect(100, 100, 600, 400)));
        ASSERT_TRUE(bar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), &frame, 0xE800));
        ASSERT_TRUE(status.Create(u"", WS_CHILD | WS_VISIBLE, CRect(0, 280, 500, 300), &frame, AFX_IDW_STATUS_BAR));
        bar.EnableToolTips();
        ::SetActiveWindow(frame.m_hWnd);
        ::SetForegroundWindow(frame.m_hWnd);
        app.m_pMainWnd = &frame;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        frame.DestroyWindow();
        qvtest::SetHostResources(nullptr, 0);
        PlatformTest::TearDown();
    }

    POINT Screen(CWnd& w, int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(w.m_hWnd, &p);
        return p;
    }
    void MoveTo(POINT p) {
        qvtest::MovePointer(p.x, p.y);
        PumpUntilEmpty(app);
    }
    // Rests on the bar until the tip shows.
    void ShowTipAt(int x, int y) {
        MoveTo(Screen(frame, 450, 250));  // off the bar first, so the tool changes
        MoveTo(Screen(bar, x, y));
        // Coming back onto the tool the framework re-adds it; the next move starts the wait.
        MoveTo(Screen(bar, x + 1, y));
        qvtest::AdvanceClock(kDelay);
        PumpUntilEmpty(app);
    }
    static RecordingTip* Tip() { return dynamic_cast<RecordingTip*>(AfxGetModuleThreadState()->m_pToolTip); }
    static bool Showing() { return Tip() && Tip()->m_hWnd && Tip()->IsWindowVisible(); }
    static CRect WindowRect() {
        CRect r;
        Tip()->GetWindowRect(&r);
        return r;
    }
    static CRect ClientRect() {
        CRect r;
        Tip()->GetClientRect(&r);
        return r;
    }
    // The framework pump above only validates: paint the tip, frame included, and capture it.
    static qvtest::Image Client(bool clientOnly = true) {
        ::RedrawWindow(Tip()->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(Tip()->m_hWnd, clientOnly);
    }
    // Where the picture goes in the client area: centred, half a line below the one text line.
    static CPoint ImageOrigin() {
        CClientDC dc(Tip());
        HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HFONT>(Tip()->SendMessage(WM_GETFONT)));
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        ::SelectObject(dc.m_hDC, old);
        const CRect client = ClientRect();
        return CPoint(client.Width() / 2 - kImage.cx / 2, tm.tmHeight + tm.tmHeight / 2);
    }
    std::u16string StatusText() const {
        CString text;
        status.GetWindowText(text);
        return std::u16string(static_cast<LPCWSTR>(text));
    }
    // The plain tip's client size for the bar's text, as the control sizes it.
    CSize PlainClientSize() {
        bar.supply = false;
        ShowTipAt(50, 50);
        EXPECT_TRUE(Showing());
        const CRect client = ClientRect();
        // The control only resizes the tip when its size changes: start the next showing afresh.
        ::SetWindowPos(Tip()->m_hWnd, nullptr, 0, 0, 1, 1, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        bar.supply = true;
        return CSize(client.Width(), client.Height());
    }
};

TEST(ImageTipLayout, SizeRoomAndPlaces) {
    // Wider text keeps the control's width; narrower text takes the image's and its padding.
    EXPECT_EQ(qv::ImageTipWindowSize(120, 18, CSize(60, 40)), CSize(120, 68));
    EXPECT_EQ(qv::ImageTipWindowSize(30, 18, CSize(60, 40)), CSize(70, 68));
    EXPECT_EQ(qv::ImageTipWindowSize(70, 18, CSize(60, 40)), CSize(70, 68));

    const CRect work(0, 0, 1280, 994);
    struct Keep {
        CRect in, out;
    };
    const Keep keeps[] = {
        {CRect(100, 100, 200, 150), CRect(100, 100, 200, 150)},
        {CRect(1250, 100, 1350, 150), CRect(1180, 100, 1280, 150)},
        {CRect(100, 980, 200, 1030), CRect(100, 944, 200, 994)},
        {CRect(1200, 990, 1300, 1040), CRect(1180, 944, 1280, 994)},
        {CRect(1180, 944, 1280, 994), CRect(1180, 944, 1280, 994)},  // touching the edges is inside
    };
    for (const Keep& k : keeps) EXPECT_EQ(qv::KeepInsideWorkArea(k.in, work), k.out);

    struct Room {
        CSize adjusted, usable, room;
        bool has;
    };
    const Room rooms[] = {
        {CSize(95, 40), CSize(95, 40), CSize(35, 0), true},
        {CSize(95, 50), CSize(95, 50), CSize(35, 10), true},
        {CSize(60, 40), CSize(60, 40), CSize(0, 0), false},
        {CSize(40, 40), CSize(40, 40), CSize(0, 0), false},  // shrunk: no room
        {CSize(95, 30), CSize(95, 30), CSize(0, 0), false},  // height taken away: no room
        {CSize(0, 0), CSize(60, 40), CSize(0, 0), false},    // nothing asked: the image stays
        {CSize(-5, 40), CSize(60, 40), CSize(0, 0), false},
        {CSize(95, -1), CSize(60, 40), CSize(0, 0), false},
    };
    for (const Room& r : rooms) {
        EXPECT_EQ(qv::UsableAdjustedSize(r.adjusted, CSize(60, 40)), r.usable);
        EXPECT_EQ(qv::WatermarkRoom(r.adjusted, CSize(60, 40)), r.room);
        EXPECT_EQ(qv::HasWatermarkRoom(qv::WatermarkRoom(r.adjusted, CSize(60, 40))), r.has);
    }

    const CRect client(0, 0, 120, 70);
    EXPECT_EQ(qv::ImageTipImageRect(client, 0, 16, 16, CSize(95, 40), CSize(35, 0)), CRect(13, 24, 73, 64));
    EXPECT_EQ(qv::ImageTipImageRect(client, 2, 16, 16, CSize(60, 40), CSize(0, 0)), CRect(30, 26, 90, 66));
    EXPECT_EQ(qv::ImageTipImageRect(client, 0, 16, 16, CSize(60, 40), CSize(-20, 0)), CRect(30, 24, 90, 64));
    EXPECT_EQ(qv::WatermarkOrigin(client, CSize(35, 40)), CPoint(85, 30));
    EXPECT_EQ(qv::WatermarkOrigin(client, CSize(35, 83)), CPoint(85, 0));
    EXPECT_EQ(qv::WatermarkOrigin(CRect(0, 0, 20, 20), CSize(35, 83)), CPoint(0, 0));
}

TEST_F(ImageToolTip, GrowsBelowItsTextAndSitsByItsMarginsAbovePointer) {
    const CSize plain = PlainClientSize();
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    ASSERT_NE(Tip(), nullptr);
    EXPECT_EQ(Tip()->GetOwner(), &frame);
    EXPECT_TRUE(Tip()->GetStyle() & TTS_NOPREFIX);
    // The text is wider than the picture: the width stays the control's; the height grows.
    ASSERT_GT(plain.cx, kImage.cx + 10);
    const CRect window = WindowRect();
    EXPECT_EQ(window.Width(), plain.cx);
    EXPECT_EQ(window.Height(), plain.cy + kImage.cy + 10);
    // Below the pointer, moved up and left by the text margins and one pixel more.
    RECT adjust{0, 0, 0, 0};
    Tip()->SendMessage(TTM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&adjust));
    POINT cursor{};
    ::GetCursorPos(&cursor);
    EXPECT_EQ(window.left, cursor.x + adjust.left);
    EXPECT_EQ(window.top, cursor.y + 20 + adjust.top - 1);

    // A text narrower than the picture: image width plus 10.
    bar.text = u"R3";
    ShowTipAt(60, 50);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(WindowRect().Width(), kImage.cx + 10);
}

TEST_F(ImageToolTip, PictureSitsCentredBelowTheTextWithItsTransparentColourLeftOut) {
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    const qvtest::Image shot = Client();
    const COLORREF info = ::GetSysColor(COLOR_INFOBK);
    const CPoint origin = ImageOrigin();
    const Box ink = BoxOf(shot, [](COLORREF c) { return c == kInk; });
    EXPECT_EQ(ink.left, origin.x + kInkRect.left);
    EXPECT_EQ(ink.top, origin.y + kInkRect.top);
    EXPECT_EQ(ink.Width(), kInkRect.Width());
    EXPECT_EQ(ink.Height(), kInkRect.Height());
    // The picture's pixel (2, 2) colour shows nowhere: the tip's background is there.
    EXPECT_TRUE(BoxOf(shot, [](COLORREF c) { return c == kBackground; }).Empty());
    EXPECT_EQ(shot.At(origin.x + 1, origin.y + 1), info);
    EXPECT_EQ(shot.At(origin.x + kImage.cx - 2, origin.y + kImage.cy - 2), info);
    // The text is drawn above the picture, and no watermark without safety.
    EXPECT_FALSE(BoxOf(
                     shot, [](COLORREF c) { return c == RGB(0, 0, 0); }, CRect(0, 0, shot.width, origin.y))
                     .Empty());
    EXPECT_TRUE(BoxOf(shot, Reddish).Empty());
    // The frame: one pixel around the client area, in the window frame colour.
    const qvtest::Image whole = Client(false);
    EXPECT_EQ(whole.At(0, whole.height / 2), ::GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(whole.At(1, whole.height / 2), info);
}

TEST_F(ImageToolTip, CertifiedElementInAnOpenSafetyRoutineGetsTheWatermark) {
    bar.safetyOpen = TRUE;
    bar.certified = TRUE;
    bar.grow = CSize(35, 0);
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    const qvtest::Image shot = Client();
    const CRect client = ClientRect();
    // The picture keeps its own size; the added width is the watermark's.
    const CPoint origin(client.Width() / 2 - (kImage.cx + 35) / 2, ImageOrigin().y);
    const Box ink = BoxOf(shot, [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 60; });
    EXPECT_NEAR(ink.left, origin.x + kInkRect.left, 1);
    EXPECT_NEAR(ink.Width(), kInkRect.Width(), 2);
    EXPECT_NEAR(ink.Height(), kInkRect.Height(), 2);
    // Bottom-right corner, shrunk to the room's width and the picture's height.
    const Box mark = BoxOf(shot, Reddish);
    ASSERT_FALSE(mark.Empty());
    EXPECT_GE(mark.left, client.right - 35);
    EXPECT_GE(mark.top, client.bottom - kImage.cy);
    EXPECT_LE(mark.right, client.right);
    EXPECT_LE(mark.bottom, client.bottom);
    EXPECT_GT(mark.Height(), kImage.cy / 2);
    // The watermark's white is transparent.
    EXPECT_EQ(shot.At(client.right - 35, client.bottom - kImage.cy), ::GetSysColor(COLOR_INFOBK));

    // The safety routine closes: no watermark, and the picture fills the adjusted size.
    bar.safetyOpen = FALSE;
    ShowTipAt(52, 50);
    ASSERT_TRUE(Showing());
    const qvtest::Image closed = Client();
    EXPECT_TRUE(BoxOf(closed, Reddish).Empty());
    const Box wide = BoxOf(closed, [](COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 60; });
    EXPECT_NEAR(wide.Width(), kInkRect.Width() * (kImage.cx + 35) / kImage.cx, 2);
}

TEST_F(ImageToolTip, SizesThatLeaveNoRoomDrawNoWatermarkAndKeepThePicture) {
    bar.safetyOpen = TRUE;
    bar.certified = TRUE;
    struct Case {
        bool replace;
        CSize size;
        int inkWidth;  // as drawn
    };
    const Case cases[] = {
        {true, CSize(0, 0), kInkRect.Width()},  // no size: the picture as it is
        {true, CSize(-40, 40), kInkRect.Width()},
        {true, CSize(95, -3), kInkRect.Width()},
        {false, CSize(-20, 0), kInkRect.Width() * 40 / 60},  // shrunk: drawn as resized, no room
        {false, CSize(35, -10), kInkRect.Width()},           // height taken away: no room, and no resize either
    };
    int x = 40;
    for (const Case& c : cases) {
        bar.replaceSize = c.replace;
        bar.replacement = c.size;
        bar.grow = c.replace ? CSize(0, 0) : c.size;
        ShowTipAt(x++, 50);
        ASSERT_TRUE(Showing());
        const qvtest::Image shot = Client();
        EXPECT_TRUE(BoxOf(shot, Reddish).Empty()) << c.size.cx << "," << c.size.cy;
        const Box ink = BoxOf(shot, [](COLORREF p) { return GetBValue(p) > 150 && GetRValue(p) < 60; });
        EXPECT_NEAR(ink.Width(), c.inkWidth, 2) << c.size.cx << "," << c.size.cy;
    }
}

TEST_F(ImageToolTip, NearTheWorkAreasCornerItMovesUpAndLeft) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTONEAREST), &info));
    const CRect work(info.rcWork);
    ::SetWindowPos(frame.m_hWnd, nullptr, work.right - 420, work.bottom - 220, 500, 300, SWP_NOZORDER);
    ShowTipAt(395, 195);
    ASSERT_TRUE(Showing());
    const CRect r = WindowRect();
    EXPECT_LE(r.right, work.right);
    EXPECT_LE(r.bottom, work.bottom);
    EXPECT_GE(r.left, work.left);
    EXPECT_GE(r.top, work.top);
}

TEST_F(ImageToolTip, MovesUseTheNamedFlags) {
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    const std::vector<UINT>& flags = Tip()->flags;
    const UINT resize = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    EXPECT_EQ(resize, 0x214u);
    EXPECT_NE(std::find(flags.begin(), flags.end(), resize), flags.end());
    EXPECT_NE(std::find(flags.begin(), flags.end(), resize | SWP_NOSIZE), flags.end());
    EXPECT_EQ(std::count_if(flags.begin(), flags.end(), [](UINT f) { return (f & SWP_NOCOPYBITS) != 0; }), 0);
}

TEST_F(ImageToolTip, StatusLineFollowsTheToolAndClicksPutTheTipAway) {
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(StatusText(), u"Rung 3 of MainRoutine");
    qvtest::ButtonDown();
    PumpUntilEmpty(app);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(StatusText(), u"Ready");
    qvtest::ButtonUp();
    PumpUntilEmpty(app);
    MoveTo(Screen(frame, 450, 250));
    EXPECT_EQ(AfxGetModuleThreadState()->m_nLastHit, -1);
}

TEST_F(ImageToolTip, AKeyPutsTheTipAwayAndTheIdlePromptBack) {
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    ASSERT_EQ(StatusText(), u"Rung 3 of MainRoutine");
    // Keys of another window's tree leave the tip alone; the bar's own cancel it.
    ::SetFocus(frame.m_hWnd);
    qvtest::PressKey(VK_DOWN);
    PumpUntilEmpty(app);
    EXPECT_TRUE(Showing());
    ::SetFocus(bar.m_hWnd);
    qvtest::PressKey(VK_DOWN);
    PumpUntilEmpty(app);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(StatusText(), u"Ready");
}

TEST_F(ImageToolTip, APlainTooltipOfTheThreadIsReplacedByAnImageTip) {
    CButton button;
    ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE, CRect(410, 20, 490, 50), &frame, 9));
    frame.EnableToolTips();
    MoveTo(Screen(button, 10, 10));
    CToolTipCtrl* plain = AfxGetModuleThreadState()->m_pToolTip;
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(dynamic_cast<AF_CBitmapDisplayToolTip*>(plain), nullptr);
    ShowTipAt(50, 50);
    ASSERT_NE(Tip(), nullptr);
    EXPECT_TRUE(Showing());
}

TEST_F(ImageToolTip, WithoutAPictureItIsAPlainTextTip) {
    bar.supply = false;
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    const CRect plain = WindowRect();
    const qvtest::Image shot = Client();
    EXPECT_TRUE(BoxOf(shot, [](COLORREF c) { return c == kInk; }).Empty());
    // The control paints itself: its text colour on its background, within its insets.
    EXPECT_FALSE(BoxOf(shot, [](COLORREF c) { return c == ::GetSysColor(COLOR_INFOTEXT); }).Empty());
    // With a picture the same tip is taller by the picture and its padding.
    bar.supply = true;
    bar.text = u"Rung 3 of MainRoutine.";
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    EXPECT_EQ(WindowRect().Height(), plain.Height() - 2 + kImage.cy + 10);
}

TEST_F(ImageToolTip, APlainTooltipOfTheTipsClassLooksLikeTheFrameworksOwn) {
    // As the tab beam uses it: its own tools, no provider.
    CButton tool;
    ASSERT_TRUE(tool.Create(u"Speed_Ramp", WS_CHILD | WS_VISIBLE, CRect(410, 20, 490, 50), &frame, 6));
    auto show = [&](CToolTipCtrl& tip) {
        EXPECT_TRUE(tip.Create(&frame, TTS_ALWAYSTIP));
        tip.AddTool(&tool, u"Speed_Ramp");
        POINT p = Screen(tool, 30, 10);
        qvtest::MovePointer(p.x, p.y);
        MSG m{};
        m.hwnd = tool.m_hWnd;
        m.message = WM_MOUSEMOVE;
        m.pt = p;
        QvRelayToolTipMessage(&tip, &m);
        qvtest::AdvanceClock(kDelay);
        qvtest::PumpUntilIdle();
        EXPECT_TRUE(tip.IsWindowVisible());
        CRect r;
        tip.GetWindowRect(&r);
        qvtest::Image shot = qvtest::CaptureWindow(tip.m_hWnd);
        tip.DestroyWindow();
        return std::make_pair(r, shot);
    };
    CToolTipCtrl framework;
    const auto [plainRect, plainShot] = show(framework);
    AF_CBitmapDisplayToolTip imageTip;
    const auto [rect, shot] = show(imageTip);
    EXPECT_EQ(rect.Width(), plainRect.Width());
    EXPECT_EQ(rect.Height(), plainRect.Height());
    EXPECT_EQ(shot.pixels, plainShot.pixels);
}

TEST_F(ImageToolTip, ProviderThatIsNoControlBarIsNotFiltered) {
    PlainProvider provider;
    ASSERT_TRUE(provider.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 210, 200, 270), &frame, 5));
    provider.EnableToolTips();
    MoveTo(Screen(provider, 20, 20));
    EXPECT_EQ(AfxGetModuleThreadState()->m_pToolTip, nullptr);
    MSG m{};
    m.hwnd = provider.m_hWnd;
    m.message = WM_MOUSEMOVE;
    m.pt = Screen(provider, 21, 20);
    provider.MyFilterToolTipMessage(&m);
    EXPECT_EQ(AfxGetModuleThreadState()->m_pToolTip, nullptr);
}

TEST_F(ImageToolTip, UpdateImageRedrawsThePictureInPlace) {
    ShowTipAt(50, 50);
    ASSERT_TRUE(Showing());
    const CRect before = WindowRect();
    bar.ink = RGB(0, 160, 0);
    Tip()->UpdateImage();
    const qvtest::Image shot = Client();
    EXPECT_EQ(WindowRect(), before);
    EXPECT_TRUE(BoxOf(shot, [](COLORREF c) { return c == kInk; }).Empty());
    EXPECT_EQ(BoxOf(shot, [](COLORREF c) { return c == RGB(0, 160, 0); }).Width(), kInkRect.Width());
    // No picture: nothing changes.
    bar.supply = false;
    Tip()->UpdateImage();
    EXPECT_EQ(BoxOf(Client(), [](COLORREF c) { return c == RGB(0, 160, 0); }).Width(), kInkRect.Width());
}

TEST_F(ImageToolTip, AProviderDestroyedUnderItsTipLeavesAPlainTip) {
    auto* other = new RungBar;
    ASSERT_TRUE(other->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 210, 400, 270), &frame, 0xE801));
    other->EnableToolTips();
    MoveTo(Screen(*other, 20, 20));
    MoveTo(Screen(*other, 21, 20));
    qvtest::AdvanceClock(kDelay);
    PumpUntilEmpty(app);
    ASSERT_TRUE(Showing());
    delete other;
    // Painting and asking for the picture again no longer reach the provider.
    Tip()->UpdateImage();
    const qvtest::Image shot = Client();
    EXPECT_TRUE(BoxOf(shot, [](COLORREF c) { return c == kInk; }).Empty());
}

TEST_F(ImageToolTip, WatermarkGoesToTheCornerExceptOnPrintingContexts) {
    RecordingTip tip;
    ASSERT_TRUE(tip.Create(&frame, TTS_ALWAYSTIP));
    ::SetWindowPos(tip.m_hWnd, nullptr, 0, 0, 102, 102, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    tip.GetClientRect(&client);
    auto draw = [&](BOOL printing, CSize size) {
        CClientDC screen(nullptr);
        CDC dc;
        dc.CreateCompatibleDC(&screen);
        CBitmap surface;
        surface.CreateCompatibleBitmap(&screen, client.Width(), client.Height());
        CBitmap* old = dc.SelectObject(&surface);
        dc.FillSolidRect(&client, RGB(0, 128, 0));
        dc.m_bPrinting = printing;
        tip.DrawSafetyWaterMark(&dc, size);
        dc.SelectObject(old);
        return qvtest::CaptureBitmap(static_cast<HBITMAP>(surface.m_hObject));
    };
    const qvtest::Image full = draw(FALSE, CSize(35, 90));
    const Box mark = BoxOf(full, Reddish);
    ASSERT_FALSE(mark.Empty());
    // The whole 35 x 83 mark at the bottom-right corner; its white stays transparent.
    EXPECT_GE(mark.left, client.right - 35);
    EXPECT_GE(mark.top, client.bottom - 83);
    EXPECT_EQ(full.At(client.right - 35, client.bottom - 83), RGB(0, 128, 0));
    const Box shrunk = BoxOf(draw(FALSE, CSize(35, 41)), Reddish);
    EXPECT_GE(shrunk.top, client.bottom - 41);
    EXPECT_TRUE(BoxOf(draw(TRUE, CSize(35, 90)), Reddish).Empty());
    EXPECT_TRUE(BoxOf(draw(FALSE, CSize(0, 90)), Reddish).Empty());
    EXPECT_TRUE(BoxOf(draw(FALSE, CSize(35, 0)), Reddish).Empty());
    tip.DestroyWindow();
}

}  // namespace
