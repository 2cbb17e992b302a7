// The panels around the wells: score and row count, speed, the next piece, the piece statistics
// (50 rows) and the key legend below the wells (50 rows). The game flow calls each one whenever
// its value changes. They expect TextAttribute 7 and the console window on the whole screen, and
// leave the attribute at 7.
#pragma once

#include <cstdint>

#include "engine/player_state.h"

namespace display {

// Top row of the next-piece box: 5 on 50 rows, 3 on 25 rows.
uint8_t NextPieceRow();
// First column of the next-piece box, counted from the player's wellColumn: 5 on 50 rows, 1 on 25.
uint8_t NextPieceOffset();

// "Score:" and the score in 6, " Line:" and the cleared rows in 4, on row 1 above the well.
void ShowScore(uint8_t player, int32_t score, uint16_t lines);
// "Speed: " and 9 - fallDelay on row 2 from column x (the callers pass the player's wellColumn).
void ShowSpeed(uint8_t x);
// Piece type `type` in rotation 0 in the player's next-piece box.
void DrawNextPiece(uint8_t type, uint8_t player);
// The count of every piece type drawn so far beside the well; nothing on 25 rows.
void DrawStatistics(uint8_t player, const engine::PlayerState& state);
// Every player's keys below the wells; nothing on 25 rows.
void DrawKeyLegend();

}  // namespace display
