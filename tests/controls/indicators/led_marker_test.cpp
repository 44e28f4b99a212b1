// LED marker: the transparent drawing over the parent's background, the blink sequence on the
// manual clock, ShowBitmap ending it, the three ways to initialise and their failures, and the
// face colour when the parent answers no brush.
#include "controls/indicators/led_marker_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "controls/indicators/marker_support.h"
#include "qvtest/clock.h"
#include "qvtest/gdi.h"
#include "qvtest/reset.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"
#include "win32/detail/gdi_object.h"
#include "win32/dialogs.h"
#include "win32/timers.h"

namespace {

// Drives a marker window through its calls and judges it by captured pixels, with system colours
// and time fixed by the fixture. Leds builds a map from key to bitmap, InitLeds hands it to the
// marker, and Centre reads one pixel that tells which bitmap is showing. Tick moves the clock and
// then handles the messages, so blinking goes forward in exact steps. The last test needs no
// marker window and draws straight onto a canvas.
constexpr COLORREF kFace = RGB(200, 190, 180);
constexpr COLORREF kText = RGB(10, 10, 90);
constexpr COLORREF kClear = RGB(255, 0, 255);
constexpr COLORREF kRed = RGB(220, 0, 0);
constexpr COLORREF kGreen = RGB(0, 200, 0);
constexpr COLORREF kYellow = RGB(230, 230, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// The caller owns the map, but deleting it frees no bitmap, because it holds plain handles. The
// bitmaps pass to the marker with Initialize.
CMap<int, int, HBITMAP, HBITMAP>* Leds() {
    auto* map = new CMap<int, int, HBITMAP, HBITMAP>;
    map->SetAt(1, markertest::Led(kRed, kClear));
    map->SetAt(2, markertest::Led(kGreen, kClear));
    map->SetAt(3, markertest::Led(kYellow, kClear));
    return map;
}

class LedTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        qvtest::SetSysColor(COLOR_3DFACE, kFace);
        qvtest::SetSysColor(COLOR_WINDOWTEXT, kText);
        qvtest::InstallManualClock(1000);
        ASSERT_TRUE(
            parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 20, 20, 300, 100, nullptr, nullptr));
        led = std::make_unique<AF_CLEDMarkerWnd>();
        ASSERT_TRUE(led->Create(u"Run", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 30), &parent, 7));
        led->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)));
    }
    void TearDown() override {
        // The marker goes first, while its parent window still exists; destroying the parent first
        // would take the child window away from under its object.
        led.reset();
        parent.DestroyWindow();
        PlatformTest::TearDown();
    }
    void InitLeds(int defaultKey = 1) {
        // The map is deleted when this method returns, so the captures that follow also show that
        // the marker works without it.
        std::unique_ptr<CMap<int, int, HBITMAP, HBITMAP>> map(Leds());
        ASSERT_TRUE(led->Initialize(*map, kClear, defaultKey));
    }
    qvtest::Image Shown() {
        qvtest::PumpUntilIdle();
        return qvtest::CaptureWindow(led->m_hWnd, true);
    }
    // The ink of a test LED covers x and y from 3 to 12, so (8, 8) lies inside it and (1, 1) lies
    // in the transparent border.
    COLORREF Centre() { return Shown().At(8, 8); }
    void Tick(int ms) {
        qvtest::AdvanceClock(static_cast<std::uint64_t>(ms));
        qvtest::PumpUntilIdle();
    }
    markertest::ColourParent parent;
    std::unique_ptr<AF_CLEDMarkerWnd> led;
};

TEST_F(LedTest, TheLedIsDrawnTransparentlyOverTheParentsBackgroundWithItsText) {
    // Not initialised: nothing is drawn and nothing stays invalid.
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(::GetUpdateRect(led->m_hWnd, nullptr, FALSE));

    parent.answer = true;
    CBrush blue(kBlue);
    // The parent keeps only the handle and does not own the brush, so the CBrush has to live
    // through the captures below.
    parent.brush = blue;
    InitLeds();
    const qvtest::Image shown = Shown();
    EXPECT_EQ(shown.At(8, 8), kRed);
    EXPECT_EQ(shown.At(1, 1), kBlue);  // the transparent colour shows the parent's brush
    EXPECT_EQ(shown.At(150, 2), kBlue);
    // Searches column by column from the left, so the first hit is the left edge of the text.
    int firstInk = -1;
    for (int x = 0; x < shown.width && firstInk < 0; ++x)
        for (int y = 0; y < shown.height; ++y)
            if (shown.At(x, y) == kText) {
                firstInk = x;
                break;
            }
    // The text starts after the 16 pixels of the LED plus half the horizontal dialog base unit: a
    // unit of 8 gives 16 + 4 = 20. The 2 pixels of tolerance below leave room for the blank space
    // before the first letter.
    const int textLeft = 16 + (LOWORD(::GetDialogBaseUnits()) >> 1);
    EXPECT_GE(firstInk, textLeft);
    EXPECT_LE(firstInk, textLeft + 2);

    // A key without a bitmap: only the background and the text.
    led->ShowBitmap(9);
    const qvtest::Image empty = Shown();
    EXPECT_EQ(empty.At(8, 8), kBlue);
    EXPECT_NE(std::count(empty.pixels.begin(), empty.pixels.end(), kText), 0);
    ::EnableWindow(led->m_hWnd, FALSE);
    const qvtest::Image disabled = Shown();
    EXPECT_NE(std::count(disabled.pixels.begin(), disabled.pixels.end(), ::GetSysColor(COLOR_GRAYTEXT)), 0);
    EXPECT_EQ(std::count(disabled.pixels.begin(), disabled.pixels.end(), kText), 0);
}

