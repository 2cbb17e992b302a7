// Settings of the window host from the environment, for screenshots, tests and benchmarks:
//   BLOXEN_WINDOW_SCALE=N  (1..8) N window pixels per screen pixel each way, square pixels, in
//                          place of the 4:3 picture; 1 gives the screen pixel for pixel.
//   BLOXEN_WINDOW_STATS=1  the number of frames shown, on stderr at the end and on SIGUSR1.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hosts::sdl {

struct WindowOptions {
    int pixelScale = 0;  // 0: the 4:3 picture
    bool reportFrames = false;
};

// False with a one-line reason when a setting is not understood; unset or empty means the default.
bool ReadWindowOptions(WindowOptions& options, std::string& error);

// The pixel scale written in `text`; nothing unless it is a whole number from 1 to 8.
std::optional<int> ParsePixelScale(std::string_view text);

}  // namespace hosts::sdl
