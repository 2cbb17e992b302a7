#include "hosts/sdl/renderer_presenter.h"

#include <SDL.h>

#include <cstring>
#include <string_view>

#include "hosts/sdl/screen_fit.h"

namespace hosts::sdl {

using hosts::raster::ScreenHeight;
using hosts::raster::ScreenWidth;

namespace {

// True for OpenGL drawn by the processor (Mesa's llvmpipe and softpipe, without a graphics
// card), which costs five times as much a frame as drawing on the processor ourselves.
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

}  // namespace

std::unique_ptr<Presenter> RendererPresenter::Open(SDL_Window* window, int pixelScale,
                                                   bool refuseSoftwareGl, std::string& error) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && refuseSoftwareGl && OpenGlInSoftware(renderer)) {
        SDL_DestroyRenderer(renderer);
        return nullptr;
    }
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<RendererPresenter> p(new RendererPresenter(window, pixelScale));
    p->renderer_ = renderer;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    p->targetsWork_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    // 0 means no limit; 16384 is more than any whole-number enlargement needs.
    p->maxTextureWidth_ = info.max_texture_width > 0 ? info.max_texture_width : 16384;
    p->maxTextureHeight_ = info.max_texture_height > 0 ? info.max_texture_height : 16384;
    p->screen_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                   ScreenWidth, ScreenHeight);
    if (!p->screen_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureScaleMode(p->screen_, SDL_ScaleModeNearest);
    return p;
}

RendererPresenter::~RendererPresenter() {
    if (prescaled_) SDL_DestroyTexture(prescaled_);
    if (screen_) SDL_DestroyTexture(screen_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

void RendererPresenter::Update() {
    SDL_UpdateTexture(screen_, nullptr, pixels_.pixels.data(), ScreenWidth * int(sizeof(uint32_t)));
}

// Enlarges the screen into prescaled_ by the whole-number factors for a picture of this size;
// false when the renderer cannot, and the picture is scaled by nearest neighbour alone.
bool RendererPresenter::Prescaled(int width, int height) {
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

// The whole window each time: the graphics card redraws it as cheaply as a part.
void RendererPresenter::Show(bool) {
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
}

}  // namespace hosts::sdl
