/*
 * Checks a pixel buffer, packs it to three bytes a pixel and hands it to libpng's simplified API,
 * which writes into a file opened here. The buffer check and the loading of the library come
 * before the file is created, so a failure in either leaves a file already at that path untouched.
 */
#include <dlfcn.h>
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "hosts/raster/png_writer.h"

namespace hosts::raster {
namespace {

// libpng16.so.16, as its package installs it.
#define LIBPNG_NUMBER_TEXT(n) LIBPNG_TEXT(n)
// The # operator does not expand its argument, so the outer macro has to expand the version number
// first; with one macro the name would hold the text of the macro's name.
#define LIBPNG_TEXT(n) #n
constexpr char LibpngSoname[] = "libpng" LIBPNG_NUMBER_TEXT(
    PNG_LIBPNG_VER_DLLNUM) ".so." LIBPNG_NUMBER_TEXT(PNG_LIBPNG_VER_SONUM);

// libpng is loaded at the first picture, not linked: loading it at every start of the program
// would cost every start, and only a key script's `png` draws one.
struct Libpng {
    // decltype takes the signatures from the header without evaluating the names, so no link to
    // the library arises.
    decltype(&png_image_write_to_stdio) writeToStdio = nullptr;
    decltype(&png_image_free) free = nullptr;
    std::string failure;  // why it could not be loaded
};

Libpng Load() {
    Libpng libpng;
    // The handle stays open, because the two function pointers below point into the library.
    void* handle = dlopen(LibpngSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        libpng.failure = dlerror();
        return libpng;
    }
    libpng.writeToStdio =
        reinterpret_cast<decltype(libpng.writeToStdio)>(dlsym(handle, "png_image_write_to_stdio"));
    libpng.free = reinterpret_cast<decltype(libpng.free)>(dlsym(handle, "png_image_free"));
    if (!libpng.writeToStdio || !libpng.free) libpng.failure = "it lacks the simplified API";
    return libpng;
}

const Libpng* LoadedLibpng(std::string& error) {
    // Initialised once, on the first call, even with several threads. A failed load is kept too:
    // later calls report the same reason without trying again.
    static const Libpng libpng = Load();
    if (libpng.failure.empty()) return &libpng;
    error = std::string("cannot load ") + LibpngSoname + ": " + libpng.failure;
    return nullptr;
}

}  // namespace

bool WritePng(const PixelBuffer& pixels, const std::string& path, std::string& error) {
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.pixels.size() != std::size_t(pixels.width) * std::size_t(pixels.height)) {
        error = "the picture has no pixels or the wrong number of them";
        return false;
    }
    std::vector<uint8_t> rgb;
    rgb.reserve(pixels.pixels.size() * 3);
    for (const uint32_t p : pixels.pixels) {
        // Red, green, blue from 0x00RRGGBB: 0x00123456 gives 12, 34, 56.
        rgb.push_back(uint8_t(p >> 16));
        rgb.push_back(uint8_t(p >> 8));
        rgb.push_back(uint8_t(p));
    }

    const Libpng* libpng = LoadedLibpng(error);
    if (!libpng) return false;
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
    // A row stride of 0 means rows packed without gaps, as the loop above built them.
    const bool written = libpng->writeToStdio(&image, file, 0, rgb.data(), 0, nullptr) != 0;
    const std::string pngMessage = image.message;
    libpng->free(&image);
    // Closing flushes what stdio still buffers, so a full disk may show up only here; success
    // needs both results.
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
