#include "hosts/sdl/surface_presenter.h"

#include <SDL.h>

#include <climits>

#include "hosts/sdl/screen_fit.h"

namespace hosts::sdl {

std::unique_ptr<Presenter> SurfacePresenter::Open(SDL_Window* window, int pixelScale,
                                                  std::string& error) {
    if (!SDL_GetWindowSurface(window)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    return std::unique_ptr<Presenter>(new SurfacePresenter(window, pixelScale));
}

void SurfacePresenter::Show() {
    // A new surface after every change of the window's size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    const PixelRect picture = PictureRect(surface->w, surface->h, pixelScale_);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (drawn_ && picture.width > 0 && picture.height > 0 && !SDL_LockSurface(surface)) {
        // Pixel for pixel wants nearest neighbour alone; 4:3 wants the sharp-bilinear way.
        scaler_.Resize(picture.width, picture.height, PrescaleFor(picture, INT_MAX, INT_MAX),
                       pixelScale_ > 0);
        auto* pixels = static_cast<uint8_t*>(surface->pixels);
        const int bytesPerPixel = surface->format->BytesPerPixel;
        scaler_.Scale(pixels_, [&](int y, std::span<const uint32_t> row) {
            uint8_t* out = pixels + (picture.y + y) * surface->pitch + picture.x * bytesPerPixel;
            SDL_ConvertPixels(picture.width, 1, SDL_PIXELFORMAT_RGB888, row.data(),
                              int(row.size_bytes()), surface->format->format, out, surface->pitch);
        });
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace hosts::sdl