TEST_F(LedTest, WithoutABrushFromTheParentTheBackgroundIsTheFaceColour) {
    parent.answer = true;  // and no brush
    InitLeds();
    const qvtest::Image shown = Shown();
    EXPECT_EQ(shown.At(1, 1), kFace);
    EXPECT_EQ(shown.At(150, 2), kFace);
    EXPECT_EQ(shown.At(8, 8), kRed);
}

TEST_F(LedTest, CycleShowsKeyOneForTwoPeriodsThenAlternatesUntilShowBitmap) {
    InitLeds(3);
    EXPECT_EQ(Centre(), kYellow);
    led->Cycle(1, 2, AF_CLEDMarkerWnd::eBlinkNormal);
    EXPECT_TRUE(led->IsCycling());
    std::vector<COLORREF> seen{Centre()};
    for (int i = 0; i < 5; ++i) {
        Tick(500);
        seen.push_back(Centre());
    }
    // The first colour is what Cycle shows at once, and the other five follow one tick each. The
    // phase starts FALSE, so tick 1 shows key 1 again and flips it; tick 2 then shows key 2.
    EXPECT_EQ(seen, (std::vector<COLORREF>{kRed, kRed, kGreen, kRed, kGreen, kRed}));
    led->ShowBitmap(3);
    EXPECT_FALSE(led->IsCycling());
    // A timer still running would show green and then red here, so yellow after two periods proves
    // that ShowBitmap stopped it.
    Tick(500);
    Tick(500);
    EXPECT_EQ(Centre(), kYellow);

    // The phase carries over: the last tick left it TRUE, so the next cycle's first tick shows key2.
    led->Cycle(1, 2, AF_CLEDMarkerWnd::eBlinkFast);
    EXPECT_EQ(Centre(), kRed);
    Tick(250);
    EXPECT_EQ(Centre(), kGreen);
    // Any timer of the window blinks, whatever its id.
    led->StopCycle();
    EXPECT_FALSE(led->IsCycling());
    EXPECT_EQ(Centre(), kGreen);  // StopCycle keeps what is shown
    ::SetTimer(led->m_hWnd, 42, 100, nullptr);
    Tick(100);
    // The fast tick showed key 2 and left the phase FALSE, so the next tick, here from timer 42,
    // shows key 1.
    EXPECT_EQ(Centre(), kRed);
    ::KillTimer(led->m_hWnd, 42);
    led->ShowDefault();
    EXPECT_EQ(Centre(), kYellow);
}

TEST_F(LedTest, ASecondInitializeIsRefusedAndChangesNothing) {
    InitLeds(2);
    std::unique_ptr<CMap<int, int, HBITMAP, HBITMAP>> other(new CMap<int, int, HBITMAP, HBITMAP>);
    HBITMAP blue = markertest::Led(kBlue, kClear);
    other->SetAt(2, blue);
    EXPECT_FALSE(led->Initialize(*other, kClear, 2));
    // Both maps have a bitmap under key 2, so green rather than blue shows that the first one is
    // still in use. The refused call did not take the blue bitmap over, which is why the test
    // deletes it.
    EXPECT_EQ(Centre(), kGreen);
    ::DeleteObject(blue);
}

