// Drawing piece types at random by each mode's odds, and bringing the next piece into play.
// Called by the game loop at a fall step after a landing, and by the new-game and restart code.
#pragma once

#include <cstdint>

#include "engine/player_state.h"

namespace engine {

// A random piece type drawn by the rule of `mode` (a GameMode). Modes that mix two groups draw a
// percentage first and then one number within the chosen group. An unknown mode draws as Normal.
uint8_t ChoosePieceType(uint8_t mode);

// The waiting `next` piece becomes the falling piece at the top of the well, and a new next piece
// is drawn and counted. Returns false when the new piece does not fit: pieceType is then NoPiece
// and the game is over.
bool SpawnPiece(uint8_t& next, PlayerState& state);

}  // namespace engine
