// The picture scaled on the processor: sharp-bilinear blurs a cell edge by at most one pixel and
// leaves every other pixel a screen pixel's own colour; nearest neighbour mixes nothing.
#include "hosts/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace hosts::sdl {
namespace {

using hosts::raster::PixelBuffer;
using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

// Small synthetic screens go through the real scaler, and the resulting pictures are checked for
// properties rather than against stored images. Scaled() runs one complete pass and collects the
// rows the callback receives, so the tests can look along rows and down columns. The blur tests
// rely on two-colour screens, where a pixel of neither colour must be a mixture. The last test
// drives the scaler itself, because it passes flags for changed rows and compares the outcome with
// complete pictures from Scaled().
constexpr uint32_t White = 0xFFFFFF, Blue = 0x0000AA;

// Cells of 9x16 in two colours: alternating along rows (stripes across) or along columns.
PixelBuffer Stripes(bool across) {
    PixelBuffer screen;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            screen.pixels[size_t(y * ScreenWidth + x)] = (across ? x / 9 : y / 16) % 2 ? White : Blue;
    return screen;
}

// Has cell edges in both directions at once, so a mixture on either axis shows in a single
// picture.
PixelBuffer Checkerboard() {
    PixelBuffer screen;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            screen.pixels[size_t(y * ScreenWidth + x)] = (x / 9 + y / 16) % 2 ? White : Blue;
    return screen;
}

// The empty list of changed rows asks for the whole picture: each row must arrive once, from top
// to bottom. The limit of 1 << 20 is far above any size used here, so it never holds the prescale
// down.
std::vector<std::vector<uint32_t>> Scaled(const PixelBuffer& screen, int width, int height,
                                          bool nearest) {
    PictureScaler scaler;
    scaler.Resize(width, height, PrescaleFor(PixelRect{0, 0, width, height}, 1 << 20, 1 << 20),
                  nearest);
    std::vector<std::vector<uint32_t>> picture{size_t(height)};
    int rows = 0;
    scaler.Scale(screen, {}, [&](int y, std::span<const uint32_t> row) {
        EXPECT_EQ(y, rows++);
        // Copied, so the picture does not depend on the span after the callback returns.
        picture[size_t(y)].assign(row.begin(), row.end());
    });
    EXPECT_EQ(rows, height);
    return picture;
}

bool Pure(uint32_t pixel) { return pixel == White || pixel == Blue; }

// Along a line of pixels: the longest run of mixed ones between pure ones.
int LongestBlur(const std::vector<uint32_t>& line) {
    // A pure pixel resets the run: pure, mixed, mixed, pure gives 2, which is over the limit of 1.
    int longest = 0, run = 0;
    for (uint32_t pixel : line) {
        run = Pure(pixel) ? 0 : run + 1;
        longest = std::max(longest, run);
    }
    return longest;
}

struct Size {
    int width, height;
    bool smoothed;  // some cell edges fall inside a pixel
};
const Size Sizes[] = {{960, 720, true}, {1440, 1080, true}, {721, 401, true}, {1920, 1080, true},
                      {800, 600, false},  // 10 pixels a cell across, 24 down: every edge between two
                      {720, 400, false},  {300, 200, true},  {3, 2, true},      {1, 1, true}};

TEST(PictureScaler, SharpBilinearBlursEachEdgeByOnePixelAtMost) {
    const PixelBuffer across = Stripes(true), down = Stripes(false);
    for (const Size size : Sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        // Counted over both stripe directions, as a size may blur on one axis only: 1920x1080 has
        // 24 pixels a cell across, but 43.2 down.
        int mixed = 0;
        for (const auto& row : Scaled(across, size.width, size.height, false)) {
            EXPECT_LE(LongestBlur(row), 1);
            for (uint32_t pixel : row) mixed += !Pure(pixel);
        }
        const auto picture = Scaled(down, size.width, size.height, false);
        for (int x = 0; x < size.width; ++x) {
            std::vector<uint32_t> column;
            for (const auto& row : picture) column.push_back(row[size_t(x)]);
            EXPECT_LE(LongestBlur(column), 1);
            for (uint32_t pixel : column) mixed += !Pure(pixel);
        }
        // Checked both ways: sizes with whole cells, such as 800x600, must not mix a single pixel.
        EXPECT_EQ(mixed > 0, size.smoothed);
    }
}

TEST(PictureScaler, NearestNeighbourMixesNothing) {
    const PixelBuffer screen = Checkerboard();
    for (const Size size : Sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        for (const auto& row : Scaled(screen, size.width, size.height, true))
            for (uint32_t pixel : row) ASSERT_TRUE(Pure(pixel));
    }
}

TEST(PictureScaler, WholeMultiplesRepeatEachScreenPixel) {
    PixelBuffer screen;
    // The multiplier is odd, so the low 24 bits differ for every index on the screen, and a pixel
    // fetched from a wrong place shows.
    for (size_t i = 0; i < screen.pixels.size(); ++i)
        screen.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    for (const bool nearest : {false, true})
        for (const int scale : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << scale << (nearest ? " nearest" : " sharp"));
            const auto picture =
                Scaled(screen, ScreenWidth * scale, ScreenHeight * scale, nearest);
            // Counted and checked once, since a failure message for each pixel could run to
            // millions.
            int wrong = 0;
            for (int y = 0; y < ScreenHeight * scale; ++y)
                for (int x = 0; x < ScreenWidth * scale; ++x)
                    wrong += picture[size_t(y)][size_t(x)] !=
                             screen.pixels[size_t(y / scale * ScreenWidth + x / scale)];
            EXPECT_EQ(wrong, 0);
        }
}

