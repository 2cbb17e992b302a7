// The window drawn by the processor: the picture scaled straight into the window's own pixels
// (shared memory with the X server), with no renderer, texture or enlarged copy in between.
#pragma once

#include <memory>
#include <string>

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
    void Show() override;

    PictureScaler scaler_;
};

}  // namespace hosts::sdl
