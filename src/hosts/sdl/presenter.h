// The window and what it shows: the rasterized text screen, scaled into the largest 4:3 area that
// fits (or pixel for pixel), black bars around it; full screen on request. Drawn by the graphics
// card (renderer_presenter) or by the processor (surface_presenter), as drawing_choice decides.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/raster/rasterizer.h"
#include "hosts/raster/blink.h"
#include "pc/video.h"

namespace hosts::sdl {

class Presenter {
  public:
    // pixelScale 0: the 4:3 picture of a monitor in a 960x720 window; N: N window pixels per
    // screen pixel. Null with a one-line reason when the window cannot be made.
    static std::unique_ptr<Presenter> Open(int pixelScale, std::string& error);
    virtual ~Presenter() = default;
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws the screen with the blink phases given and shows it.
    void Draw(const pc::VideoState& video, raster::BlinkPhases phases);
    // Shows the last drawing again, after the window was uncovered or resized.
    void Repaint();
    void ToggleFullScreen();
    uint64_t FramesShown() const { return framesShown_; }

  protected:
    Presenter(SDL_Window* window, int pixelScale) : window_(window), pixelScale_(pixelScale) {}
    // Shows pixels_ (once drawn) in the window, bars around it: everything, or what changed since
    // it was last shown.
    virtual void Show(bool everything) = 0;
    // pixels_ has been drawn anew.
    virtual void Update() {}

    SDL_Window* const window_;
    const int pixelScale_;
    bool drawn_ = false;
    hosts::raster::PixelBuffer pixels_;

  private:
    uint64_t framesShown_ = 0;
    // Set by Open once drawing works; destroyed after the drawing's own resources.
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> ownedWindow_{nullptr, SDL_DestroyWindow};
};

}  // namespace hosts::sdl
