// The colours that the keyboard help, the about box and the exit confirmation share.
#pragma once

#include <cstdint>

namespace screens {

constexpr uint8_t DialogTextAttribute = 0x70;  // black on light grey
constexpr uint8_t NormalAttribute = 7;

}  // namespace screens
