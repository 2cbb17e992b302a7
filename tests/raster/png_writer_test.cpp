/*
 * Checks WritePng by reading its files back with libpng's simplified interface and comparing them
 * pixel by pixel. The failure tests look for a false result, a filled error text and, for a buffer
 * of the wrong size, no file at all.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>

#include "hosts/raster/png_writer.h"

namespace hosts::raster {
namespace {

// Reads a PNG back as 0x00RRGGBB pixels; false when libpng cannot.
bool ReadPng(const std::string& path, PixelBuffer& out) {
    png_image image{};
    // libpng expects the structure zeroed and the version set before the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format is chosen after the header is read and before the size is computed, because
    // PNG_IMAGE_SIZE depends on it: three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without padding, so pixel i starts at byte i * 3.
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
    out.width = int(image.width);
    out.height = int(image.height);
    out.pixels.assign(size_t(out.width) * out.height, 0);
    for (size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return true;
}

TEST(WritePng, ReadsBackTheSamePixels) {
    PixelBuffer picture;
    for (size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;  // every channel varies
    const std::string path = ::testing::TempDir() + "raster_round_trip.png";
    std::string error;
    ASSERT_TRUE(WritePng(picture, path, error)) << error;

    PixelBuffer back;
    ASSERT_TRUE(ReadPng(path, back));
    EXPECT_EQ(back.width, ScreenWidth);
    EXPECT_EQ(back.height, ScreenHeight);
    EXPECT_EQ(back.pixels, picture.pixels);
    std::remove(path.c_str());
}

TEST(WritePng, UnwritablePathGivesFalseAndAReason) {
    PixelBuffer picture;
    const std::string path = ::testing::TempDir() + "no-such-folder/screen.png";
    std::string error;
    EXPECT_FALSE(WritePng(picture, path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(WritePng, RefusesABufferWhoseSizeDoesNotMatch) {
    const std::string path = ::testing::TempDir() + "raster_bad_size.png";
    // 720x400 needs 288000 pixels and has 10. In the 0x0 case the count does match, yet an empty
    // picture is still refused.
    for (const auto& [width, height, count] : {std::tuple{720, 400, 10}, {0, 0, 0}, {-1, 4, 4}}) {
        PixelBuffer picture{width, height, std::vector<uint32_t>(count)};
        std::string error;
        EXPECT_FALSE(WritePng(picture, path, error)) << width << "x" << height;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(std::fopen(path.c_str(), "rb"), nullptr) << "nothing is written";
    }
}

}  // namespace
}  // namespace hosts::raster
