// The rasteriser's row-by-row paths (solid fills, transfers of the same size) against the
// pixel-by-pixel path: the same operation is done on two equal canvases, once through the
// call under test and once through MaskBlt with a mask, which always takes the general path
// (the mask is consulted per pixel), and every 32-bit word of the two must agree.
#include <cstdint>
#include <string>

#include "platform/win32/gdi/gdi_test_support.h"
#include "win32/regions.h"

namespace {

constexpr int kSize = 40;

// Any value in every byte, the unused top byte included: it must stay where a pixel is left.
void Scramble(const qvtest::Canvas& c, std::uint32_t seed) {
    for (int i = 0; i < c.width * c.height; ++i) {
        seed = seed * 1664525u + 1013904223u;
        c.bits[i] = seed;
    }
}

bool SameBits(const qvtest::Canvas& a, const qvtest::Canvas& b) {
    return std::equal(a.bits, a.bits + a.width * a.height, b.bits);
}

// MaskBlt's code for `index` where the mask is 1 and where it is 0.
DWORD BothWays(BYTE index) { return (static_cast<DWORD>(index) << 16) | (static_cast<DWORD>(index) << 24); }

enum class Brush { Solid, DcBrush, Hatch, HatchTransparent, MonoPattern, Null };
enum class Clip { None, Hole, Bands, Nothing };

const char* Name(Brush b) {
    switch (b) {
    case Brush::Solid: return "solid";
    case Brush::DcBrush: return "dc brush";
    case Brush::Hatch: return "hatch";
    case Brush::HatchTransparent: return "transparent hatch";
    case Brush::MonoPattern: return "pattern";
    case Brush::Null: return "null";
    }
    return "";
}

HBRUSH MakeBrush(Brush b, HBITMAP pattern) {
    switch (b) {
    case Brush::Solid: return CreateSolidBrush(RGB(0x35, 0xC6, 0x9A));
    case Brush::DcBrush: return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
    case Brush::Hatch:
    case Brush::HatchTransparent: return CreateHatchBrush(HS_DIAGCROSS, RGB(0xE1, 0x12, 0x70));
    case Brush::MonoPattern: return CreatePatternBrush(pattern);
    case Brush::Null: return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    }
    return nullptr;
}

// A clip of several rectangles: a frame around a hole, or bands of different widths.
HRGN MakeClip(Clip c) {
    switch (c) {
    case Clip::None: return nullptr;
    case Clip::Hole: {
        HRGN outer = CreateRectRgn(2, 3, 37, 35);
        HRGN hole = CreateRectRgn(10, 12, 25, 20);
        CombineRgn(outer, outer, hole, RGN_DIFF);
        DeleteObject(hole);
        return outer;
    }
    case Clip::Bands: {
        HRGN r = CreateRectRgn(0, 0, 7, 40);
        for (RECT b : {RECT{9, 1, 30, 6}, RECT{12, 8, 40, 9}, RECT{20, 15, 22, 39}}) {
            HRGN part = CreateRectRgnIndirect(&b);
            CombineRgn(r, r, part, RGN_OR);
            DeleteObject(part);
        }
        return r;
    }
    case Clip::Nothing: return CreateRectRgn(0, 0, 0, 0);
    }
    return nullptr;
}

// One destination, prepared the same way for the call under test and for the reference.
struct Target {
    qvtest::Canvas canvas;
    HBRUSH brush = nullptr;
    Target(Brush b, Clip c, HBITMAP pattern) : canvas(qvtest::CreateCanvas(kSize, kSize)) {
        Scramble(canvas, 7);
        brush = MakeBrush(b, pattern);
        SelectObject(canvas.dc, brush);
        SetDCBrushColor(canvas.dc, RGB(0x80, 0x7F, 0x01));
        SetBrushOrgEx(canvas.dc, 3, 5, nullptr);
        SetBkMode(canvas.dc, b == Brush::HatchTransparent ? TRANSPARENT : OPAQUE);
        SetBkColor(canvas.dc, RGB(0x10, 0x20, 0x30));
        SetTextColor(canvas.dc, RGB(0xF0, 0x0F, 0x55));
        if (HRGN r = MakeClip(c)) {
            SelectClipRgn(canvas.dc, r);
            DeleteObject(r);
        }
    }
    ~Target() {
        DeleteDC(canvas.dc);
        DeleteObject(canvas.bitmap);
        DeleteObject(brush);
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

class GdiFastPathTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        const WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0xF0, 0x0F, 0x00, 0xFF};
        pattern = CreateBitmap(8, 8, 1, 1, rows);
        mask = CreateBitmap(kSize, kSize, 1, 1, nullptr);
    }
    // The general path: the same operation where the mask is set and where it is clear.
    BOOL Reference(HDC dest, int x, int y, int w, int h, HDC src, int sx, int sy, BYTE index) {
        return MaskBlt(dest, x, y, w, h, src, sx, sy, mask, 0, 0, BothWays(index));
    }
    HBITMAP pattern = nullptr;
    HBITMAP mask = nullptr;
};

