// The look-ahead edit scene's images: drawn through their image list's mask, they show the
// dialog face around their shapes, not the desktop under an unpainted child window.
#include <gtest/gtest.h>

#include <algorithm>

#include "gallery/scene.h"
#include "win32/gdi.h"

namespace {

// The top-left corner of the bounding box of one colour; (-1, -1) when absent.
POINT FirstOf(const qvtest::Image& image, COLORREF colour) {
    POINT p{-1, -1};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y) == colour) {
                if (p.y < 0) p.y = y;
                if (p.x < 0 || x < p.x) p.x = x;
            }
    return p;
}

TEST(LookAheadEditScene, TheImagesAreTransparentAroundTheirShapes) {
    const auto& scenes = gallery::Scenes();
    auto scene = std::find_if(scenes.begin(), scenes.end(), [](const gallery::Scene& s) { return s.name == "look_ahead_edit"; });
    ASSERT_NE(scene, scenes.end());
    const qvtest::Image image = gallery::RenderScene(*scene);
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    // Each image by its outline colour, and where that outline starts in the 16 x 16 cell; the
    // cell's pixels outside the outline's box are the mask's transparent part.
    struct Shape {
        const char* name;
        COLORREF outline;
        RECT box;  // the outline's box in the cell
    } shapes[] = {
        {"tag", RGB(20, 100, 20), {2, 5, 14, 11}},
        {"data type", RGB(90, 50, 130), {2, 2, 14, 14}},
    };
    for (const Shape& s : shapes) {
        const POINT first = FirstOf(image, s.outline);
        ASSERT_GE(first.x, 0) << s.name;
        const int left = first.x - s.box.left, top = first.y - s.box.top;
        int transparent = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                if (x >= s.box.left && x < s.box.right && y >= s.box.top && y < s.box.bottom) continue;
                ++transparent;
                EXPECT_EQ(image.At(left + x, top + y), face) << s.name << " " << x << "," << y;
            }
        EXPECT_GT(transparent, 100) << s.name;
        EXPECT_EQ(image.At(left + s.box.left, top + s.box.top), s.outline) << s.name;
    }
}

}  // namespace
