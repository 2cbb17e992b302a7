// Raising a well from the bottom by rows of scattered cells: the start rows of a new game or a
// restart, and the rows a player who clears several at once pushes into the other wells.
// Called by the new-game and restart code and by SettleLanding.
#pragma once

#include <cstdint>

#include "engine/player_state.h"

namespace engine {

// Adds `count` rows at the bottom; the rows pushed out at the top are lost and the hidden rows
// stay; the bottom is the player's wellHeight, the one the well was built with. A falling piece
// that rests on something is lifted with the stack, unless it is at row 0.
void AddRows(PlayerState& state, uint8_t count);

// Rows pushed into each other well when one landing clears `rowsCleared` rows: none below two
// rows or without another well, else rowsCleared - lastPlayer + 1.
uint8_t PushedRowCount(uint8_t rowsCleared, uint8_t lastPlayer);

}  // namespace engine