// As written, the bitmaps added before the missing one stayed and every later call answered
// FALSE; now the failed call leaves the marker as it was.
TEST_F(LedTest, AFailedInitializeDeletesWhatItAddedSoTheMarkerCanBeInitialisedAgain) {
    CMap<int, int, HBITMAP, HBITMAP> map;
    for (int key = 1; key <= 5; ++key) map.SetAt(key, markertest::Led(kRed, kClear));
    // The null handle goes on the entry visited last, so the others are added first.
    int last = 0;
    // The visiting order of a CMap depends on its hashing, so the key visited last is found by
    // walking the map. Setting a new value for an existing key does not move its entry.
    for (POSITION pos = map.GetStartPosition(); pos;) {
        HBITMAP h = nullptr;
        map.GetNextAssoc(pos, last, h);
    }
    // Replacing a value in the map does not free the old bitmap, so the test deletes it before
    // putting null in its place.
    HBITMAP dropped = nullptr;
    map.Lookup(last, dropped);
    ::DeleteObject(dropped);
    map.SetAt(last, nullptr);
    std::vector<HBITMAP> given;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key = 0;
        HBITMAP h = nullptr;
        map.GetNextAssoc(pos, key, h);
        if (h) given.push_back(h);
    }
    EXPECT_FALSE(led->Initialize(map, kClear, 1));
    EXPECT_FALSE(led->IsInitialized());
    // GetObjectType answers 0 for a handle that is no longer a GDI object, so each of the bitmaps
    // handed over must be gone.
    for (HBITMAP h : given) EXPECT_EQ(::GetObjectType(h), 0u) << "taken over and deleted";
    qvtest::PumpUntilIdle();
    EXPECT_FALSE(::GetUpdateRect(led->m_hWnd, nullptr, FALSE));

    InitLeds(2);
    EXPECT_TRUE(led->IsInitialized());
    EXPECT_EQ(Centre(), kGreen);
}

TEST_F(LedTest, ResourceIdsAreLoadedAndAMissingOneFailsCleanly) {
    testres::BitmapResources resources;
    // The three left columns are transparent over the full height, so (1, 8) shows background
    // while (8, 8) shows the ink.
    resources.Add(701, testres::Dib24(16, 16, [](int x, int) { return x < 3 ? kClear : kRed; }))
        .Add(702, testres::Dib24(16, 16, [](int x, int) { return x < 3 ? kClear : kGreen; }));
    resources.Install();
    CMap<int, int, UINT, UINT> bad;
    bad.SetAt(1, 701);
    bad.SetAt(2, 799);
    EXPECT_FALSE(led->Initialize(bad, kClear, 1));
    CMap<int, int, UINT, UINT> ids;
    ids.SetAt(1, 701);
    ids.SetAt(2, 0x10000 | 702);  // only the low 16 bits are the id
    ASSERT_TRUE(led->Initialize(ids, kClear, 2));
    EXPECT_EQ(Centre(), kGreen);
    EXPECT_EQ(Shown().At(1, 8), Shown().At(150, 8));  // the transparent strip shows the background
}

TEST_F(LedTest, AnImageListOfFourGivesKeysZeroToThreeOnTheParentsBackground) {
    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 1));
    for (COLORREF c : {kRed, kGreen, kYellow, kBlue}) {
        CBitmap strip;
        // The CBitmap owns the handle and deletes it at the end of each round; the image list has
        // its own copy of the pixels by then.
        strip.Attach(markertest::Led(c, kClear));
        images.Add(&strip, kClear);
    }
    parent.answer = true;  // no brush: the icons' transparent parts take the face colour
    ASSERT_TRUE(led->Initialize(images, kFace, 0));
    const COLORREF expected[] = {kRed, kGreen, kYellow, kBlue};
    for (int key = 0; key < 4; ++key) {
        led->ShowBitmap(key);
        const qvtest::Image shown = Shown();
        EXPECT_EQ(shown.At(8, 8), expected[key]) << key;
        EXPECT_EQ(shown.At(1, 1), kFace) << key;
    }
}

TEST(LedDrawing, TheTransparentDrawingKeepsTheBackgroundUnderTheTransparentColour) {
    // This test has no fixture, so it resets the platform itself, before and after.
    qvtest::ResetPlatform();
    qvtest::Canvas canvas = qvtest::CreateCanvas(20, 20, RGB(1, 2, 3));
    CBitmap bitmap;
    bitmap.Attach(
        markertest::Paint(6, 5, [](int x, int y) { return (x + y) % 3 == 0 ? kClear : RGB(x * 40, y * 50, 7); }));
    // Counted after the canvas and the bitmap exist, so a difference can come only from the
    // drawing call.
    const std::size_t objects = win32::detail::GdiObjectCount();
    AF_CLEDMarkerWnd::DrawTransparentBitmap(*CDC::FromHandle(canvas.dc), bitmap, 4, 3, kClear);
    EXPECT_EQ(win32::detail::GdiObjectCount(), objects);  // every intermediate freed
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Maps a canvas pixel back into the bitmap drawn at (4, 3). Canvas (5, 3) is bitmap
            // (1, 0) and must be RGB(40, 0, 7); canvas (4, 3) is bitmap (0, 0), which is
            // transparent, and keeps RGB(1, 2, 3).
            const int bx = x - 4, by = y - 3;
            COLORREF expected = RGB(1, 2, 3);
            if (bx >= 0 && bx < 6 && by >= 0 && by < 5 && (bx + by) % 3 != 0) expected = RGB(bx * 40, by * 50, 7);
            EXPECT_EQ(canvas.Pixel(x, y), expected) << x << "," << y;
        }
    // The bitmap itself is unchanged.
    EXPECT_EQ(qvtest::CaptureBitmap(bitmap).At(0, 0), kClear);
    qvtest::ResetPlatform();
}

}  // namespace
