// What draws the window: the graphics card through an SDL renderer, or the processor straight into
// the window's pixels. Without a graphics card OpenGL is only Mesa's rasterizer on the processor,
// which costs more a frame and loads LLVM and its threads just to be looked at: it is never opened
// then.
#pragma once

#include <string>

namespace hosts::sdl {

enum class Drawing { GraphicsCard, Processor };

// The user's SDL_RENDER_DRIVER decides when set ("software": the processor; any other: that SDL
// renderer); else the graphics card where there is one.
Drawing ChooseDrawing(const char* renderDriverHint, bool graphicsDevice);

// A graphics card is there when `dir` holds a DRM device: a card or a render node.
bool GraphicsDevicePresent(const std::string& dir = "/dev/dri");

}  // namespace hosts::sdl
