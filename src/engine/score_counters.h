// The counters of scoring: each player's score, rows and landing bonus, and the speed shared by
// all players of a game. They live in the game loop's state; the command keys change the landing
// bonus, SettleLanding does the rest, and the side panels show them.
#pragma once

#include <cstdint>

namespace engine {

constexpr int16_t LowestDropBonus = -6;
constexpr uint16_t SpeedUpRows = 20;  // cleared rows between two speed-ups

struct ScoreCounters {
    uint16_t score;       // stops at 65535
    uint16_t lines;       // rows cleared in this game; stops at 65535
    uint16_t levelLines;  // rows cleared, for the speed-up test; stops at 65535
    int16_t dropBonus;    // landing bonus of the piece in play, never below LowestDropBonus
};

struct SharedSpeed {
    uint16_t speedUpThreshold;  // levelLines that bring the next speed-up; stops at 65535
    uint32_t scoreLevel;        // startSpeed + speed-ups: landing points grow 5 % a level
};

// The shared speed at a game start; the caller sets fallDelay to 9 - startSpeed itself.
SharedSpeed StartingSpeed(uint8_t startSpeed);

// Landing-bonus changes of the command keys: +1 for every soft-drop press (also when the piece
// cannot fall), + the rows fallen for a hard drop, -1 for every turn press while above the lowest.
void CountSoftDrop(ScoreCounters& counters);
void CountHardDrop(ScoreCounters& counters, uint8_t rows);
void CountTurn(ScoreCounters& counters);

// value + points, stopped at 65535: a wrapped count would lose the player's result.
uint16_t AddSaturated(uint16_t value, uint32_t points);
// 50 * 2^rows, stopped at 65535 (from 11 rows on, possible only when pushed rows came out full).
uint16_t RowBonus(uint8_t rows);

}  // namespace engine
