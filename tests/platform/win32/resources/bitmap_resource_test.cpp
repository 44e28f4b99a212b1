/*
 * Builds a resource image in memory with sound and damaged bitmaps, installs it as the
 * executable's resources, and checks what the loading functions make of it. One small picture is
 * stored both as 24-bit pixels and as palette indices, so the same colours can be expected from
 * either form. The fixture also sets system colours that differ from the picture's own, which
 * makes each replacement visible. The tests then cover colour mapping, DIB sections, monochrome
 * and stretched loads, sharing, refusals, the system's own bitmaps and CopyImage.
 */
#include <gtest/gtest.h>

#include "platform/win32/image_lists/image_test_support.h"
#include "qvtest/gdi.h"
#include "qvtest/modules.h"
#include "support/platform_test.h"
#include "win32/gdi.h"
#include "win32/icons.h"
#include "win32/modules.h"
#include "win32/resources.h"

namespace {

using imagetest::Bytes;
using imagetest::Dib;

// These three greys are the ones LR_LOADMAP3DCOLORS replaces, in this order by the shadow, face
// and light colours. Other values would be left alone.
constexpr COLORREF kDark = RGB(128, 128, 128);
constexpr COLORREF kGrey = RGB(192, 192, 192);
constexpr COLORREF kLight = RGB(223, 223, 223);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// Turns a COLORREF, red lowest, into the 0x00RRGGBB form of a DIB pixel: kRed, 0x000000FF, becomes
// 0x00FF0000.
DWORD Pixel(COLORREF c) { return (DWORD(GetRValue(c)) << 16) | (DWORD(GetGValue(c)) << 8) | GetBValue(c); }

// Four columns (red, dark, grey, light) over two rows, the bottom row all blue.
COLORREF SampleColour(int x, int y) {
    static constexpr COLORREF kTop[4] = {kRed, kDark, kGrey, kLight};
    return y == 0 ? kTop[x] : kBlue;
}
// The order follows the top row, with blue last, so SampleIndex and SampleColour describe the same
// picture. Changing one means changing the other.
const std::vector<COLORREF> kPalette = {kRed, kDark, kGrey, kLight, kBlue};
int SampleIndex(int x, int y) { return y == 0 ? x : 4; }

// The damaged kinds run without a gap from kTruncated to kShortHeader, and loops walk that range.
// A new one belongs inside it and needs its own case in Corrupt.
enum : WORD {
    kTrue24 = 1,
    kPalette8 = 2,
    kMono = 3,
    kAlpha32 = 4,
    kStrip = 5,
    kTruncated = 10,
    kHugeWidth,
    kTooManyColours,
    kBadDepth,
    kRle,
    kShortHeader,
};

// Starts from a good 24-bit image and spoils one thing. A resource has no file header, so
// positions count from the info header: 4 is the width, 14 the depth, 16 the compression and 32
// the number of colours used.
Bytes Corrupt(WORD id) {
    Bytes good = Dib(4, 2, 24, {}, [](int x, int y) { return Pixel(SampleColour(x, y)); });
    auto putDword = [&](std::size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i) good[at + i] = static_cast<BYTE>(v >> (8 * i));
    };
    switch (id) {
        // Two rows of 12 bytes are expected; the second is left with 9.
        case kTruncated: good.resize(good.size() - 3); break;
        case kHugeWidth: putDword(4, 0x7FFFFFFF); break;
        case kTooManyColours: putDword(32, 100000); break;
        case kBadDepth: good[14] = 7; break;
        case kRle: putDword(16, BI_RLE8); break;
        // Half of the 40-byte header.
        case kShortHeader: good.resize(20); break;
        default: break;
    }
    return good;
}

