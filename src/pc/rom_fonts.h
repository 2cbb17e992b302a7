// The video BIOS's own fonts: complete code page 437 at 8x16 and 8x8, built into the program
// from the public-domain console-setup VGA fonts. Top row first, most significant bit leftmost.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

extern const std::array<uint8_t, 256 * 16> RomFont8x16;
extern const std::array<uint8_t, 256 * 8> RomFont8x8;

}  // namespace pc
