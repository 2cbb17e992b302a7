/*
 * Makes the window, picks who draws in it and runs the steps of each frame. Open tries the
 * graphics card where that is chosen and falls back to the processor, and the presenter owns the
 * window only once one of them has succeeded. After that each change goes through Show, which the
 * chosen drawing supplies.
 */
#include "hosts/sdl/presenter.h"

#include <SDL.h>

#include "hosts/sdl/drawing_choice.h"
#include "hosts/sdl/renderer_presenter.h"
#include "hosts/sdl/screen_fit.h"
#include "hosts/sdl/surface_presenter.h"

namespace hosts::sdl {

using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

namespace {

// 720x400 at 4:3, as large as a monitor of the time showed it, unless the desktop is smaller.
SDL_Point DefaultWindowSize(int pixelScale) {
    if (pixelScale > 0) return SDL_Point{ScreenWidth * pixelScale, ScreenHeight * pixelScale};
    SDL_Point size{960, 720};
    SDL_Rect usable;
    // If the bounds cannot be read, 960x720 stands. A usable area of 1280x680 is too low for it,
    // so the 4:3 picture is fitted into 1152x612 instead.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < size.x || usable.h < size.y)) {
        // Room for the window's frame and title bar.
        const PixelRect fit = FitAspect(usable.w * 9 / 10, usable.h * 9 / 10, 4, 3);
        if (fit.width > 0 && fit.height > 0) size = SDL_Point{fit.width, fit.height};
    }
    return size;
}

std::unique_ptr<Presenter> OpenDrawing(SDL_Window* window, int pixelScale, std::string& error) {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (ChooseDrawing(hint, GraphicsDevicePresent()) == Drawing::GraphicsCard) {
        // Unasked for, OpenGL drawn by the processor gives way to the processor's own drawing.
        const bool refuseSoftwareGl = !hint || !*hint;
        auto presenter = RendererPresenter::Open(window, pixelScale, refuseSoftwareGl, error);
        // Null with no error means the renderer declined and left the window free for the
        // processor's drawing; null with an error ends the attempt. So `error` must come in empty,
        // or the fallback would be skipped.
        if (presenter || !error.empty()) return presenter;
    }
    return SurfacePresenter::Open(window, pixelScale, error);
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(int pixelScale, std::string& error) {
    const SDL_Point size = DefaultWindowSize(pixelScale);
    SDL_Window* window =
        SDL_CreateWindow("BLOXEN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Presenter> presenter = OpenDrawing(window, pixelScale, error);
    if (!presenter) {
        // No presenter owns the window yet, so it has to be destroyed here.
        SDL_DestroyWindow(window);
        return nullptr;
    }
    presenter->ownedWindow_.reset(window);
    presenter->Repaint();
    return presenter;
}

void Presenter::Draw(const pc::VideoState& video, raster::BlinkPhases phases) {
    hosts::raster::DrawScreen(video, pixels_, phases.cursorOn, phases.textOn);
    drawn_ = true;
    // The new pixels must reach the drawing's own copy, such as a texture, before Show puts that
    // in the window.
    Update();
    Show(false);
    ++framesShown_;
}

void Presenter::Repaint() {
    Show(true);
    ++framesShown_;
}

void Presenter::ToggleFullScreen() {
    // SDL's desktop full screen flag includes this bit, so the test also recognises the mode set
    // below.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    Repaint();
}

}  // namespace hosts::sdl
