#include "hosts/sdl/screen_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace hosts::sdl {
namespace {

struct FitCase {
    int windowWidth, windowHeight, pixelScale;
    PixelRect expected;
};

const FitCase FitCases[] = {
    {960, 720, 0, {0, 0, 960, 720}},        // the default window: all picture
    {1920, 1080, 0, {240, 0, 1440, 1080}},  // wide: bars left and right
    {800, 800, 0, {0, 100, 800, 600}},      // tall: bars above and below
    {721, 401, 0, {93, 0, 535, 401}},       // 534.67 rounds to 535
    {3, 1000, 0, {0, 499, 3, 2}},
    {1000, 1, 0, {499, 0, 1, 1}},
    {1, 1, 0, {0, 0, 1, 1}},  // a window shrunk to nothing still shows a pixel
    {0, 0, 0, {0, 0, 0, 0}},
    {-5, -5, 0, {0, 0, 0, 0}},
    {720, 400, 1, {0, 0, 720, 400}},       // pixel for pixel
    {1024, 768, 1, {152, 184, 720, 400}},  // centred in a larger window
    {1440, 800, 2, {0, 0, 1440, 800}},
    {1024, 768, 2, {0, 99, 1024, 569}},  // too small for the scale: as large as fits, 9:5
    {1, 1, 1, {0, 0, 1, 1}},
};

TEST(ScreenFit, PictureRectForWindowSizes) {
    for (const FitCase& c : FitCases) {
        SCOPED_TRACE(testing::Message()
                     << c.windowWidth << "x" << c.windowHeight << " scale " << c.pixelScale);
        EXPECT_EQ(PictureRect(c.windowWidth, c.windowHeight, c.pixelScale), c.expected);
    }
}

// For every window: inside it, centred, touching two opposite sides, 4:3 within a pixel.
TEST(ScreenFit, FourThreeFitsEveryWindow) {
    for (int w = 1; w < 1400; w += 37) {
        for (int h = 1; h < 1100; h += 29) {
            SCOPED_TRACE(testing::Message() << w << "x" << h);
            const PixelRect r = PictureRect(w, h, 0);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.width, w);
            ASSERT_LE(r.y + r.height, h);
            EXPECT_TRUE(r.width == w || r.height == h);
            EXPECT_LE(std::abs((w - r.width) - 2 * r.x), 1);
            EXPECT_LE(std::abs((h - r.height) - 2 * r.y), 1);
            // |width/height - 4/3| within the rounding of one side by half a pixel.
            EXPECT_LE(std::abs(r.width * 3 - r.height * 4), 4);
        }
    }
}

struct PrescaleCase {
    PixelRect picture;
    int maxWidth, maxHeight;
    Prescale expected;
};

const PrescaleCase PrescaleCases[] = {
    {{0, 0, 960, 720}, 16384, 16384, {2, 2}},  // 1440x800, smoothed down to 960x720
    {{0, 0, 1440, 1080}, 16384, 16384, {2, 3}},
    {{0, 0, 720, 400}, 16384, 16384, {1, 1}},
    {{0, 0, 1440, 800}, 16384, 16384, {2, 2}},  // whole numbers: nothing left to smooth
    {{0, 0, 2880, 2160}, 16384, 16384, {4, 6}},
    {{0, 0, 2880, 2160}, 2048, 2048, {2, 5}},  // held to the renderer's largest texture
    {{0, 0, 1, 1}, 16384, 16384, {1, 1}},
    {{0, 0, 0, 0}, 16384, 16384, {1, 1}},
    {{0, 0, 960, 720}, 100, 100, {1, 1}},  // a renderer smaller than the screen: no enlarging
};

TEST(ScreenFit, PrescaleFactors) {
    for (const PrescaleCase& c : PrescaleCases) {
        SCOPED_TRACE(testing::Message() << c.picture.width << "x" << c.picture.height << " max "
                                        << c.maxWidth << "x" << c.maxHeight);
        EXPECT_EQ(PrescaleFor(c.picture, c.maxWidth, c.maxHeight), c.expected);
    }
}

}  // namespace
}  // namespace hosts::sdl
