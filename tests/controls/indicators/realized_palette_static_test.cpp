// The realized-palette static: the bitmap chosen by the display's depth, the palette made
// from its colour table (or the halftone palette for a bitmap without one), and painting.
#include "controls/indicators/realized_palette_static.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/library.h"
#include "qvrc/compiler.h"
#include "qvrc/res_writer.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "qvtest/screen_capture.h"
#include "support/platform_test.h"

namespace {

// Compiles three tiny bitmaps from text in memory, installs them as the host module's resources
// and checks which one the static shows at each display depth. The fixture provides the resources
// and a parent window, and Make creates a static and lets the parent finish painting. A test then
// calls Initialize with the deep and the shallow id and looks at the palette, the bitmap size and
// the top-left pixel.
constexpr UINT kDeep = 700;     // 8 bits, three colours
constexpr UINT kShallow = 701;  // 8 bits, two colours
constexpr UINT kTrue = 702;     // 24 bits: no colour table

// The top-left pixel identifies the picture shown: RGB(200, 0, 0) for the deep one and RGB(16, 16,
// 16) for the shallow one.
const char* const kDeepPix = "pix bitmap 8\npalette\nr #C80000\ng #00C800\nb #0000C8\nimage 4 2\nrrgg\nbbbb\n";
const char* const kShallowPix = "pix bitmap 8\npalette\nk #101010\nw #F0F0F0\nimage 4 2\nkkww\nwwkk\n";
const char* const kTruePix = "pix bitmap\npalette\nr #C80000\nimage 4 2\nrrrr\nrrrr\n";

// Makes GetNumSystemColors callable from the tests.
class Static : public AF_CRealizedPaletteStatic {
public:
    using AF_CRealizedPaletteStatic::GetNumSystemColors;
};

class RealizedPaletteStaticTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        ASSERT_EQ(QvLibInitialize(), 0);
        qvrc::Options options;
        // Stands in for the file system: the name in the resource script selects one of the
        // strings above, and an unknown name answers no file.
        options.readFile = [](const std::string& path) -> std::optional<std::string> {
            if (path.find("deep") != std::string::npos) return kDeepPix;
            if (path.find("shallow") != std::string::npos) return kShallowPix;
            if (path.find("true") != std::string::npos) return kTruePix;
            return std::nullopt;
        };
        qvrc::CompileResult r = qvrc::Compile("700 BITMAP \"deep.pix\"\n701 BITMAP \"shallow.pix\"\n702 BITMAP \"true.pix\"\n",
                                              options);
        for (const auto& d : r.errors) ADD_FAILURE() << d.ToString();
        bytes = qvrc::WriteRes(r.resources);
        // The resources are passed as a pointer and a size, so the buffer is a member that
        // outlives the test body; TearDown withdraws it before the fixture goes.
        qvtest::SetHostResources(bytes.data(), bytes.size());
        parent = ::CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 40, 40, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    }
    void TearDown() override {
        ::DestroyWindow(parent);
        qvtest::SetHostResources(nullptr, 0);
        PlatformTest::TearDown();
    }
    void Make(Static& s, int at = 0) {
        ASSERT_TRUE(s.Create(u"", WS_CHILD | WS_VISIBLE, CRect(at, at, at + 20, at + 20), CWnd::FromHandle(parent), 5));
        qvtest::PumpUntilIdle();  // the parent's first painting done before the static's
    }
    std::vector<std::uint8_t> bytes;
    HWND parent = nullptr;
};

TEST_F(RealizedPaletteStaticTest, TheDisplayDepthChoosesTheBitmapAndThePalette) {
    struct Case {
        int bits;
        bool palette;
        COLORREF topLeft;  // the first pixel of the bitmap shown
        int colours;       // GetNumSystemColors
    };
    // The colour count is 2 to the power of the depth: 4 bits give 16 and 24 give 16777216. For 32
    // bits the power does not fit an int, and the largest int is expected instead. The shallow
    // bitmap, without a palette, is expected only at 4 bits.
    const Case cases[] = {{4, false, RGB(16, 16, 16), 16},
                          {8, true, RGB(200, 0, 0), 256},
                          {16, true, RGB(200, 0, 0), 65536},
                          {24, true, RGB(200, 0, 0), 16777216},
                          {32, true, RGB(200, 0, 0), 0x7FFFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // The depth is set before the static is created and initialised, so both steps see the
        // same display.
        qvtest::SetDisplayBitsPerPixel(c.bits);
        Static s;
        Make(s);
        EXPECT_EQ(s.GetNumSystemColors(), c.colours);
        ASSERT_TRUE(s.Initialize(kDeep, kShallow));
        EXPECT_EQ(s.UsesPalette() != FALSE, c.palette);
        EXPECT_EQ(s.GetBitmapInfo().bmWidth, 4);
        if (c.palette) {
            ASSERT_NE(s.GetPalette(), nullptr);
            PALETTEENTRY entries[4] = {};
            // Four entries are asked for but the colour table has three, so the answer is 3 and
            // the last element stays unused.
            EXPECT_EQ(GetPaletteEntries(s.GetPalette(), 0, 4, entries), 3u);
            EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(200, 0, 0));
            EXPECT_EQ(RGB(entries[2].peRed, entries[2].peGreen, entries[2].peBlue), RGB(0, 0, 200));
        } else {
            EXPECT_EQ(s.GetPalette(), nullptr);
        }
        qvtest::PumpUntilIdle();
        const qvtest::Image shot = qvtest::CaptureWindow(s.GetSafeHwnd(), true);
        EXPECT_EQ(shot.At(0, 0), c.topLeft);
        // The next case puts its static at the same place, so this one has to go first.
        s.DestroyWindow();
    }
}

TEST_F(RealizedPaletteStaticTest, ABitmapWithoutAColourTableGetsTheHalftonePalette) {
    Static s;
    Make(s);
    ASSERT_TRUE(s.Initialize(kTrue, kShallow));
    ASSERT_NE(s.GetPalette(), nullptr);
    // With no buffer, GetPaletteEntries answers the number of entries in the palette.
    EXPECT_EQ(GetPaletteEntries(s.GetPalette(), 0, 0, nullptr), 256u);
    Static missing;
    Make(missing, 50);  // where nothing has drawn the bitmap
    // Neither id is among the resources, so the call fails whichever one the display depth
    // selects.
    EXPECT_FALSE(missing.Initialize(999, 998));
    EXPECT_EQ(missing.GetBitmapInfo().bmWidth, 0);
    // Painted before a successful Initialize: nothing is drawn over the parent's background.
    ::InvalidateRect(missing.GetSafeHwnd(), nullptr, TRUE);
    qvtest::PumpUntilIdle();
    const qvtest::Image shot = qvtest::CaptureWindow(missing.GetSafeHwnd(), true);
    EXPECT_NE(shot.At(0, 0), RGB(200, 0, 0));
    EXPECT_NE(shot.At(0, 0), RGB(16, 16, 16));
}

}  // namespace
