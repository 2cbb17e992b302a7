// The points of one landing at a speed level, computed exactly: (dropBonus + 10) * 1.05^level,
// to the nearest integer with exact halves rounded down. Used by SettleLanding.
#pragma once

#include <cstdint>

namespace engine {

// From this level on even the smallest gain, 1 * 1.05^level, is past 65535.
constexpr uint32_t GainSaturationLevel = 228;

// The gain for `base` = dropBonus + 10, stopped at 65535 (the score cannot hold more anyway).
uint16_t LandingGain(uint32_t base, uint32_t level);

}  // namespace engine
