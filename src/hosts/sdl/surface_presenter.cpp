/*
 * Draws the picture into SDL's window surface and sends on only what has to be sent. Update hashes
 * the rows of pixels_ and marks those that differ from its last pass; Show decides whether the
 * marks suffice or the whole window must be redrawn; Scale writes the rows and returns the
 * rectangles to send. A Show(false) trusts the marks of the latest Update, so Update has to run
 * after the pixels change and before it.
 */
#include "hosts/sdl/surface_presenter.h"

#include <SDL.h>

#include <climits>

#include "hosts/sdl/screen_fit.h"

namespace hosts::sdl {

using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

namespace {

// Tells a changed row of pixels from the same (a strong 64-bit mix, no copy of the old row kept).
uint64_t RowHash(const uint32_t* row) {
    uint64_t hash = 0x9E3779B97F4A7C15u;
    for (int x = 0; x < ScreenWidth; x += 2) {
        // Two pixels go into each 64-bit step, so row[x + 1] stays inside the row only while
        // ScreenWidth is even.
        const uint64_t pair = uint64_t(row[x]) << 32 | row[x + 1];
        hash = (hash ^ (pair * 0xC2B2AE3D27D4EB4Fu)) * 0x9E3779B97F4A7C15u;
        hash ^= hash >> 29;
    }
    return hash;
}

}  // namespace

std::unique_ptr<Presenter> SurfacePresenter::Open(SDL_Window* window, int pixelScale,
                                                  std::string& error) {
    if (!SDL_GetWindowSurface(window)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Presenter>(new SurfacePresenter(window, pixelScale));
}

void SurfacePresenter::Update() {
    for (int y = 0; y < ScreenHeight; ++y) {
        const uint64_t hash = RowHash(&pixels_.pixels[size_t(y * ScreenWidth)]);
        rowsChanged_[size_t(y)] = hash != rowHashes_[size_t(y)];
        rowHashes_[size_t(y)] = hash;
    }
}

void SurfacePresenter::Show(bool everything) {
    // A new surface after every change of the window's size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    // A new or resized surface cannot be relied on to hold the earlier drawing, so the marked rows
    // alone would leave the rest of it undrawn.
    everything = everything || surface != shownSurface_ || surface->w != shownWidth_ ||
                 surface->h != shownHeight_;
    if (everything) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        shownSurface_ = surface;
        shownWidth_ = surface->w;
        shownHeight_ = surface->h;
    }
    const std::vector<SDL_Rect> rows = Scale(surface, everything);
    // The bars were blacked too, and they lie outside the rectangles in rows.
    if (everything)
        SDL_UpdateWindowSurface(window_);
    else if (!rows.empty())
        SDL_UpdateWindowSurfaceRects(window_, rows.data(), int(rows.size()));
}

std::vector<SDL_Rect> SurfacePresenter::Scale(SDL_Surface* surface, bool everything) {
    const PixelRect picture = PictureRect(surface->w, surface->h, pixelScale_);
    std::vector<SDL_Rect> rows;
    // The lock comes last in the test, so no early return leaves the surface locked.
    if (!drawn_ || picture.width <= 0 || picture.height <= 0 || SDL_LockSurface(surface) != 0)
        return rows;
    // Pixel for pixel wants nearest neighbour alone; 4:3 wants the sharp-bilinear way.
    scaler_.Resize(picture.width, picture.height, PrescaleFor(picture, INT_MAX, INT_MAX),
                   pixelScale_ > 0);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    const int bytesPerPixel = surface->format->BytesPerPixel;
    const std::span<const bool> changed =
        everything ? std::span<const bool>() : std::span<const bool>(rowsChanged_);
    scaler_.Scale(pixels_, changed, [&](int y, std::span<const uint32_t> row) {
        uint8_t* out = pixels + (picture.y + y) * surface->pitch + picture.x * bytesPerPixel;
        SDL_ConvertPixels(picture.width, 1, SDL_PIXELFORMAT_RGB888, row.data(),
                          int(row.size_bytes()), surface->format->format, out, surface->pitch);
        // Joins rows that touch: rows 10, 11 and 12, then 20, give two rectangles, one 3 high and
        // one 1 high.
        if (!rows.empty() && rows.back().y + rows.back().h == picture.y + y)
            ++rows.back().h;
        else
            rows.push_back(SDL_Rect{picture.x, picture.y + y, picture.width, 1});
    });
    SDL_UnlockSurface(surface);
    return rows;
}

}  // namespace hosts::sdl
