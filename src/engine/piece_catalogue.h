// The 29 piece types in their four rotations, and the colour of each cell value. Read by the
// movement rules, the row pusher, the well drawing and the preview and statistics panels.
#pragma once

#include <array>
#include <cstdint>

#include "engine/player_state.h"

namespace engine {

// An empty slot holds (NoCell, NoCell) and comes after the filled ones.
constexpr int8_t NoCell = 127;
constexpr int PieceSlots = 5;
constexpr int RotationCount = 4;

// Piece groups: tetrominoes 0..6, pentominoes 7..24, small pieces 25..28.
constexpr uint8_t FirstPentomino = 7;
constexpr uint8_t FirstSmallPiece = 25;

// dx counts well columns to the right, dy well rows downwards, from the piece's origin.
struct CellOffset {
    int8_t dx;
    int8_t dy;
};

using PieceShape = std::array<CellOffset, PieceSlots>;

// Indexed by piece type, rotation and slot. Rotation r + 1 is rotation r turned a quarter turn
// counter-clockwise on the screen; rotation 0 has no negative offset.
extern const std::array<std::array<PieceShape, RotationCount>, PieceTypeCount> PieceCatalogue;

// True when the catalogue holds (type, rotation). Every falling piece does; a record with no
// falling piece (NoPiece in either field) or a damaged one does not, and is left alone.
constexpr bool InCatalogue(uint8_t type, uint8_t rotation) {
    return type < PieceTypeCount && rotation < RotationCount;
}

// Text attribute of each cell value 1..29 (piece type + 1); entry 0, the empty cell, is unused.
extern const std::array<uint8_t, PieceTypeCount + 1> PieceColour;

}  // namespace engine
