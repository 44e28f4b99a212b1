// Every gallery scene renders a window with something in it.
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "gallery/scene.h"

TEST(Gallery, EveryScenePaintsMoreThanABlankWindow) {
    ASSERT_FALSE(gallery::Scenes().empty());
    for (const gallery::Scene& scene : gallery::Scenes()) {
        qvtest::Image image = gallery::RenderScene(scene);
        ASSERT_GT(image.width, 0) << scene.name;
        ASSERT_GT(image.height, 0) << scene.name;
        // Inside the frame and caption, a blank window is one background colour; a drawn
        // control has many.
        std::set<COLORREF> colours;
        for (int y = 32; y < image.height - 8; ++y)
            for (int x = 8; x < image.width - 8; ++x) colours.insert(image.At(x, y));
        EXPECT_GT(colours.size(), 8u) << scene.name;
    }
}

TEST(Gallery, WritesAPictureOfEachSceneAndAnIndex) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qvlib-gallery-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::vector<std::string> written;
    ASSERT_TRUE(gallery::WriteGallery(dir.string(), &written));
    EXPECT_EQ(written.size(), gallery::Scenes().size() + 1);
    for (const gallery::Scene& scene : gallery::Scenes())
        EXPECT_GT(std::filesystem::file_size(dir / (scene.name + ".png")), 100u) << scene.name;
    EXPECT_TRUE(std::filesystem::exists(dir / "index.html"));
    std::filesystem::remove_all(dir);
}
