// The AVI reader and the 8-bit frame decoders: what a clip holds (size, rate, palette, frame
// chunks of its video stream), the clips it refuses, and run-length frames decoded as changes
// on the previous frame, with every pixel kept inside the frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/controls/animate/avi_test_support.h"
#include "win32/detail/avi_clip.h"

namespace {

using avitest::Bytes;
using win32::detail::avi::DecodeFrame;
using win32::detail::avi::DecodeRle8;
using win32::detail::avi::DecodeUncompressed8;
using win32::detail::avi::ReadClip;

avitest::Clip TwoFrames() {
    avitest::Clip c;
    // The second frame is a delta (0, 2) of one right and none up, a run of two 0s, and the frame
    // end (0, 1). Applied to the first frame it turns the bottom row 1 1 1 1 into 1 0 0 1 and
    // leaves the upper row alone.
    c.frames = {avitest::KeyFrame({{1, 1, 1, 1}, {2, 3, 2, 3}}), Bytes{0, 2, 1, 0, 2, 0, 0, 1}};
    return c;
}

TEST(AviReader, ReadsSizeRatePaletteAndFrames) {
    // Kept in a variable because DecodeFrame needs the file's bytes again beside the clip.
    const Bytes file = TwoFrames().Build();
    auto clip = ReadClip(file);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->width, 4);
    EXPECT_EQ(clip->height, 2);
    EXPECT_EQ(clip->microsecondsPerFrame, 100000u);
    EXPECT_EQ(clip->compression, 1u);
    EXPECT_EQ(clip->palette[1], 0xFF0000u);
    EXPECT_EQ(clip->palette[3], 0x0000FFu);
    // The file supplies four colours; entries beyond them read as 0.
    EXPECT_EQ(clip->palette[200], 0u);
    ASSERT_EQ(clip->frames.size(), 2u);

    // One byte per pixel, 4 x 2, rows bottom-up. The same buffer goes into the next call, since
    // the second frame only changes what the first left there.
    Bytes pixels(8, 0);
    ASSERT_TRUE(DecodeFrame(*clip, file, 0, pixels));
    EXPECT_EQ(pixels, (Bytes{1, 1, 1, 1, 2, 3, 2, 3}));
    // The second frame moves one pixel right on the bottom row and changes only that pixel.
    ASSERT_TRUE(DecodeFrame(*clip, file, 1, pixels));
    EXPECT_EQ(pixels, (Bytes{1, 0, 0, 1, 2, 3, 2, 3}));
    // Valid indexes are 0 and 1; one past the last frame is refused.
    EXPECT_FALSE(DecodeFrame(*clip, file, 2, pixels));
}

TEST(AviReader, TakesTheRateFromTheStreamWhenTheMainHeaderHasNone) {
    avitest::Clip c = TwoFrames();
    c.microsecondsPerFrame = 0;
    c.scale = 1;
    c.rate = 8;
    auto clip = ReadClip(c.Build());
    ASSERT_TRUE(clip);
    // The period is scale / rate seconds: 1,000,000 x 1 / 8 = 125,000 microseconds.
    EXPECT_EQ(clip->microsecondsPerFrame, 125000u);
}

TEST(AviReader, FindsTheVideoStreamAmongOthers) {
    avitest::Clip c = TwoFrames();
    c.withAudioFirst = true;  // video is stream 01, interleaved with 00wb chunks
    auto clip = ReadClip(c.Build());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames.size(), 2u);

    c = TwoFrames();
    c.frameId = "00db";
    c.compression = 0;
    // Uncompressed rows of four bytes need no padding, so the chunk is exactly the eight pixels.
    c.frames = {Bytes{1, 2, 3, 0, 4, 5, 6, 7}, Bytes{}};
    const Bytes file = c.Build();
    clip = ReadClip(file);
    ASSERT_TRUE(clip);
    // 9 does not occur in the frame, so any pixel left unwritten would show.
    Bytes pixels(8, 9);
    ASSERT_TRUE(DecodeFrame(*clip, file, 0, pixels));
    EXPECT_EQ(pixels, (Bytes{1, 2, 3, 0, 4, 5, 6, 7}));
    // An empty chunk repeats the frame before.
    ASSERT_TRUE(DecodeFrame(*clip, file, 1, pixels));
    EXPECT_EQ(pixels, (Bytes{1, 2, 3, 0, 4, 5, 6, 7}));
}

