// How each of the 256 attributes looks in this frame: the colours of its glyph and background,
// and whether it is underlined. The rasterizer works these out once a frame, not once a cell.
#pragma once

#include <array>
#include <cstdint>

#include "pc/video.h"

namespace hosts::raster {

struct CellLook {
    uint32_t foreground = 0;  // 0x00RRGGBB
    uint32_t background = 0;
    uint32_t cursor = 0;  // the cursor shows in the foreground colour, blinking or not
    bool underline = false;
};

using CellLooks = std::array<CellLook, 256>;

// A DAC register as 8-bit channels.
uint32_t DacColour(const pc::Rgb6& rgb);

// blinkOn: the phase in which blinking text shows.
void ComputeCellLooks(const pc::VideoState& video, bool blinkOn, CellLooks& looks);

}  // namespace hosts::raster
