// The window and what it shows: the rasterized text screen, scaled into the largest 4:3 area that
// fits (or pixel for pixel), black bars around it; full screen on request.
#pragma once

#include <SDL_render.h>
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
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws the screen with the blink phases given and shows it.
    void Draw(const pc::VideoState& video, raster::BlinkPhases phases);
    // Shows the last drawing again, after the window was uncovered or resized.
    void Repaint();
    void ToggleFullScreen();
    uint32_t WindowId() const { return SDL_GetWindowID(window_); }
    uint64_t FramesShown() const { return framesShown_; }

  private:
    Presenter() = default;
    bool Prescaled(int width, int height);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;     // the 720x400 picture
    SDL_Texture* prescaled_ = nullptr;  // enlarged by whole numbers, for sharp-bilinear scaling
    int prescaledWidth_ = 0, prescaledHeight_ = 0;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
    bool targetsWork_ = false;
    int pixelScale_ = 0;
    bool drawn_ = false;
    uint64_t framesShown_ = 0;
    hosts::raster::PixelBuffer pixels_;
};

}  // namespace hosts::sdl