TEST(AviReader, RefusesWhatIsNoEightBitVideoClip) {
    struct Case {
        const char* what;
        Bytes file;
    };
    std::vector<Case> cases;
    // Builds a case from a readable clip with one thing changed, so that a refusal is due to that
    // change alone. The text names the case if the check fails.
    auto with = [&](const char* what, auto change) {
        avitest::Clip c = TwoFrames();
        change(c);
        cases.push_back({what, c.Build()});
    };
    with("24-bit frames", [](avitest::Clip& c) { c.bitCount = 24; });
    with("4-bit run-length coding", [](avitest::Clip& c) { c.compression = 2; });
    with("no width", [](avitest::Clip& c) { c.width = 0; });
    // In a bitmap header a negative height means rows stored top-down; the reader takes only
    // positive heights.
    with("a negative height", [](avitest::Clip& c) { c.height = -2; });
    with("a huge width", [](avitest::Clip& c) { c.width = 100000; });
    with("no frames", [](avitest::Clip& c) { c.frames.clear(); });
    with("no frame list", [](avitest::Clip& c) { c.withMovi = false; });
    with("no video stream", [](avitest::Clip& c) { c.withVideo = false; });
    // The stream's scale and rate are 0 by default, so with the main header's period gone there is
    // nothing left to fall back on.
    with("no rate at all", [](avitest::Clip& c) { c.microsecondsPerFrame = 0; });
    Bytes good = TwoFrames().Build();
    Bytes notRiff = good;
    notRiff[0] = 'X';
    cases.push_back({"not RIFF", notRiff});
    Bytes wave = good;
    // Bytes 8 to 11 follow "RIFF" and the size and name the form, here "AVI " before the change.
    std::copy_n("WAVE", 4, wave.begin() + 8);
    cases.push_back({"another form", wave});
    cases.push_back({"only the RIFF header", Bytes(good.begin(), good.begin() + 12)});
    cases.push_back({"nothing", Bytes{}});
    for (const Case& c : cases) EXPECT_FALSE(ReadClip(c.file)) << c.what;
}

TEST(AviReader, ACutFileKeepsTheFramesItHoldsWhole) {
    avitest::Clip c = TwoFrames();
    const Bytes whole = c.Build();
    // Cut inside the second frame chunk: its size now runs past the end.
    const Bytes cut(whole.begin(), whole.end() - 3);
    // The second frame has eight bytes, of which five remain. The sizes of the RIFF chunk and the
    // frame list also run past the end now, and must not make the reader give up the first frame.
    auto clip = ReadClip(cut);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames.size(), 1u);
}

// Pixels are rows bottom-up, 4 wide and 3 high, starting from the previous frame's 9s.
struct RleCase {
    const char* what;
    Bytes data;
    // When this is false the pixels are still compared: whatever was decoded before the data broke
    // off stays in the buffer.
    bool ok;
    Bytes pixels;
};

