// Every gallery scene renders a window with something in it.
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "gallery/scene.h"

// Pictures are drawn in memory and judged by colour count alone, so a scene may change its looks
// without breaking this test. The first assertion matters because an empty scene list would let
// the loop pass without checking anything.
TEST(Gallery, EveryScenePaintsMoreThanABlankWindow) {
    ASSERT_FALSE(gallery::Scenes().empty());
    for (const gallery::Scene& scene : gallery::Scenes()) {
        qvtest::Image image = gallery::RenderScene(scene);
        ASSERT_GT(image.width, 0) << scene.name;
        ASSERT_GT(image.height, 0) << scene.name;
        // Inside the frame and caption, a blank window is one background colour; a drawn
        // control has several (a classic dialog, face, shadow, highlight, text and an icon's).
        std::set<COLORREF> colours;
        // The margins skip 32 rows at the top and 8 pixels on the other sides. A picture 40 pixels
        // high or less leaves no rows to scan, so it ends with zero colours and fails below.
        for (int y = 32; y < image.height - 8; ++y)
            for (int x = 8; x < image.width - 8; ++x) colours.insert(image.At(x, y));
        EXPECT_GT(colours.size(), 5u) << scene.name;
    }
}

TEST(Gallery, WritesAPictureOfEachSceneAndAnIndex) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    // Clearing it first removes what an aborted run with the same id left, which could otherwise
    // satisfy the checks on files.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qvlib-gallery-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<std::string> written;
    ASSERT_TRUE(gallery::WriteGallery(dir.string(), &written));
    // One file for each scene, plus the index page.
    EXPECT_EQ(written.size(), gallery::Scenes().size() + 1);
    for (const gallery::Scene& scene : gallery::Scenes())
        EXPECT_GT(std::filesystem::file_size(dir / (scene.name + ".png")), 100u) << scene.name;
    EXPECT_TRUE(std::filesystem::exists(dir / "index.html"));
    std::filesystem::remove_all(dir);
}

// The width and height a PNG file's header gives.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
    // In a PNG file an 8-byte signature, the chunk length and the chunk type come first, so the
    // width starts at byte 16 and the height at byte 20. If the file can't be read the header
    // stays zero and the size is 0 x 0, which the caller's assertion on the width catches.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG stores numbers with the high byte first: 00 00 01 40 gives 320.
    auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
    return {big(16), big(20)};
}

TEST(Gallery, TheIndexShowsEverySceneAtTwiceItsSizeWithSharpPixels) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qvlib-gallery-index-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(gallery::WriteGallery(dir.string(), nullptr));
    std::ifstream in(dir / "index.html");
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(html.find("display:grid"), std::string::npos);
    EXPECT_NE(html.find("image-rendering:pixelated"), std::string::npos);
    for (const gallery::Scene& scene : gallery::Scenes()) {
        auto [width, height] = PngSize(dir / (scene.name + ".png"));
        ASSERT_GT(width, 0) << scene.name;
        // The text must match the page exactly, attribute order included: a picture of 160 x 120
        // needs width="320" height="240".
        std::string img = "<img src=\"" + scene.name + ".png\" width=\"" + std::to_string(2 * width) + "\" height=\"" +
                          std::to_string(2 * height) + "\"";
        EXPECT_NE(html.find(img), std::string::npos) << img;
        EXPECT_NE(html.find("<h2>" + scene.title + "</h2>"), std::string::npos) << scene.name;
    }
    std::filesystem::remove_all(dir);
}
