// Settings of the window host from the environment, for screenshots, tests and benchmarks:
//   BLOXEN_WINDOW_SCALE=N  (1..8) N window pixels per screen pixel each way, square pixels, in
//                          place of the 4:3 picture; 1 gives the screen pixel for pixel.
//   BLOXEN_WINDOW_STATS=1  the number of frames shown, on stderr at the end and on SIGUSR1.
//   BLOXEN_PADS=2,1,3      the players that game pads take, in the order the pads come.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/sdl/pad_players.h"

namespace hosts::sdl {

struct WindowOptions {
    int pixelScale = 0;  // 0: the 4:3 picture
    bool reportFrames = false;
    PadOrder padOrder = *ParsePadOrder(DefaultPadOrder);
};

// False with a one-line reason when a setting is not understood; unset or empty means the default.
bool ReadWindowOptions(WindowOptions& options, std::string& error);

// The pixel scale written in `text`; nothing unless it is a whole number from 1 to 8.
std::optional<int> ParsePixelScale(std::string_view text);

}  // namespace hosts::sdl
