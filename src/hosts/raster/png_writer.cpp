#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/raster/png_writer.h"

namespace hosts::raster {

bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != std::size_t(pixels.width) * std::size_t(pixels.height)) {
        error = "the picture has no pixels or the wrong number of them";
        return false;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.pixels.size() * 3);
    for (const uint32_t p : pixels.pixels) {
        rgb.push_back(uint8_t(p >> 16));
        rgb.push_back(uint8_t(p >> 8));
        rgb.push_back(uint8_t(p));
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(pixels.width);
    image.height = png_uint_32(pixels.height);
    image.format = PNG_FORMAT_RGB;
    const bool written = png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    const std::string pngMessage = image.message;
    png_image_free(&image);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path + ": " +
                (written ? std::string(std::strerror(errno)) : pngMessage);
        std::remove(path.c_str());  // a cut-off file would pass for a picture
        return false;
    }
    return true;
}

}  // namespace hosts::raster
