/*
 * Builds a player's empty well by filling it with wall cells and then hollowing out the playing
 * field.
 */
#include "engine/player_state.h"

#include "engine/settings.h"

namespace engine {

int WellHeightOf(const PlayerState& state) {
    return gameSettings.options[state.player].wellHeight;
}

void InitPlayerState(uint8_t player, PlayerState& state) {
    state.player = player;
    const int h = WellHeightOf(state);
    for (int row = WellFirstRow; row <= h + 2; ++row)
        for (int column = WellFirstColumn; column <= WellLastColumn; ++column)
            state.well.At(row, column) = 1;
    // With h = 20, rows 21 and 22 stay filled as the floor, and columns -1, 0, 11 and 12 as walls.
    for (int row = WellFirstRow; row <= h; ++row)
        for (int column = 1; column <= 10; ++column) state.well.At(row, column) = 0;
    state.pieceX = SpawnColumn;
    state.pieceY = 0;
    state.rotation = NoPiece;
    state.pieceType = 0;
    state.redraw = false;
}

void RequestRedraw(PlayerState& state, bool value) { state.redraw = value; }

}  // namespace engine
