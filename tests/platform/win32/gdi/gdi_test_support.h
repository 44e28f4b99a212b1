// A white 32-bit canvas for graphics tests.
#pragma once

#include <gtest/gtest.h>

#include "qvtest/gdi.h"
#include "support/platform_test.h"
#include "win32/gdi.h"

class GdiTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        canvas = qvtest::CreateCanvas(32, 32);
        dc = canvas.dc;
    }
    COLORREF Px(int x, int y) const { return canvas.Pixel(x, y); }
    // The points of the canvas that are not white.
    std::vector<std::pair<int, int>> Marked() const {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < canvas.height; ++y)
            for (int x = 0; x < canvas.width; ++x)
                if (Px(x, y) != RGB(255, 255, 255)) out.emplace_back(x, y);
        return out;
    }
    qvtest::Canvas canvas;
    HDC dc = nullptr;
};
