#include "engine/piece_choice.h"

#include "display/random.h"
#include "engine/movement.h"
#include "engine/piece_catalogue.h"
#include "engine/settings.h"

namespace engine {
namespace {

constexpr uint8_t TetrominoCount = FirstPentomino;
constexpr uint8_t PentominoCount = FirstSmallPiece - FirstPentomino;
constexpr uint8_t SmallPieceCount = PieceTypeCount - FirstSmallPiece;

uint8_t Tetromino() {
    return uint8_t(display::RandomBelow(TetrominoCount));
}
uint8_t Pentomino() {
    return uint8_t(FirstPentomino + display::RandomBelow(PentominoCount));
}
uint8_t SmallPiece() {
    return uint8_t(FirstSmallPiece + display::RandomBelow(SmallPieceCount));
}

// A tetromino when the percentage draw is above `percent`, else a piece of the other group; so
// the other group's share is (percent + 1) in 100.
uint8_t TetrominoAbove(uint32_t percent, uint8_t (*otherwise)()) {
    return display::RandomBelow(100) > percent ? Tetromino() : otherwise();
}

}  // namespace

uint8_t ChoosePieceType(uint8_t mode) {
    switch (mode) {
        case Funny:
            return TetrominoAbove(10, Pentomino);
        case Medium:
            return TetrominoAbove(30, Pentomino);
        case Hard:
            return TetrominoAbove(50, Pentomino);
        case Expert:
            return uint8_t(display::RandomBelow(FirstSmallPiece));
        case Super:
            return Pentomino();
        case NormalKid:
            return TetrominoAbove(50, SmallPiece);
        case SuperKid:
            return uint8_t(display::RandomBelow(PieceTypeCount));
        case Kid:
            return SmallPiece();
        case Normal:
        default:
            return Tetromino();
    }
}

bool SpawnPiece(uint8_t& next, PlayerState& state) {
    const uint8_t drawn = ChoosePieceType(gameSettings.options[state.player].mode);
    // Counted as it enters the next slot, so the counts include the piece now waiting.
    ++state.pieceCount[drawn];
    state.pieceType = next;
    next = drawn;
    state.pieceX = SpawnColumn;
    state.pieceY = 0;
    state.rotation = 0;
    // Only rotation 0 at the spawn point is tried; the piece is never shifted to make it fit.
    if (!CellsFree(state, state.pieceType, 0, SpawnColumn, 0)) state.pieceType = NoPiece;
    return state.pieceType != NoPiece;
}

}  // namespace engine
