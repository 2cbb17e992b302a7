// Moving, turning, dropping and locking a player's falling piece. Every move is all or nothing:
// it happens only when every cell of the piece lands on an empty cell, else nothing changes.
// The game loop applies gravity with DropOneRow and locks; the command keys call the rest.
// All but CellsFree expect a falling piece; without one they change nothing and report failure.
#pragma once

#include <cstdint>

#include "engine/player_state.h"

namespace engine {

// True when every cell of (type, rotation) with its origin at column x, row y is empty.
bool CellsFree(const PlayerState& state, uint8_t type, uint8_t rotation, int x, int y);

bool MovePieceLeft(PlayerState& state);
bool MovePieceRight(PlayerState& state);
bool DropOneRow(PlayerState& state);
// Drops the piece as far as it falls and returns the rows fallen; does not lock it.
uint8_t HardDrop(PlayerState& state);
// A quarter turn about the fixed origin: counter-clockwise when `forward`, else clockwise.
bool RotatePiece(bool forward, PlayerState& state);
// Writes the piece into the well as pieceType + 1 and ends it (rotation NoPiece); pieceType and
// the position keep their values.
void LockPiece(PlayerState& state);

}  // namespace engine
