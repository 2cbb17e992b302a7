// The colours that the keyboard help, the about box and the exit confirmation share.
#pragma once

#include <cstdint>

#include "display/screen.h"

namespace screens {

constexpr uint8_t DialogTextAttribute = 0x70;  // black on light grey
constexpr uint8_t NormalAttribute = 7;

// Yellow on light grey on a colour display; black on light grey on a monochrome one.
inline uint8_t DialogTitleAttribute() {
    return display::colourDisplay ? 0x7E : 0x70;
}

}  // namespace screens
