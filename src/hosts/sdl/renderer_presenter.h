// The window drawn by the graphics card: the screen as a texture, enlarged by whole numbers into a
// second one, then smoothed down into the window (sharp-bilinear).
#pragma once

#include <SDL_render.h>

#include <memory>
#include <string>

#include "hosts/sdl/presenter.h"

namespace hosts::sdl {

class RendererPresenter final : public Presenter {
  public:
    // Takes the window on success. Null with `error` left empty where the renderer SDL chose is
    // OpenGL drawn by the processor and refuseSoftwareGl is set: the window is then still the
    // caller's, to draw otherwise.
    static std::unique_ptr<Presenter> Open(SDL_Window* window, int pixelScale,
                                           bool refuseSoftwareGl, std::string& error);
    ~RendererPresenter() override;

  private:
    RendererPresenter(SDL_Window* window, int pixelScale) : Presenter(window, pixelScale) {}
    void Show(bool everything) override;
    void Update() override;
    bool Prescaled(int width, int height);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* screen_ = nullptr;     // the 720x400 picture
    SDL_Texture* prescaled_ = nullptr;  // enlarged by whole numbers, for sharp-bilinear scaling
    int prescaledWidth_ = 0, prescaledHeight_ = 0;
    int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
    bool targetsWork_ = false;
};

}  // namespace hosts::sdl