const Brush kBrushes[] = {Brush::Solid, Brush::DcBrush, Brush::Hatch, Brush::HatchTransparent, Brush::MonoPattern,
                          Brush::Null};
const Clip kClips[] = {Clip::None, Clip::Hole, Clip::Bands, Clip::Nothing};

}  // namespace

// Every operation without a source, with every kind of brush and clip, partly off the canvas.
TEST_F(GdiFastPathTest, PatBltMatchesThePixelByPixelPath) {
    int differing = 0;
    for (Brush b : kBrushes)
        for (Clip c : kClips)
            for (int index = 0; index < 256; ++index) {
                const auto rop = static_cast<BYTE>(index);
                if (((rop >> 2) ^ rop) & 0x33) continue;  // uses a source
                Target fast(b, c, pattern), ref(b, c, pattern);
                ASSERT_TRUE(PatBlt(fast.canvas.dc, -3, 4, 30, 33, static_cast<DWORD>(index) << 16));
                ASSERT_TRUE(Reference(ref.canvas.dc, -3, 4, 30, 33, nullptr, 0, 0, rop));
                if (!SameBits(fast.canvas, ref.canvas) && ++differing < 5)
                    ADD_FAILURE() << "rop " << index << ", " << Name(b) << " brush, clip " << static_cast<int>(c);
            }
    EXPECT_EQ(differing, 0);
}

// FillRect, FillRgn and PaintRgn (each R2 mode) against the pattern operations they stand for.
TEST_F(GdiFastPathTest, FillsMatchThePixelByPixelPath) {
    for (Brush b : kBrushes)
        for (Clip c : kClips) {
            SCOPED_TRACE(std::string(Name(b)) + " brush, clip " + std::to_string(static_cast<int>(c)));
            // FillRect and FillRgn take their brush as it is made, not the context's DC brush colour.
            if (b != Brush::DcBrush) {
                Target fast(b, c, pattern), ref(b, c, pattern);
                RECT r{5, -2, 44, 31};
                ASSERT_TRUE(FillRect(fast.canvas.dc, &r, fast.brush));
                ASSERT_TRUE(Reference(ref.canvas.dc, 5, -2, 39, 33, nullptr, 0, 0, 0xF0));
                EXPECT_TRUE(SameBits(fast.canvas, ref.canvas)) << "FillRect";
            }
            // A region of several rectangles within a clip of several.
            HRGN shape = CreateRectRgn(1, 1, 30, 30);
            HRGN bite = CreateRectRgn(8, 0, 14, 22);
            CombineRgn(shape, shape, bite, RGN_DIFF);
            if (b != Brush::DcBrush) {
                Target fast(b, c, pattern), ref(b, c, pattern);
                ASSERT_TRUE(FillRgn(fast.canvas.dc, shape, fast.brush));
                ExtSelectClipRgn(ref.canvas.dc, shape, RGN_AND);
                ASSERT_TRUE(Reference(ref.canvas.dc, 0, 0, kSize, kSize, nullptr, 0, 0, 0xF0));
                EXPECT_TRUE(SameBits(fast.canvas, ref.canvas)) << "FillRgn";
            }
            // Without a brush PaintRgn paints nothing, and it leaves a transparent hatch's gaps,
            // whatever the mode: those modes are compared where the pen takes part.
            for (int mode = R2_BLACK; mode <= R2_WHITE && b != Brush::Null; ++mode) {
                const bool penless = mode == R2_BLACK || mode == R2_NOT || mode == R2_NOP || mode == R2_WHITE;
                if (penless && b == Brush::HatchTransparent) continue;
                // The ROP2 table as a ternary one: bit (p, s, d) is bit (p, d) of the ROP2 code.
                BYTE index = 0;
                for (int bit = 0; bit < 8; ++bit)
                    if (((mode - 1) >> (((bit >> 2) << 1) | (bit & 1))) & 1) index |= static_cast<BYTE>(1 << bit);
                Target fast(b, c, pattern), ref(b, c, pattern);
                SetROP2(fast.canvas.dc, mode);
                ASSERT_TRUE(PaintRgn(fast.canvas.dc, shape));
                ExtSelectClipRgn(ref.canvas.dc, shape, RGN_AND);
                ASSERT_TRUE(Reference(ref.canvas.dc, 0, 0, kSize, kSize, nullptr, 0, 0, index));
                EXPECT_TRUE(SameBits(fast.canvas, ref.canvas)) << "PaintRgn, R2 mode " << mode;
            }
            DeleteObject(bite);
            DeleteObject(shape);
        }
}

