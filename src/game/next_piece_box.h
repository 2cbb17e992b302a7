// Blanking the rows of a player's next-piece box when the box is switched off.
#pragma once

#include <cstdint>

namespace game {

// Twelve blanks from `column` on the five rows NextPieceRow - 1 .. NextPieceRow + 3.
void BlankNextPieceRows(uint8_t column);

}  // namespace game
