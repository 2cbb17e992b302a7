#include "hosts/sdl/presenter.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "hosts/sdl/screen_fit.h"

namespace hosts::sdl {

using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

namespace {

// 720x400 at 4:3, as large as a monitor of the time showed it, unless the desktop is smaller.
SDL_Point DefaultWindowSize(int pixelScale) {
    if (pixelScale > 0) return SDL_Point{ScreenWidth * pixelScale, ScreenHeight * pixelScale};
    SDL_Point size{960, 720};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && (usable.w < size.x || usable.h < size.y)) {
        // Room for the window's frame and title bar.
        const PixelRect fit = FitAspect(usable.w * 9 / 10, usable.h * 9 / 10, 4, 3);
        if (fit.width > 0 && fit.height > 0) size = SDL_Point{fit.width, fit.height};
    }
    return size;
}

// True for OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, without a graphics
// card), which costs five times as much a frame as SDL's own software renderer.
bool OpenGlInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned GlRenderer = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GlRenderer) : nullptr;
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    return text.find("llvmpipe") != text.npos || text.find("softpipe") != text.npos;
}

// The graphics card's renderer where there is one, else SDL's software renderer; the user's
// SDL_RENDER_DRIVER decides when set.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OpenGlInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer;
}

}  // namespace

std::unique_ptr<Presenter> Presenter::Open(int pixelScale, std::string& error) {
    std::unique_ptr<Presenter> p(new Presenter);
    p->pixelScale_ = pixelScale;
    const SDL_Point size = DefaultWindowSize(pixelScale);
    p->window_ = SDL_CreateWindow("BLOXEN", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                  size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p->renderer_ = CreateRenderer(p->window_);
    if (!p->renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(p->renderer_, &info);
    p->targetsWork_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // 0 means no limit; 16384 is more than any whole-number enlargement needs.
    p->maxTextureWidth_ = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    p->maxTextureHeight_ = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    p->screen_ = SDL_CreateTexture(p->renderer_, SDL_PIXELFORMAT_RGB888,
                                   SDL_TEXTUREACCESS_STREAMING, ScreenWidth, ScreenHeight);
    if (!p->screen_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(p->screen_, SDL_ScaleModeNearest);
    p->Repaint();
    return p;
}

Presenter::~Presenter() {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void Presenter::Draw(const pc::VideoState& video, raster::BlinkPhases phases) {
    hosts::raster::DrawScreen(video, pixels_, phases.cursorOn, phases.textOn);
    SDL_UpdateTexture(screen_, nullptr, pixels_.pixels.data(), ScreenWidth * int(sizeof(uint32_t)));
    drawn_ = true;
    Repaint();
}

// Enlarges the screen into prescaled_ by the whole-number factors for a picture of this size;
// false when the renderer cannot, and the picture is scaled by nearest neighbour alone.
bool Presenter::Prescaled(int width, int height) {
    if (!targetsWork_) return false;
    const Prescale factors =
        PrescaleFor(PixelRect{0, 0, width, height}, maxTextureWidth_, maxTextureHeight_);
    const int w = ScreenWidth * factors.x, h = ScreenHeight * factors.y;
    if (!prescaled_ || w != prescaledWidth_ || h != prescaledHeight_) {
        if (prescaled_) SDL_DestroyTexture(prescaled_);
        prescaled_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h);
        prescaledWidth_ = w;
        prescaledHeight_ = h;
        if (!prescaled_) return targetsWork_ = false;
        SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
    }
    const bool ok = SDL_SetRenderTarget(renderer_, prescaled_) == 0 &&
                    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr) == 0;
    SDL_SetRenderTarget(renderer_, nullptr);
    return ok;
}

void Presenter::Repaint() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const PixelRect picture = PictureRect(width, height, pixelScale_);
    const bool showPicture = drawn_ && picture.width > 0 && picture.height > 0;
    // Pixel for pixel wants nearest neighbour alone; 4:3 wants the sharp-bilinear way.
    SDL_Texture* source = screen_;
    if (showPicture && pixelScale_ == 0 && Prescaled(picture.width, picture.height))
        source = prescaled_;

    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (showPicture) {
        const SDL_Rect dest{picture.x, picture.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, source, nullptr, &dest);
    }
    SDL_RenderPresent(renderer_);
    ++framesShown_;
}

void Presenter::ToggleFullScreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    Repaint();
}

}  // namespace hosts::sdl