class BitmapResources : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        imagetest::ResWriter w;
        w.Add(2, kTrue24, Dib(4, 2, 24, {}, [](int x, int y) { return Pixel(SampleColour(x, y)); }));
        w.Add(2, kPalette8, Dib(4, 2, 8, kPalette, [](int x, int y) { return DWORD(SampleIndex(x, y)); }));
        // The pixels alternate black, white, black.
        w.Add(2, kMono, Dib(3, 1, 1, {RGB(0, 0, 0), RGB(255, 255, 255)}, [](int x, int) { return DWORD(x & 1); }));
        w.Add(2, kAlpha32, Dib(2, 1, 32, {}, [](int x, int) { return x ? 0x80102030u : 0xFF405060u; }));
        for (WORD id = kTruncated; id <= kShortHeader; ++id) w.Add(2, id, Corrupt(id));
        // The bytes stay in a member because the resources are installed by pointer and must last
        // for the whole test.
        image_ = w.bytes();
        qvtest::SetHostResources(image_.data(), image_.size());
        // Distinct 3-D colours, so that a replacement shows.
        qvtest::SetSysColor(COLOR_3DFACE, RGB(10, 20, 30));
        qvtest::SetSysColor(COLOR_3DSHADOW, RGB(40, 50, 60));
        qvtest::SetSysColor(COLOR_3DLIGHT, RGB(70, 80, 90));
        qvtest::SetSysColor(COLOR_WINDOW, RGB(1, 2, 3));
    }
    static HBITMAP Load(WORD id, UINT flags, int cx = 0, int cy = 0) {
        return static_cast<HBITMAP>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, cx, cy, flags));
    }
    // A failed query is reported and yields a zeroed BITMAP, so the caller's own checks still run
    // on defined values.
    static BITMAP Info(HBITMAP b) {
        BITMAP bm{};
        EXPECT_EQ(GetObjectW(b, sizeof(bm), &bm), static_cast<int>(sizeof(bm)));
        return bm;
    }
    Bytes image_;
};

TEST_F(BitmapResources, GreysBecomeThe3DColoursOnlyWhenAsked) {
    // The mapping has to work on pixels as well as on a colour table, hence both forms of the
    // picture.
    for (WORD id : {WORD{kTrue24}, WORD{kPalette8}}) {
        SCOPED_TRACE(id);
        HBITMAP plain = LoadBitmapW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
        ASSERT_NE(plain, nullptr);
        const BITMAP bm = Info(plain);
        EXPECT_EQ(bm.bmWidth, 4);
        EXPECT_EQ(bm.bmHeight, 2);
        EXPECT_EQ(bm.bmBitsPixel, 32);  // device-dependent whatever the resource's depth
        const auto before = qvtest::CaptureBitmap(plain);
        for (int x = 0; x < 4; ++x) EXPECT_EQ(before.At(x, 0), SampleColour(x, 0));
        EXPECT_EQ(before.At(0, 1), kBlue);

        HBITMAP mapped = Load(id, LR_LOADMAP3DCOLORS);
        ASSERT_NE(mapped, nullptr);
        const auto after = qvtest::CaptureBitmap(mapped);
        // Red and blue are not among the mapped greys and must come through unchanged.
        EXPECT_EQ(after.At(0, 0), kRed);
        EXPECT_EQ(after.At(1, 0), RGB(40, 50, 60));
        EXPECT_EQ(after.At(2, 0), RGB(10, 20, 30));
        EXPECT_EQ(after.At(3, 0), RGB(70, 80, 90));
        EXPECT_EQ(after.At(3, 1), kBlue);
    }
}

TEST_F(BitmapResources, TransparentLoadReplacesTheFirstPixelsColour) {
    // The first pixel of the bits is the bottom-left one (blue): every blue pixel follows.
    for (WORD id : {WORD{kTrue24}, WORD{kPalette8}}) {
        SCOPED_TRACE(id);
        const auto window = qvtest::CaptureBitmap(Load(id, LR_LOADTRANSPARENT));
        EXPECT_EQ(window.At(0, 1), RGB(1, 2, 3));
        EXPECT_EQ(window.At(3, 1), RGB(1, 2, 3));
        // Only the colour of the first stored pixel is replaced; the greys of the top row stay
        // without the mapping flag.
        EXPECT_EQ(window.At(2, 0), kGrey);
        // With the 3-D colours as well, the face colour is used instead.
        const auto face = qvtest::CaptureBitmap(Load(id, LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS));
        EXPECT_EQ(face.At(1, 1), RGB(10, 20, 30));
        // Both replacements act in one load: blue turns into the face colour, dark grey into the
        // shadow colour.
        EXPECT_EQ(face.At(1, 0), RGB(40, 50, 60));
    }
}

