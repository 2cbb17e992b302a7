/*
 * Holds the global settings, zeroed at start, and derives the values that depend on screen mode
 * and player count.
 */
#include "engine/settings.h"

namespace engine {

GameSettings gameSettings{};

uint8_t NextMode(uint8_t mode) { return uint8_t((mode + 1) % GameModeCount); }

int16_t NextWellHeight(int16_t height, uint8_t maxWellHeight) {
    // Steps by 10 and wraps: with a maximum of 30, 5 goes to 15, 25 and back to 5. maxWellHeight
    // must not be 0, so SetScreenMode comes first.
    return int16_t((height + 5) % maxWellHeight + 5);
}

int16_t WellHeightOfSize(int32_t size) {
    switch (size) {
        case VeryShort: return 5;
        case Short: return 10;
        case Long: return 25;
        case VeryLong: return 30;
        default: return 20;
    }
}

void SetScreenMode(uint8_t screenMode) {
    gameSettings.screenMode = screenMode;
    gameSettings.cellWidth = screenMode == 2 ? 2 : 1;
    gameSettings.maxWellHeight = screenMode == 2 ? 20 : 30;
}

void SetWellColumns() {
    static constexpr uint8_t columns[MaxPlayers][MaxPlayers] = {{30, 0, 0}, {47, 13, 0}, {56, 30, 4}};
    for (int i = 0; i < MaxPlayers; ++i) gameSettings.wellColumn[i] = columns[gameSettings.lastPlayer][i];
}

}  // namespace engine
