// Glyphs that the program loads into the font memory have no character of their own in the
// terminal: each is shown by the Unicode character whose shape is nearest its bitmap, among the
// block elements and the code page 437 characters as the ROM font draws them.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "pc/video.h"

namespace hosts::terminal {

// The character nearest a bitmap of `height` rows of 8 pixels (top row first, MSB leftmost).
char32_t NearestCharacter(std::span<const uint8_t> bitmap, int height);

// The character each code shows as under the video state's font memory: its own where the glyph
// is the ROM's, the nearest one where the program changed it. Recomputed only when the font
// memory changes.
class GlyphTable {
  public:
    const std::array<char32_t, 256>& For(const pc::VideoState& video);

  private:
    bool valid_ = false;
    uint8_t height_ = 0;
    std::array<uint8_t, 256 * pc::FontBytesPerGlyph> font_{};
    std::array<char32_t, 256> characters_{};
};

}  // namespace hosts::terminal
