// One player's well and falling piece, on which every rule operation acts.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

constexpr int PieceTypeCount = 29;
constexpr uint8_t NoPiece = 255;
constexpr int8_t SpawnColumn = 5;

// Rows -2..32 and columns -1..12, stored row after row.
constexpr int WellFirstRow = -2;
constexpr int WellLastRow = 32;
constexpr int WellFirstColumn = -1;
constexpr int WellLastColumn = 12;
constexpr int WellRows = WellLastRow - WellFirstRow + 1;           // 35
constexpr int WellColumns = WellLastColumn - WellFirstColumn + 1;  // 14

// Cell values: 0 empty, 1..29 occupied (piece type + 1); walls and floor hold 1.
struct Well {
    std::array<uint8_t, WellRows * WellColumns> cells;

    uint8_t& At(int row, int column) {
        return cells[(row - WellFirstRow) * WellColumns + (column - WellFirstColumn)];
    }
    uint8_t At(int row, int column) const {
        return cells[(row - WellFirstRow) * WellColumns + (column - WellFirstColumn)];
    }
    static constexpr bool Inside(int row, int column) {
        return row >= WellFirstRow && row <= WellLastRow && column >= WellFirstColumn &&
               column <= WellLastColumn;
    }
};

struct PlayerState {
    Well well;
    int8_t pieceX;
    int8_t pieceY;
    uint8_t rotation;   // 0..3, NoPiece when no piece is falling
    uint8_t pieceType;  // 0..28, NoPiece after a spawn that did not fit
    bool redraw;
    std::array<uint32_t, PieceTypeCount> pieceCount;
    uint8_t player;

    // A piece is falling exactly when neither field holds NoPiece.
    bool PieceFalling() const { return rotation != NoPiece && pieceType != NoPiece; }
};

// Builds an empty well for `player` with its current wellHeight, and resets the piece fields.
// pieceCount is left alone. Rows below the floor keep what they held.
void InitPlayerState(uint8_t player, PlayerState& state);
// Asks the next RedrawWell to repaint the whole well.
void RequestRedraw(PlayerState& state, bool value);
// The well height of the record's player.
int WellHeightOf(const PlayerState& state);

}  // namespace engine
