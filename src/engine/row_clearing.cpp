#include "engine/row_clearing.h"

namespace engine {
namespace {

bool RowFull(const Well& well, int row) {
    for (int column = 1; column <= 10; ++column)
        if (well.At(row, column) == 0) return false;
    return true;
}

// Moves rows 0..row-1 down by one over `row`, and empties the playing field of row 0.
void RemoveRow(Well& well, int row) {
    for (int k = row; k >= 1; --k)
        for (int column = WellFirstColumn; column <= WellLastColumn; ++column)
            well.At(k, column) = well.At(k - 1, column);
    for (int column = 1; column <= 10; ++column) well.At(0, column) = 0;
}

}  // namespace

uint8_t ClearFullRows(PlayerState& state) {
    uint8_t count = 0;
    for (int row = WellHeightOf(state); row >= 0; --row) {
        // The same row is looked at again, since it now holds the row that was above it.
        while (RowFull(state.well, row)) {
            ++count;
            RemoveRow(state.well, row);
        }
    }
    return count;
}

}  // namespace engine