TEST_F(BitmapResources, DibSectionsKeepTheDepthAndTheColourTable) {
    HBITMAP section = Load(kPalette8, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    ASSERT_NE(section, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(section, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 8);
    EXPECT_EQ(ds.dsBmih.biWidth, 4);
    HDC dc = CreateCompatibleDC(nullptr);
    // The colour table is read through a device context, so the section has to be selected into
    // one. It is taken out again before the context is deleted.
    HGDIOBJ old = SelectObject(dc, section);
    RGBQUAD table[5]{};
    ASSERT_EQ(GetDIBColorTable(dc, 0, 5, table), 5u);
    EXPECT_EQ(RGB(table[2].rgbRed, table[2].rgbGreen, table[2].rgbBlue), RGB(10, 20, 30));  // the grey entry
    EXPECT_EQ(RGB(table[0].rgbRed, table[0].rgbGreen, table[0].rgbBlue), kRed);
    // The pixel shows the new colour because its table entry changed; the stored index is still 2,
    // as the checks on the bits below imply.
    EXPECT_EQ(GetPixel(dc, 2, 0), RGB(10, 20, 30));
    SelectObject(dc, old);
    DeleteDC(dc);

    // The index bits are the resource's own.
    const auto* bits = static_cast<const BYTE*>(ds.dsBm.bmBits);
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 4);  // bottom row first: blue
    // One stride further lies the second stored row, which is the top one; its fourth pixel has
    // index 3, light grey.
    EXPECT_EQ(bits[ds.dsBm.bmWidthBytes + 3], 3);

    HBITMAP deep = Load(kTrue24, LR_CREATEDIBSECTION);
    ASSERT_EQ(GetObjectW(deep, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 24);

    // A 32-bit section keeps the alpha bytes; a device-dependent load keeps them in its pixels too.
    HBITMAP alpha = Load(kAlpha32, LR_CREATEDIBSECTION);
    ASSERT_EQ(GetObjectW(alpha, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    const auto* words = static_cast<const DWORD*>(ds.dsBm.bmBits);
    // The image is a single row, so the words follow from left to right, with the top bytes FF and
    // 80 intact.
    EXPECT_EQ(words[0], 0xFF405060u);
    EXPECT_EQ(words[1], 0x80102030u);
}

TEST_F(BitmapResources, MonochromeSizesAndSharing) {
    HBITMAP mono = Load(kMono, 0);
    EXPECT_EQ(Info(mono).bmBitsPixel, 1);  // a 1-bit image gives a monochrome bitmap
    const auto m = qvtest::CaptureBitmap(mono);
    EXPECT_EQ(m.At(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(m.At(1, 0), RGB(255, 255, 255));

    HBITMAP forced = Load(kTrue24, LR_MONOCHROME);
    EXPECT_EQ(Info(forced).bmBitsPixel, 1);
    const auto f = qvtest::CaptureBitmap(forced);
    EXPECT_EQ(f.At(3, 0), RGB(255, 255, 255));  // light grey is nearer white
    EXPECT_EQ(f.At(0, 1), RGB(0, 0, 0));        // blue is nearer black

    HBITMAP stretched = Load(kTrue24, 0, 8, 6);
    const BITMAP bm = Info(stretched);
    EXPECT_EQ(bm.bmWidth, 8);
    EXPECT_EQ(bm.bmHeight, 6);
    const auto s = qvtest::CaptureBitmap(stretched);
    // Each source pixel covers 2 x 3 here: (1, 2) still falls on source (0, 0), (7, 2) on (3, 0),
    // and (0, 3) is the first row of the blue half.
    EXPECT_EQ(s.At(1, 2), kRed);
    EXPECT_EQ(s.At(7, 2), kLight);
    EXPECT_EQ(s.At(0, 3), kBlue);

    HBITMAP shared = Load(kTrue24, LR_SHARED);
    // Two shared loads with equal options give one handle. An unshared load, or a shared one with
    // other options, must give a different one.
    EXPECT_EQ(Load(kTrue24, LR_SHARED), shared);
    EXPECT_NE(Load(kTrue24, 0), shared);
    EXPECT_NE(Load(kTrue24, LR_SHARED | LR_LOADMAP3DCOLORS), shared);
}

TEST_F(BitmapResources, CorruptImagesAreRefused) {
    for (WORD id = kTruncated; id <= kShortHeader; ++id) {
        SCOPED_TRACE(id);
        SetLastError(0);
        EXPECT_EQ(Load(id, 0), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
        // The section path is checked as well, here for the refusal alone.
        EXPECT_EQ(Load(id, LR_CREATEDIBSECTION), nullptr);
    }
    SetLastError(0);
    // No resource has this number, which must be told apart from one that exists but is damaged.
    EXPECT_EQ(Load(99, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(BitmapResources, OemBitmapsComeFromANullInstance) {
    HBITMAP check = LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_CHECK));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(Info(check).bmBitsPixel, 1);
    const auto c = qvtest::CaptureBitmap(check);
    int black = 0;
    // The comparison adds 1 for each black pixel. The bound is loose, so the test asks for a
    // visible mark and not for an exact drawing.
    for (COLORREF p : c.pixels) black += p == RGB(0, 0, 0);
    EXPECT_GT(black, 10);
    EXPECT_EQ(c.At(0, 0), RGB(255, 255, 255));

    for (UINT id : {OBM_UPARROW, OBM_DNARROW, OBM_LFARROW, OBM_RGARROW, OBM_COMBO, OBM_CLOSE}) {
        SCOPED_TRACE(id);
        HBITMAP arrow = LoadBitmapW(nullptr, MAKEINTRESOURCEW(id));
        ASSERT_NE(arrow, nullptr);
        const auto a = qvtest::CaptureBitmap(arrow);
        // Near the top at mid-width the button face must show, in the colour given by SetUp, so
        // these bitmaps follow the current system colours.
        EXPECT_EQ(a.At(a.width / 2, 2), RGB(10, 20, 30));  // the face
        int glyph = 0;
        for (COLORREF p : a.pixels) glyph += p == GetSysColor(COLOR_BTNTEXT);
        EXPECT_GT(glyph, 3);
    }
    const BITMAP boxes = Info(LoadBitmapW(nullptr, MAKEINTRESOURCEW(OBM_CHECKBOXES)));
    // A sheet of boxes of 13 pixels each, four across and three down: 52 x 39.
    EXPECT_EQ(boxes.bmWidth, 4 * 13);
    EXPECT_EQ(boxes.bmHeight, 3 * 13);
    EXPECT_EQ(Info(static_cast<HBITMAP>(LoadImageW(nullptr, MAKEINTRESOURCEW(OBM_UPARROW), IMAGE_BITMAP, 32, 32, 0))).bmWidth, 32);
    SetLastError(0);
    // The number exists in the executable's resources, but a null instance must not look there.
    EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCEW(kTrue24)), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(BitmapResources, CopyImageResizesKeepsOrDeletesTheOriginal) {
    HBITMAP original = Load(kTrue24, 0);
    HBITMAP bigger = static_cast<HBITMAP>(CopyImage(original, IMAGE_BITMAP, 8, 4, 0));
    ASSERT_NE(bigger, nullptr);
    EXPECT_EQ(Info(bigger).bmWidth, 8);
    // Doubled in width, column 5 falls on source column 2, the grey one.
    EXPECT_EQ(qvtest::CaptureBitmap(bigger).At(5, 0), kGrey);
    // With no change of size or format to make, this flag returns the same handle. The plain copy
    // below gives a new bitmap with equal pixels.
    EXPECT_EQ(CopyImage(original, IMAGE_BITMAP, 0, 0, LR_COPYRETURNORG), original);
    HBITMAP same = static_cast<HBITMAP>(CopyImage(original, IMAGE_BITMAP, 0, 0, 0));
    EXPECT_NE(same, original);
    EXPECT_EQ(qvtest::CaptureBitmap(same).pixels, qvtest::CaptureBitmap(original).pixels);

    HBITMAP section = static_cast<HBITMAP>(CopyImage(original, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectW(section, sizeof(ds), &ds), static_cast<int>(sizeof(ds)));
    EXPECT_EQ(qvtest::CaptureBitmap(section).At(2, 0), kGrey);

    // This destroys the original, so the copies that need it come first. The failing copy near the
    // end uses the dead handle on purpose.
    HBITMAP moved = static_cast<HBITMAP>(CopyImage(original, IMAGE_BITMAP, 2, 2, LR_COPYDELETEORG));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(GetObjectType(original), 0u);  // deleted
    EXPECT_EQ(Info(moved).bmWidth, 2);

    HICON icon = LoadIconW(nullptr, IDI_APPLICATION);
    HICON small = static_cast<HICON>(CopyImage(icon, IMAGE_ICON, 16, 16, 0));
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(small, &info));
    EXPECT_EQ(Info(info.hbmColor).bmWidth, 16);
    // GetIconInfo hands out new bitmaps that the caller has to delete; the icon itself is not
    // affected.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(CopyImage(small, IMAGE_ICON, 0, 0, LR_COPYRETURNORG), small);
    HICON replaced = static_cast<HICON>(CopyImage(small, IMAGE_ICON, 24, 24, LR_COPYDELETEORG));
    ASSERT_NE(replaced, nullptr);
    EXPECT_FALSE(DestroyIcon(small));  // already destroyed
    EXPECT_EQ(CopyImage(original, IMAGE_BITMAP, 0, 0, 0), nullptr);
    // 9 is none of the IMAGE_ types, so even a live handle is refused.
    EXPECT_EQ(CopyImage(replaced, 9, 0, 0, 0), nullptr);
}

}  // namespace