TEST(PictureScaler, MixesEachChannelApart) {
    PixelBuffer screen;
    for (int y = 0; y < ScreenHeight; ++y)
        for (int x = 0; x < ScreenWidth; ++x)
            screen.pixels[size_t(y * ScreenWidth + x)] = x < ScreenWidth / 2 ? 0xFF00FF : 0x00FF00;
    // 960 wide: the edge at 480 falls between two pixels of the twice-enlarged screen.
    const auto row = Scaled(screen, 960, 400, false)[0];
    EXPECT_EQ(row[478], 0xFF00FFu);
    EXPECT_EQ(row[481], 0x00FF00u);
    // Either pixel may hold the mixture, or neither. Red and blue share one weight and green has
    // the rest, so red plus green stays at 255, give or take one for rounding.
    for (uint32_t pixel : {row[479], row[480]}) {
        if (pixel == 0xFF00FF || pixel == 0x00FF00) continue;
        const uint32_t red = pixel >> 16, green = pixel >> 8 & 0xFF, blue = pixel & 0xFF;
        EXPECT_EQ(red, blue);
        EXPECT_NEAR(red + green, 255u, 1u);
    }
}

// After a change of a few screen rows, every row of the picture that changed comes again, as the
// whole new picture has it, and few others.
TEST(PictureScaler, ChangedRowsGiveThePictureRowsTheyChange) {
    const PixelBuffer before = Checkerboard();
    PixelBuffer after = before;
    std::array<bool, ScreenHeight> changed{};
    // The first and last rows, the two sides of a cell edge (15 and 16), and one inside a cell.
    for (int row : {0, 15, 16, 200, 399}) {
        changed[size_t(row)] = true;
        for (int x = 100; x < 300; ++x) after.pixels[size_t(row * ScreenWidth + x)] = 0x123456;
    }
    for (const Size size : Sizes) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        const auto old = Scaled(before, size.width, size.height, false);
        const auto whole = Scaled(after, size.width, size.height, false);
        // This scaler has had no complete pass before, so the rows it gives must be right from
        // `after` alone.
        PictureScaler scaler;
        scaler.Resize(size.width, size.height,
                      PrescaleFor(PixelRect{0, 0, size.width, size.height}, 1 << 20, 1 << 20),
                      false);
        std::vector<bool> given(size_t(size.height));
        scaler.Scale(after, changed, [&](int y, std::span<const uint32_t> row) {
            given[size_t(y)] = true;
            EXPECT_TRUE(std::equal(row.begin(), row.end(), whole[size_t(y)].begin())) << y;
        });
        int count = 0;
        for (int y = 0; y < size.height; ++y) {
            if (old[size_t(y)] != whole[size_t(y)]) {
                EXPECT_TRUE(given[size_t(y)]) << y;
            }
            count += given[size_t(y)];
        }
        // Allows each of the five changed rows its enlarged height, rounded down, plus two: at
        // 1080 high that is 5 * (2 + 2) = 20 rows.
        EXPECT_LE(count, 5 * (size.height / ScreenHeight + 2));
    }
}

}  // namespace
}  // namespace hosts::sdl
