/*
 * Changes the scoring counters in a wider type and clamps before storing, so that they stop at a
 * limit and do not wrap.
 */
#include "engine/score_counters.h"

#include <algorithm>

namespace engine {

SharedSpeed StartingSpeed(uint8_t startSpeed) {
    return SharedSpeed{SpeedUpRows, startSpeed};
}

void CountSoftDrop(ScoreCounters& counters) {
    CountHardDrop(counters, 1);
}

void CountHardDrop(ScoreCounters& counters, uint8_t rows) {
    counters.dropBonus = int16_t(std::min(counters.dropBonus + rows, int(INT16_MAX)));
}

void CountTurn(ScoreCounters& counters) {
    // Stopping at -6 keeps the base that SettleLanding forms, dropBonus + 10, at 4 or more.
    if (counters.dropBonus > LowestDropBonus) --counters.dropBonus;
}

uint16_t AddSaturated(uint16_t value, uint32_t points) {
    // 64 bits, because points near UINT32_MAX would wrap a 32-bit sum.
    const uint64_t sum = uint64_t(value) + points;
    return sum > UINT16_MAX ? UINT16_MAX : uint16_t(sum);
}

uint16_t RowBonus(uint8_t rows) {
    constexpr uint8_t LargestFittingRows = 10;  // 50 * 2^10 = 51200
    return rows > LargestFittingRows ? UINT16_MAX : uint16_t(50u << rows);
}

}  // namespace engine
