// Offering a result to the table of the player's mode, with the name entry, and showing the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scores/high_score_table.h"

namespace scores {

// The name each player last entered ("Player 1" ... set at start-up), offered again next time.
extern std::array<std::string, 3> playerNames;

// Offers one player's result to the table of that player's mode; asks for a name when it enters.
// `entered` is set when a name was taken into the table. Called with the keyboard capture off.
void EnterHighScore(int32_t score, int32_t lines, uint8_t player, bool& entered);
// Shows the ten places of every mode and waits for a key (two windows on 25 rows).
void ShowHighScores();

// One place of the table as shown in column 0..2: the name in 18 characters, the score in 6,
// the column's end; a wider score takes room from the name so the line stays 26 wide.
std::string HighScoreLine(const HighScoreEntry& entry, size_t column);

}  // namespace scores