// Transfers of the same size: every operation from a colour source, a monochrome source
// (drawn in the text and background colours) and partly from beyond the source's edges.
TEST_F(GdiFastPathTest, BitBltMatchesThePixelByPixelPath) {
    qvtest::Canvas colour = qvtest::CreateCanvas(24, 30);
    Scramble(colour, 99);
    HDC mono = CreateCompatibleDC(nullptr);
    WORD monoRows[30];
    for (int i = 0; i < 30; ++i) monoRows[i] = static_cast<WORD>(0x9A5C * (i + 1));
    HBITMAP monoBits = CreateBitmap(16, 30, 1, 1, monoRows);
    SelectObject(mono, monoBits);
    struct Source {
        HDC dc;
        int x, y;
        const char* what;
    };
    const Source sources[] = {{colour.dc, 2, 1, "colour"}, {mono, 0, 0, "monochrome"}, {colour.dc, -6, 12, "beyond edges"}};
    int differing = 0;
    for (const Source& s : sources)
        for (Brush b : {Brush::Solid, Brush::Hatch, Brush::Null})
            for (Clip c : kClips)
                for (int index = 0; index < 256; ++index) {
                    const auto rop = static_cast<BYTE>(index);
                    Target fast(b, c, pattern), ref(b, c, pattern);
                    ASSERT_TRUE(BitBlt(fast.canvas.dc, 7, -1, 26, 36, s.dc, s.x, s.y, static_cast<DWORD>(index) << 16));
                    ASSERT_TRUE(Reference(ref.canvas.dc, 7, -1, 26, 36, s.dc, s.x, s.y, rop));
                    if (!SameBits(fast.canvas, ref.canvas) && ++differing < 5)
                        ADD_FAILURE() << s.what << " source, rop " << index << ", " << Name(b) << " brush, clip "
                                      << static_cast<int>(c);
                }
    EXPECT_EQ(differing, 0);
    DeleteDC(mono);
    DeleteObject(monoBits);
}

// A colour source onto a monochrome destination, and a transfer within one canvas (scrolling)
// in both directions, where the rows read must be those before the transfer.
TEST_F(GdiFastPathTest, ConversionAndOverlapMatchThePixelByPixelPath) {
    qvtest::Canvas colour = qvtest::CreateCanvas(kSize, kSize);
    Scramble(colour, 5);
    for (int i = 0; i < kSize * kSize; i += 3) colour.bits[i] = 0x00102030;  // the background colour
    SetBkColor(colour.dc, RGB(0x10, 0x20, 0x30));
    HBITMAP monoFast = CreateBitmap(kSize, kSize, 1, 1, nullptr), monoRef = CreateBitmap(kSize, kSize, 1, 1, nullptr);
    HDC fastDc = CreateCompatibleDC(nullptr), refDc = CreateCompatibleDC(nullptr);
    SelectObject(fastDc, monoFast);
    SelectObject(refDc, monoRef);
    for (DWORD rop : {SRCCOPY, SRCINVERT, NOTSRCCOPY}) {
        ASSERT_TRUE(BitBlt(fastDc, 1, 2, 30, 30, colour.dc, 3, 0, rop));
        ASSERT_TRUE(Reference(refDc, 1, 2, 30, 30, colour.dc, 3, 0, static_cast<BYTE>(rop >> 16)));
        qvtest::Image a = qvtest::CaptureBitmap(monoFast), b = qvtest::CaptureBitmap(monoRef);
        EXPECT_EQ(a.pixels, b.pixels) << std::hex << rop;
    }
    DeleteDC(fastDc);
    DeleteDC(refDc);
    DeleteObject(monoFast);
    DeleteObject(monoRef);

    for (POINT move : {POINT{3, 2}, POINT{-4, -5}, POINT{0, 7}})
        for (Clip c : {Clip::None, Clip::Bands}) {
            Target fast(Brush::Solid, c, pattern), ref(Brush::Solid, c, pattern);
            ASSERT_TRUE(BitBlt(fast.canvas.dc, 5 + move.x, 5 + move.y, 30, 28, fast.canvas.dc, 5, 5, SRCCOPY));
            ASSERT_TRUE(Reference(ref.canvas.dc, 5 + move.x, 5 + move.y, 30, 28, ref.canvas.dc, 5, 5, 0xCC));
            EXPECT_TRUE(SameBits(fast.canvas, ref.canvas)) << move.x << "," << move.y;
        }
}
