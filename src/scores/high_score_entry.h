// Offering a result to the table of the player's mode, with the name entry, and showing the table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace scores {

// The name each player last entered ("Player 1" ... set at start-up), offered again next time.
extern std::array<std::string, 3> playerNames;

// Offers one player's result to the table of that player's mode; asks for a name when it enters.
// `entered` is set when a name was taken into the table. Called with the keyboard capture off.
void EnterHighScore(int32_t score, int32_t lines, uint8_t player, bool& entered);
// Shows the ten places of every mode and waits for a key (two windows on 25 rows).
void ShowHighScores();

}  // namespace scores
