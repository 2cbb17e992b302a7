/*
 * Tests a move, turn or drop against the well first and writes the new position or rotation only
 * when it fits. CellsFree is the shared test, and MoveBy serves the sideways moves and the one-row
 * drop that HardDrop repeats. LockPiece is the one function here that writes well cells.
 */
#include "engine/movement.h"

#include "engine/piece_catalogue.h"

namespace engine {
namespace {

bool MoveBy(PlayerState& state, int columns, int rows) {
    const int x = state.pieceX + columns;
    const int y = state.pieceY + rows;
    // Tested in int before the narrowing: a fit keeps the piece's cells within rows -2..32 and
    // columns -1..12, so the origin still fits int8_t.
    if (!CellsFree(state, state.pieceType, state.rotation, x, y)) return false;
    state.pieceX = int8_t(x);
    state.pieceY = int8_t(y);
    return true;
}

}  // namespace

bool CellsFree(const PlayerState& state, uint8_t type, uint8_t rotation, int x, int y) {
    if (!InCatalogue(type, rotation)) return false;
    for (const CellOffset& cell : PieceCatalogue[type][rotation]) {
        if (cell.dx == NoCell) continue;
        const int row = y + cell.dy;
        const int column = x + cell.dx;
        // The walls and hidden rows keep every legal test inside the array.
        if (!Well::Inside(row, column) || state.well.At(row, column) != 0) return false;
    }
    return true;
}

bool MovePieceLeft(PlayerState& state) {
    return MoveBy(state, -1, 0);
}
bool MovePieceRight(PlayerState& state) {
    return MoveBy(state, 1, 0);
}
bool DropOneRow(PlayerState& state) {
    return MoveBy(state, 0, 1);
}

uint8_t HardDrop(PlayerState& state) {
    uint8_t rows = 0;
    while (DropOneRow(state)) ++rows;
    return rows;
}

bool RotatePiece(bool forward, PlayerState& state) {
    if (!InCatalogue(state.pieceType, state.rotation)) return false;
    // Adding 3 modulo 4 steps back by one without going negative: from rotation 0 it gives 3.
    const uint8_t turned = uint8_t((state.rotation + (forward ? 1 : 3)) % RotationCount);
    if (!CellsFree(state, state.pieceType, turned, state.pieceX, state.pieceY)) return false;
    state.rotation = turned;
    return true;
}

void LockPiece(PlayerState& state) {
    if (!InCatalogue(state.pieceType, state.rotation)) return;
    for (const CellOffset& cell : PieceCatalogue[state.pieceType][state.rotation]) {
        if (cell.dx == NoCell) continue;
        const int row = state.pieceY + cell.dy;
        const int column = state.pieceX + cell.dx;
        if (Well::Inside(row, column)) state.well.At(row, column) = uint8_t(state.pieceType + 1);
    }
    // With NoPiece here InCatalogue fails, so a second LockPiece or a late move changes nothing.
    state.rotation = NoPiece;
}

}  // namespace engine
