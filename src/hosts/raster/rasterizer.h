// Draws the text screen into pixels as a VGA shows it: 720x400, 9-pixel cells (the ninth column
// repeated for the line-drawing codes 0xC0..0xDF), the font memory, the DAC colours, the cursor.
// The headless host's `png` and the window host draw with this same code.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/video.h"

namespace hosts::raster {

constexpr int ScreenWidth = 720;
constexpr int ScreenHeight = 400;

struct PixelBuffer {
    int width = ScreenWidth;
    int height = ScreenHeight;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(ScreenWidth * ScreenHeight);  // 0x00RRGGBB
};

// cursorOn and blinkOn are the phases of the blinking cursor and of blinking text (on: shown).
void DrawScreen(const pc::VideoState& video, PixelBuffer& out, bool cursorOn, bool blinkOn);

}  // namespace hosts::raster
