#include "engine/opponent_rows.h"

#include "display/random.h"
#include "engine/piece_catalogue.h"

namespace engine {
namespace {

bool RestsOnSomething(const PlayerState& state) {
    for (const CellOffset& cell : PieceCatalogue[state.pieceType][state.rotation]) {
        if (cell.dx == NoCell) continue;
        const int row = state.pieceY + cell.dy + 1;
        const int column = state.pieceX + cell.dx;
        if (!Well::Inside(row, column) || state.well.At(row, column) != 0) return true;
    }
    return false;
}

void AddOneRow(PlayerState& state, int height) {
    // A piece hovering above the stack stays put: the stack rises into the gap below it.
    if (InCatalogue(state.pieceType, state.rotation) && state.pieceY > 0 && RestsOnSomething(state))
        --state.pieceY;
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= height; ++row)
            state.well.At(row - 1, column) = state.well.At(row, column);
        // A percentage draw for every cell, then its value 0..28 when above 40 (so 29 never
        // occurs). The pieces come from the same generator, so pushed rows change them too.
        const bool filled = display::RandomBelow(100) > 40;
        state.well.At(height, column) = filled ? uint8_t(display::RandomBelow(29)) : 0;
    }
}

}  // namespace

void AddRows(PlayerState& state, uint8_t count) {
    const int height = WellHeightOf(state);
    for (int i = 0; i < count; ++i) AddOneRow(state, height);
}

uint8_t PushedRowCount(uint8_t rowsCleared, uint8_t lastPlayer) {
    if (lastPlayer == 0 || rowsCleared < 2) return 0;
    const int count = rowsCleared - lastPlayer + 1;
    return count > 0 ? uint8_t(count) : 0;
}

}  // namespace engine