TEST(Rle8Decoder, DecodesRunsLiteralsLineEndsAndDeltasInsideTheFrame) {
    // A pair is a count and a value; a count of 0 makes the second byte a code: 0 ends the line, 1
    // ends the frame, 2 is a delta with right and up bytes, and 3 or more is a literal run padded
    // to an even length. In "a literal past the row's end", two 1s leave room for 5 and 6; the 7
    // is dropped, its pad byte skipped, and after the line end the 2 lands at index 4, the start
    // of the second row.
    const std::vector<RleCase> cases = {
        {"a run", {3, 5, 0, 1}, true, {5, 5, 5, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"an odd literal run, padded", {0, 3, 1, 2, 3, 0, 1, 4, 0, 1}, true, {1, 2, 3, 4, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"line ends", {1, 1, 0, 0, 1, 2, 0, 0, 1, 3, 0, 1}, true, {1, 9, 9, 9, 2, 9, 9, 9, 3, 9, 9, 9}},
        {"a delta right and up", {0, 2, 2, 1, 1, 7, 0, 1}, true, {9, 9, 9, 9, 9, 9, 7, 9, 9, 9, 9, 9}},
        {"the end before the frame is full", {0, 1, 4, 4}, true, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"data ending without the frame end", {2, 6}, true, {6, 6, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a run past the row's end is cut, not wrapped",
         {6, 4, 2, 8, 0, 1},
         true,
         {4, 4, 4, 4, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a literal past the row's end",
         {2, 1, 0, 3, 5, 6, 7, 0, 0, 0, 1, 2},
         true,
         {1, 1, 5, 6, 2, 9, 9, 9, 9, 9, 9, 9}},
        {"a delta beyond the frame drops what follows",
         {0, 2, 1, 200, 4, 1, 0, 1},
         true,
         {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a delta far right, then a line end",
         {0, 2, 255, 0, 3, 3, 0, 0, 1, 2},
         true,
         {9, 9, 9, 9, 2, 9, 9, 9, 9, 9, 9, 9}},
        {"rows past the top are dropped", {0, 0, 0, 0, 0, 0, 0, 0, 4, 4}, true, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a cut literal run", {2, 1, 0, 5, 1, 2}, false, {1, 1, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a cut delta", {1, 3, 0, 2, 1}, false, {3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        {"a cut pair", {1, 3, 0}, false, {3, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
    };
    for (const RleCase& c : cases) {
        Bytes pixels(12, 9);
        EXPECT_EQ(DecodeRle8(c.data, 4, 3, pixels), c.ok) << c.what;
        EXPECT_EQ(pixels, c.pixels) << c.what;
    }
}

TEST(Rle8Decoder, RefusesAFrameItsBufferCannotHold) {
    // One byte short of the 4 x 3 = 12 pixels.
    Bytes pixels(11, 0);
    EXPECT_FALSE(DecodeRle8(Bytes{0, 1}, 4, 3, pixels));
    // A width of 0 is refused although the buffer would be large enough for it.
    EXPECT_FALSE(DecodeRle8(Bytes{0, 1}, 0, 3, pixels));
    // The data is ample here, so it is the buffer that causes the refusal.
    EXPECT_FALSE(DecodeUncompressed8(Bytes(16, 1), 4, 3, pixels));
    Bytes enough(12, 0);
    // Rows of uncompressed frames are padded to four bytes; a short frame is refused.
    EXPECT_FALSE(DecodeUncompressed8(Bytes(11, 1), 4, 3, enough));
    EXPECT_TRUE(DecodeUncompressed8(Bytes(12, 1), 4, 3, enough));
}

// Paths are taken from QV_SOURCE_DIR, or from the current directory when it is not set. A file
// that cannot be opened gives empty bytes, which ReadClip refuses, so the test fails with the
// file's name.
Bytes ReadSourceFile(const std::string& relative) {
    const char* root = std::getenv("QV_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/" + relative, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The library's clips: sizes, frame counts and rates, and every frame decoding cleanly.
TEST(AviReader, ReadsTheLibrarysClips) {
    struct Expected {
        const char* file;
        int width, height;
        std::size_t frames;
        DWORD microseconds;
    };
    for (const Expected& e : {Expected{"resources/animations/progress_document.avi", 48, 50, 23, 142857},
                              Expected{"resources/animations/progress_small.avi", 44, 40, 9, 125000}}) {
        const Bytes file = ReadSourceFile(e.file);
        auto clip = ReadClip(file);
        ASSERT_TRUE(clip) << e.file;
        EXPECT_EQ(clip->width, e.width) << e.file;
        EXPECT_EQ(clip->height, e.height) << e.file;
        EXPECT_EQ(clip->frames.size(), e.frames) << e.file;
        EXPECT_EQ(clip->microsecondsPerFrame, e.microseconds) << e.file;
        // One buffer serves all frames in order, because a frame may hold only the changes on the
        // one before.
        Bytes pixels(static_cast<std::size_t>(e.width * e.height), 0);
        for (std::size_t i = 0; i < clip->frames.size(); ++i) EXPECT_TRUE(DecodeFrame(*clip, file, i, pixels)) << i;
    }
}

}  // namespace
