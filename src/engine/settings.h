// The game's settings: the one global GameSettings that the setup questionnaire fills and every
// part of the game reads, with one PlayerOptions block per player.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

constexpr int MaxPlayers = 3;

enum GameMode : uint8_t {
    Normal = 0,
    Funny = 1,
    Medium = 2,
    Hard = 3,
    Expert = 4,
    Super = 5,
    NormalKid = 6,
    SuperKid = 7,
    Kid = 8,
};
constexpr int GameModeCount = 9;

// The questionnaire's "Y-dimension" answers.
enum WellSize : uint8_t { VeryShort = 1, Short = 2, NormalSize = 3, Long = 4, VeryLong = 5 };

struct PlayerOptions {
    uint8_t startRows;            // 0..15 rows of scattered cells at a game start
    uint8_t mode;                 // a GameMode
    bool increaseOpponentLines;   // clearing two or more rows pushes rows into the other wells
    int16_t wellHeight;           // 5, 10, 15, 20, 25 or 30, never above maxWellHeight
    bool showNext;
};

struct GameSettings {
    uint8_t startSpeed;     // 0 slowest .. 9 fastest
    uint8_t fallDelay;      // ticks a piece waits before falling one row
    uint8_t lastPlayer;     // players - 1
    bool blockFont;         // the block glyphs are loaded and used
    uint8_t screenMode;     // 1: 80x50, 2: 80x25, 0: not chosen yet
    uint8_t cellWidth;      // screen columns per well cell
    uint8_t maxWellHeight;  // 30 on 50 rows, 20 on 25 rows
    bool colourOn;
    std::array<PlayerOptions, MaxPlayers> options;
    std::array<uint8_t, MaxPlayers> wellColumn;  // screen column offset of each well
};

extern GameSettings gameSettings;

// The next mode of the per-player mode key: (mode + 1) mod 9.
uint8_t NextMode(uint8_t mode);
// The next height of the per-player height key: ((height + 5) mod maxWellHeight) + 5.
int16_t NextWellHeight(int16_t height, uint8_t maxWellHeight);
// The well height of a "Y-dimension" answer: 1 -> 5, 2 -> 10, 4 -> 25, 5 -> 30, anything else 20.
int16_t WellHeightOfSize(int32_t size);
// Sets wellColumn from lastPlayer: one player 30; two 47, 13; three 56, 30, 4.
void SetWellColumns();
// Sets screenMode and the geometry that goes with it: 1 (80x50) cells one column wide, wells up
// to 30 rows; 2 (80x25) cells two columns wide, wells up to 20.
void SetScreenMode(uint8_t screenMode);

}  // namespace engine
