// Where the wells stand on the game screen for one to three players on 50 or 25 rows, their fixed
// frames, and the redraw that keeps a well on the screen up to date with as few writes as it can.
// All drawing goes through WriteAt with the console window covering the whole screen.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/player_state.h"

namespace display {

// Screen row of well row 0, the same for every player: 10 on 50 rows, 2 on 25 rows.
uint8_t WellTopRow();
// Screen column of well column c (1..10) of a player; the cell takes cellWidth columns from there.
int WellCellColumn(uint8_t player, int column);
int LeftWallColumn(uint8_t player);
int RightWallColumn(uint8_t player);

// What an occupied cell shows: one character of CellGlyph on 50 rows, both on 25.
std::string_view OccupiedCellGlyph();

// Draws a player's walls, floor and mode digit from the current wellHeight and blanks the well,
// the rows a taller well would take and (on 50 rows) the statistics column. Called for every
// player at start-up and at a new game, for one player at its restart; RedrawWell follows.
void DrawWellFrame(uint8_t player);

// Brings the screen and `shown` up to `live`: the old piece is blanked, the grid cells that
// differ are drawn, the new piece is drawn over them. live.redraw repaints every cell and is
// cleared. The game loop, the command keys and the restart call it after every change of live.
void RedrawWell(engine::PlayerState& shown, engine::PlayerState& live);

}  // namespace display
