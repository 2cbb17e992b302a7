// Removing full rows from a player's well after a landing; called by SettleLanding.
#pragma once

#include <cstdint>

#include "engine/player_state.h"

namespace engine {

// Removes every full row of the visible well (rows 0..h), moving the rows above each one down,
// and returns how many went. h is the player's wellHeight, the one the well was built with. Rows
// between full ones move down unchanged; the hidden rows above the top are never tested and never
// move.
uint8_t ClearFullRows(PlayerState& state);

}  // namespace engine
