/*
 * Clears a next-piece box by writing blanks over it, row by row.
 */
#include "game/next_piece_box.h"

#include "display/panels.h"
#include "display/screen.h"

namespace game {

void BlankNextPieceRows(uint8_t column) {
    const int top = display::NextPieceRow() - 1;
    for (int y = top; y <= top + 4; ++y) display::WriteAt(column, uint8_t(y), "            ");
}

}  // namespace game
