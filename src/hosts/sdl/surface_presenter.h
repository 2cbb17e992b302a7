// The window drawn by the processor: the picture scaled straight into the window's own pixels
// (shared memory with the X server), with no renderer, texture or enlarged copy in between. A new
// drawing rescales and sends only the rows of pixels that changed (a falling piece changes a few).
#pragma once

#include <SDL_video.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/sdl/picture_scaler.h"
#include "hosts/sdl/presenter.h"

namespace hosts::sdl {

class SurfacePresenter final : public Presenter {
  public:
    // Takes the window on success.
    static std::unique_ptr<Presenter> Open(SDL_Window* window, int pixelScale,
                                           std::string& error);

  private:
    SurfacePresenter(SDL_Window* window, int pixelScale) : Presenter(window, pixelScale) {}
    void Update() override;
    void Show(bool everything) override;
    // Scales the rows of the picture (all, or those the changed screen rows make) into the
    // surface; the spans of rows written, in the window's coordinates.
    std::vector<SDL_Rect> Scale(SDL_Surface* surface, bool everything);

    PictureScaler scaler_;
    // A hash of each row of pixels_ as last shown, and which rows differ from it.
    std::array<uint64_t, hosts::raster::ScreenHeight> rowHashes_{};
    std::array<bool, hosts::raster::ScreenHeight> rowsChanged_{};
    // The surface, its size and the picture's place when everything was last shown.
    SDL_Surface* shownSurface_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
};

}  // namespace hosts::sdl
